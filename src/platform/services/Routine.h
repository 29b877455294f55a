#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace chipsmith {

// A routine of the main loop: a coroutine that waits with `co_await WaitForSeconds{s}` and is
// resumed by the frame once its wait is over. Start it with Routines::Start.
class Routine {
public:
    struct promise_type {
        float waitSeconds = 0;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // Runs to the next wait; returns the seconds to wait, or a negative value when finished.
    float Resume() {
        if (Done()) return -1;
        handle_.promise().waitSeconds = 0;
        handle_.resume();
        return handle_.done() ? -1 : handle_.promise().waitSeconds;
    }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

}  // namespace chipsmith
