#include "platform/scene/Component.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"

namespace chipsmith {

Component::Component(const Component& other)
    : Object(other),
      watchesTransform_(other.watchesTransform_),
      updates_(other.updates_),
      lateUpdates_(other.lateUpdates_) {}

Component::~Component() {
    if (liveIndex_ >= 0 && Engine::HasCurrent()) Engine::Current().MakeDead(this, false);
    if (watchesTransform_ && node_) --node_->transformWatchers_;
}

void Component::WatchTransform() {
    if (watchesTransform_) return;
    watchesTransform_ = true;
    if (node_) ++node_->transformWatchers_;
}

}  // namespace chipsmith
