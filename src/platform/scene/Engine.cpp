#include "platform/scene/Engine.h"

#include <algorithm>

#include "platform/services/Log.h"

namespace chipsmith {

Engine::Engine(PlatformServices services) : scene(*this), services_(services) {}

Engine::~Engine() {
    scene.DestroyAllRoots(false);
    routines = Routines{};
}

void Engine::Activate(Component* c) {
    if (!c->awake_) {
        c->awake_ = true;
        c->Awake();
    }
    // Awake may have switched the node off again.
    if (c->liveIndex_ < 0 && c->node_->ActiveInHierarchy()) {
        MakeLive(c);
        // A component switched off and on before its Start can be queued twice; RunStarts drops
        // the second entry because started_ is set by then.
        if (!c->started_) pendingStart_.emplace_back(c);
    }
}

void Engine::MakeLive(Component* c) {
    c->liveIndex_ = static_cast<int>(live_.size());
    live_.push_back(c);
    if (c->updates_) {
        c->updateIndex_ = static_cast<int>(updaters_.size());
        updaters_.push_back(c);
    }
    if (c->lateOnRequest_) {
        QueueLateUpdate(c);  // shown once as it comes, then when told
    } else if (c->lateUpdates_) {
        c->lateIndex_ = static_cast<int>(lateUpdaters_.size());
        lateUpdaters_.push_back(c);
    }
    c->OnEnable();
}

namespace {

void Unlist(std::vector<Component*>& list, int& index) {
    if (index < 0) return;
    list[static_cast<size_t>(index)] = nullptr;
    index = -1;
}

// Drops the holes, keeping the order, and tells each component its new place.
void Compact(std::vector<Component*>& list, int Component::*index) {
    size_t w = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*index = static_cast<int>(w);
        list[w++] = c;
    }
    list.resize(w);
}

}  // namespace

void Engine::MakeDead(Component* c, bool runHook) {
    live_[static_cast<size_t>(c->liveIndex_)] = nullptr;
    c->liveIndex_ = -1;
    Unlist(updaters_, c->updateIndex_);
    Unlist(lateUpdaters_, c->lateIndex_);
    Unlist(lateRequests_, c->requestIndex_);
    liveHoles_ = true;
    if (runHook) c->OnDisable();
}

