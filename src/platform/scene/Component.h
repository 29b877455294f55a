#pragma once

#include <cstddef>
#include <memory>

#include "platform/input/Input.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Component;
class Engine;
class Node;

// The part of a Linked member (Linked.h) that its owner lists.
class LinkBase {
protected:
    explicit LinkBase(Component* owner);
    // A copy is listed by Instantiate, in the copy of the owner.
    LinkBase(const LinkBase&) {}
    LinkBase& operator=(const LinkBase&) = delete;
    ~LinkBase() = default;

private:
    friend class Component;
    virtual void Redirect(const CloneMap& map) = 0;
    LinkBase* next_ = nullptr;
};

// Behaviour attached to a node. Hooks run only while the node is active in its hierarchy:
//   Awake      once, when the node is first active with this component on it (creation hook);
//   Start      once, before the component's first Update;
//   Update     every frame; LateUpdate every frame after all Updates (or, for a kind that
//              calls LateUpdateOnRequest, only in frames it was asked for, after the others);
//   OnEnable / OnDisable when the component starts or stops receiving frame hooks;
//   OnDestroy  once, before a component that was awoken is freed.
// A copy made by Instantiate is a plain member-wise copy (events start empty); then its Linked
// members are redirected into the copied tree, and then OnCopied runs.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Node& node() const { return *node_; }
    // The engine the node belongs to: the way a component reaches scene, input, time and services.
    Engine& engine() const { return *engine_; }
    Input input() const;
    bool IsAwake() const { return awake_; }
    bool IsLive() const { return liveIndex_ >= 0; }

    virtual void Awake() {}
    virtual void Start() {}
    // The base hooks do nothing: their first call tells the engine that this kind of component
    // has no such hook, and it is not called again, so a frame costs only what has one.
    virtual void Update() { updates_ = false; }
    virtual void LateUpdate() { lateUpdates_ = false; }
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Asks for one LateUpdate in this frame's late pass, or in the next frame's when this frame
    // already ran it; only for kinds that update on request, and only while live.
    void RequestLateUpdate();

    // Called when the world transform of the node became stale (the node or an ancestor moved).
    // Only for components that asked for it with WatchTransform().
    virtual void OnTransformChanged() {}

    virtual std::unique_ptr<Component> Clone() const = 0;
    // The size of the most derived type, for checking what a copy points at.
    virtual std::size_t CopySize() const = 0;
    // For state a copy must not share with its original (materials, subscriptions); called once
    // the whole tree is copied and the copy's Linked members point into it.
    virtual void OnCopied() {}

protected:
    void WatchTransform();
    // For a kind whose LateUpdate shows what other objects tell it: it runs once when the
    // component becomes live and then only when requested. Call from the constructor.
    void LateUpdateOnRequest() { lateOnRequest_ = true; }

private:
    friend class Node;
    friend class Engine;
    friend class LinkBase;
    // Lists this copy's Linked members and redirects them; `original` is of the same type.
    void RedirectLinks(const Component& original, const CloneMap& map);

    LinkBase* links_ = nullptr;  // the Linked members, last constructed first
    Node* node_ = nullptr;
    // The node's, kept here too: per-frame requests need no trip to the node.
    Engine* engine_ = nullptr;
    bool awake_ = false;
    bool started_ = false;
    bool watchesTransform_ = false;
    bool updates_ = true;      // until the base Update ran
    bool lateUpdates_ = true;  // until the base LateUpdate ran
    bool lateOnRequest_ = false;
    long lateRanFrame_ = -1;  // the frame of the last requested LateUpdate
    int liveIndex_ = -1;
    int updateIndex_ = -1;  // in the engine's list of Updates to run
    int lateIndex_ = -1;    // in its list of LateUpdates
    int requestIndex_ = -1; // in its list of requested LateUpdates
};

inline LinkBase::LinkBase(Component* owner) : next_(owner->links_) { owner->links_ = this; }

#define CHIPSMITH_CLONEABLE(Type)                                                                      \
    std::unique_ptr<::chipsmith::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    std::size_t CopySize() const override { return sizeof(Type); }

}  // namespace chipsmith
