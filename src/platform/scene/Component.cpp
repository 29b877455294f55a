#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace chipsmith {

Component::Component(const Component& other)
    : Object(other),
      watchesTransform_(other.watchesTransform_),
      updates_(other.updates_),
      lateUpdates_(other.lateUpdates_),
      lateOnRequest_(other.lateOnRequest_) {}

Component::~Component() {
    if (liveIndex_ >= 0) engine_->MakeDead(this, false);
    if (watchesTransform_ && node_) --node_->transformWatchers_;
}

void Component::RequestLateUpdate() {
    if (lateOnRequest_ && requestIndex_ < 0 && liveIndex_ >= 0) engine_->QueueLateUpdate(this);
}

Input Component::input() const { return Input(*engine_); }

void Component::WatchTransform() {
    if (watchesTransform_) return;
    watchesTransform_ = true;
    if (node_) ++node_->transformWatchers_;
}

}  // namespace chipsmith
