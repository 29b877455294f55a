#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Object.h"

namespace chipsmith {

// Identifies one subscription, for Remove.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// A multicast callback list. Handlers run in registration order; a handler may subscribe or
// unsubscribe (itself or others) while the event is being raised. A handler added with an owner
// ends with that owner. Copying an event gives an empty one: subscriptions belong to objects,
// not to the state a template copy takes over.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    Subscription Add(Handler handler) { return AddEntry(std::move(handler), nullptr); }
    Subscription Add(const Object* owner, Handler handler) { return AddEntry(std::move(handler), owner); }

    void Remove(Subscription s) {
        for (auto& e : entries_)
            if (e.id == s.id) e.removed = true;
        Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }

    // Number of subscriptions still in force.
    size_t Count() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (!e.removed && e.OwnerAlive()) ++n;
        return n;
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t n = entries_.size();  // handlers added during the raise wait for the next one
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].removed) continue;
            if (!entries_[i].OwnerAlive()) {
                entries_[i].removed = true;
                continue;
            }
            Handler h = entries_[i].handler;  // the entry may move if a handler subscribes
            h(args...);
        }
        --raising_;
        Compact();
    }

private:
    struct Entry {
        uint64_t id;
        Handler handler;
        bool hasOwner;
        uint32_t ownerSlot;
        uint32_t ownerGeneration;
        bool removed = false;
        bool OwnerAlive() const { return !hasOwner || Object::IsAlive(ownerSlot, ownerGeneration); }
    };

    Subscription AddEntry(Handler handler, const Object* owner) {
        Entry e{++nextId_, std::move(handler), owner != nullptr, 0, 0};
        if (owner) {
            e.ownerSlot = owner->Slot();
            e.ownerGeneration = owner->Generation();
        }
        entries_.push_back(std::move(e));
        return Subscription{nextId_};
    }

    void Compact() {
        if (raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int raising_ = 0;
};

}  // namespace chipsmith
