#pragma once

#include <algorithm>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace chipsmith {

// The components that show something of an object and are woken (asked for a late update) when
// it changes. Followers that are gone drop out at the next wake. A copy starts with none:
// following is between objects, not part of the state a copy takes over.
class Followers {
public:
    Followers() = default;
    Followers(const Followers&) {}
    Followers& operator=(const Followers&) { return *this; }

    void Add(Component* follower) {
        if (follower && std::find(list_.begin(), list_.end(), follower) == list_.end()) list_.emplace_back(follower);
    }
    void Remove(const Component* follower) {
        std::erase_if(list_, [follower](const Ref<Component>& f) { return f.raw() == follower; });
    }
    void Wake() {
        bool gone = false;
        for (const Ref<Component>& f : list_)
            if (Component* c = f.get())
                c->RequestLateUpdate();
            else
                gone = true;
        if (gone) std::erase_if(list_, [](const Ref<Component>& f) { return !f; });
    }

private:
    std::vector<Ref<Component>> list_;
};

}  // namespace chipsmith
