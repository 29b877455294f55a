#pragma once

#include "platform/scene/Component.h"

namespace chipsmith {

// A field that other objects set and its component shows: a different value asks the component
// for a late update, so the component need not look every frame. Reads as the plain value.
// A copy holds the value only; the copy's component adopts it (SetOwner) when it wakes.
template <typename T>
class Watched {
public:
    Watched(Component* owner, T value) : owner_(owner), value_(value) {}
    Watched(const Watched& o) : value_(o.value_) {}
    Watched& operator=(const Watched& o) { return *this = o.value_; }
    Watched& operator=(T value) {
        if (value != value_) {
            value_ = value;
            if (owner_) owner_->RequestLateUpdate();
        }
        return *this;
    }
    operator T() const { return value_; }  // NOLINT: implicit on purpose, it stands for the value

    void SetOwner(Component* owner) { owner_ = owner; }

private:
    Component* owner_ = nullptr;  // the component this field is a member of
    T value_;
};

}  // namespace chipsmith
