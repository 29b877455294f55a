#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Scene.h"
#include "platform/services/Routines.h"
#include "platform/ui/UISystem.h"

namespace chipsmith {

class SettingsStore;
class TextMetrics;
class FileDialog;
class ScreenService;

// What a back-end lends the engine. All must outlive it.
struct PlatformServices {
    SettingsStore* settings = nullptr;
    TextMetrics* textMetrics = nullptr;
    FileDialog* fileDialog = nullptr;
    ScreenService* screen = nullptr;
};

struct FrameClock {
    double time = 0;      // seconds since start, at the start of this frame; never stalls as a float would
    float deltaTime = 0;  // duration of the last frame
    long frameCount = 0;
};

// The runtime: the scene and every engine facility. Nothing reaches it through a global: a node
// belongs to the engine whose scene made it, a component reaches it through its node
// (Component::engine(), input()), and code outside the scene is handed it.
//
// A frame: Start hooks due -> Update -> LateUpdate -> requested LateUpdates -> routines ->
// deferred destruction and scene loads -> draw list. The back-end writes `input` before and
// paints the draw list after.
class Engine {
public:
    explicit Engine(PlatformServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Scene scene;
    Physics2D physics;
    Graphics graphics;
    UISystem ui;
    Routines routines;
    InputSnapshot input;
    FrameClock clock;

    SettingsStore& settings() const { return *services_.settings; }
    TextMetrics& textMetrics() const { return *services_.textMetrics; }
    FileDialog& fileDialog() const { return *services_.fileDialog; }
    ScreenService& screen() const { return *services_.screen; }

    void RunFrame(float deltaTime);
    const DrawList& drawList() const { return graphics.LastFrame(); }

    void Destroy(Node* node);
    void Destroy(Component* component);
    // Runs the deferred destructions now (end of frame, scene changes).
    void FlushDestroyed();

    size_t LiveComponentCount() const;

private:
    friend class Node;
    friend class Component;
    friend class Scene;
    void MakeLive(Component* c);
    void MakeDead(Component* c, bool runHook = true);
    void Activate(Component* c);
    void Deactivate(Component* c) { if (c->liveIndex_ >= 0) MakeDead(c); }
    void QueueStart(Component* c);
    void RunStarts();
    void QueueLateUpdate(Component* c);
    void RunLateRequests();
    void CompactLive();
    void FreeNode(Node* node);

    PlatformServices services_;
    std::vector<Component*> live_;
    // The live components that have an Update, a LateUpdate, in the order they became live.
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    // The components asked for a LateUpdate, in the order asked; grows while it runs.
    std::vector<Component*> lateRequests_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Node>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    bool liveHoles_ = false;
};

// Copies a node tree. The copy's references into the copied tree point to the copies;
// references leaving it stay. The copy is placed under `parent` (a root when null) with the
// original's local transform, or at a world position and rotation.
Node* Instantiate(const Node& original, Node* parent = nullptr);
Node* Instantiate(const Node& original, Node* parent, Vec3 worldPosition, float worldRotation);

template <typename T>
T* Instantiate(const T& component, Node* parent = nullptr) {
    Node* copy = Instantiate(component.node(), parent);
    // The copy's component at the same place in its node's list.
    const auto& comps = component.node().Components();
    for (size_t i = 0; i < comps.size(); ++i)
        if (comps[i].get() == &component) return static_cast<T*>(copy->Components()[i].get());
    return nullptr;
}

// Deferred: the node (or component) goes away at the end of the frame.
void Destroy(Node* node);
void Destroy(Component* component);

}  // namespace chipsmith
