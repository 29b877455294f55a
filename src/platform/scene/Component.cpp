/*
 * Ties a component's life to its node and engine: being destroyed clears its places in the
 * engine's lists and its share of the node's watcher count, and a copy gets its own list of Linked
 * members.
 */
#include "platform/scene/Component.h"

#include <cstddef>
#include <new>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace chipsmith {

// Node, engine, links and list places keep their defaults, so a copy starts unattached and not
// awake.
Component::Component(const Component& other)
    : Object(other),
      watchesTransform_(other.watchesTransform_),
      updates_(other.updates_),
      lateUpdates_(other.lateUpdates_),
      lateOnRequest_(other.lateOnRequest_) {}

Component::~Component() {
    // Without OnDisable: the derived part is already gone.
    if (liveIndex_ >= 0) engine_->MakeDead(this, false);
    if (watchesTransform_ && node_) --node_->transformWatchers_;
}

void Component::RequestLateUpdate() {
    if (lateOnRequest_ && requestIndex_ < 0 && liveIndex_ >= 0) engine_->QueueLateUpdate(this);
}

void Component::RedirectLinks(const Component& original, const CloneMap& map) {
    // The copy is of its original's type, so each member lies at the same offset in both.
    const auto* from = reinterpret_cast<const std::byte*>(&original);
    auto* to = reinterpret_cast<std::byte*>(this);
    LinkBase** tail = &links_;
    for (const LinkBase* link = original.links_; link; link = link->next_) {
        // A link 96 bytes into the original lies 96 bytes into the copy.
        const std::ptrdiff_t offset = reinterpret_cast<const std::byte*>(link) - from;
        LinkBase* copy = std::launder(reinterpret_cast<LinkBase*>(to + offset));
        *tail = copy;
        tail = &copy->next_;
        copy->Redirect(map);
    }
    *tail = nullptr;
}
Input Component::input() const { return Input(*engine_); }

void Component::WatchTransform() {
    if (watchesTransform_) return;
    watchesTransform_ = true;
    // Called from a constructor there is no node yet; Attach counts the watcher later.
    if (node_) ++node_->transformWatchers_;
}

}  // namespace chipsmith
