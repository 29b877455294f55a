#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/services/Log.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

// Why an operation did not get through, in words the user can be shown (translatable). The
// operation logs it as well; the caller decides on the result, never on what the log received.
struct Failure {
    Sentence reason;
};

// What an operation that can fail gives back: its value, or the failure that stopped it.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    explicit operator bool() const { return state_.index() == 0; }
    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    // Only for a result that failed.
    const Failure& failure() const { return std::get<1>(state_); }

private:
    std::variant<T, Failure> state_;
};

// An operation that gives nothing back but may fail; `{}` is success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failure_(std::move(failure)) {}

    explicit operator bool() const { return !failure_; }
    // Only for a result that failed.
    const Failure& failure() const { return *failure_; }

private:
    std::optional<Failure> failure_;
};

using Status = Result<void>;

// Logs the reason as an error and gives the failure that carries it.
inline Failure LogFailure(Sentence reason) {
    Log::Error(reason);
    return Failure{std::move(reason)};
}
// A plain line (not translated), logged as it is.
inline Failure LogFailure(const std::string& line) {
    Log::Error(line);
    return Failure{Sentence{"", line, {}}};
}

}  // namespace chipsmith