void Engine::RunStarts() {
    std::vector<Ref<Component>> due;
    // With the queue swapped out, a Start hook can activate components without disturbing this
    // loop; their own Start waits for the next frame.
    due.swap(pendingStart_);
    for (auto& ref : due) {
        Component* c = ref.get();
        if (!c || c->started_ || c->liveIndex_ < 0) {
            if (c && !c->started_) pendingStart_.push_back(ref);  // switched off: start when back on
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void Engine::QueueLateUpdate(Component* c) {
    c->requestIndex_ = static_cast<int>(lateRequests_.size());
    lateRequests_.push_back(c);
}

// Requests made while this runs join it, so what one component tells another shows in the same
// frame. Each runs once a frame: asked again after it ran, or before its Start, it waits for the
// next frame, which also bounds the pass.
void Engine::RunLateRequests() {
    size_t kept = 0;
    for (size_t i = 0; i < lateRequests_.size(); ++i) {
        Component* c = lateRequests_[i];
        if (!c) continue;
        lateRequests_[i] = nullptr;
        if (!c->started_ || c->lateRanFrame_ == clock.frameCount) {
            c->requestIndex_ = static_cast<int>(kept);
            lateRequests_[kept++] = c;
            continue;
        }
        c->requestIndex_ = -1;
        c->lateRanFrame_ = clock.frameCount;
        c->LateUpdate();
    }
    lateRequests_.resize(kept);
}

void Engine::CompactLive() {
    if (!liveHoles_) return;
    Compact(live_, &Component::liveIndex_);
    Compact(updaters_, &Component::updateIndex_);
    Compact(lateUpdaters_, &Component::lateIndex_);
    liveHoles_ = false;
}

size_t Engine::LiveComponentCount() const {
    return static_cast<size_t>(std::count_if(live_.begin(), live_.end(), [](Component* c) { return c; }));
}

void Engine::RunFrame(float deltaTime) {
    clock.deltaTime = deltaTime;
    clock.time += deltaTime;
    ++clock.frameCount;
    routines.SetNow(clock.time);

    RunStarts();
    // Components that become live during a pass wait for the next frame (and their Start).
    size_t n = updaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (!c || !c->started_) continue;
        c->Update();
        // Still listed means still alive: a kind without an Update leaves the list.
        if (updaters_[i] == c && !c->updates_) {
            Unlist(updaters_, c->updateIndex_);
            liveHoles_ = true;
        }
    }
    n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (!c || !c->started_) continue;
        c->LateUpdate();
        if (lateUpdaters_[i] == c && !c->lateUpdates_) {
            Unlist(lateUpdaters_, c->lateIndex_);
            liveHoles_ = true;
        }
    }
    RunLateRequests();

    routines.Run(clock.time);
    FlushDestroyed();
    if (scene.pendingIndex_ >= 0) scene.LoadSceneNow(scene.pendingIndex_);
    CompactLive();
    graphics.Build(graphics.LastFrameMutable());
}

void Engine::Destroy(Node* node) {
    if (!node || node->destroyPending_) return;
    node->destroyPending_ = true;
    destroyNodes_.emplace_back(node);
}

void Engine::Destroy(Component* component) {
    // Needs no pending flag: if a component is queued twice, the second handle reads null once the
    // first has freed it.
    if (component) destroyComponents_.emplace_back(component);
}

void Engine::FlushDestroyed() {
    // Destruction hooks may destroy more; run until nothing is left.
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponents_);
        for (auto& ref : comps)
            if (Component* c = ref.get()) c->node().RemoveComponent(c);
        std::vector<Ref<Node>> nodes;
        nodes.swap(destroyNodes_);
        for (auto& ref : nodes)
            if (Node* node = ref.get()) FreeNode(node);
    }
}

// Switches off the whole tree before calling the first OnDestroy, so OnDisable hooks run before
// this call tears down any component.
void Engine::FreeNode(Node* node) {
    std::vector<Node*> tree;
    node->ForEachInTree([&](Node& n) { tree.push_back(&n); });
    for (Node* n : tree)
        for (auto& c : n->components_) Deactivate(c.get());
    for (Node* n : tree) {
        n->activeInHierarchy_ = false;
        for (size_t i = 0; i < n->components_.size(); ++i)
            if (Component* c = n->components_[i].get(); c->awake_) {
                c->awake_ = false;
                c->OnDestroy();
            }
    }
    std::unique_ptr<Node> owned = node->DetachFromParent();
    // Freed here: every weak handle into the tree now reads null.
}

Node* Instantiate(const Node& original, Node* parent) {
    CloneMap map;
    Node::CopiedComponents copies;
    std::unique_ptr<Node> owned = Node::CloneTree(original, map, copies);
    Node* root = owned.get();
    Node::FinishCopies(original, copies, map);
    root->PlaceCopy(std::move(owned), parent, nullptr, nullptr);
    return root;
}

Node* Instantiate(const Node& original, Node* parent, Vec3 worldPosition, float worldRotation) {
    CloneMap map;
    Node::CopiedComponents copies;
    std::unique_ptr<Node> owned = Node::CloneTree(original, map, copies);
    Node* root = owned.get();
    Node::FinishCopies(original, copies, map);
    // Placed before activation, so creation hooks see the final transform.
    root->PlaceCopy(std::move(owned), parent, &worldPosition, &worldRotation);
    return root;
}

void Destroy(Node* node) {
    if (node) node->engine().Destroy(node);
}
void Destroy(Component* component) {
    if (component) component->engine().Destroy(component);
}

}  // namespace chipsmith
