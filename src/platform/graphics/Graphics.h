#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/DrawList.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/math/Affine.h"

namespace chipsmith {

class Camera;
class Renderer;

// Collects what each frame draws: the active renderers, and meshes drawn for one frame only.
// Also knows the active cameras, so finding the main one costs no walk of the scene.
class Graphics {
public:
    Graphics() = default;
    // Renderers and cameras outliving this let go of it.
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Draws `mesh` with `material` at `matrix` in this frame only (the material is read now).
    void DrawMesh(std::shared_ptr<const Mesh> mesh, const Affine& matrix, const Material& material);
    static void DrawMeshNow(std::shared_ptr<const Mesh> mesh, const Affine& matrix, const Material& material);

    // Builds the frame's list, sorted for painting, from the immediate draws and every visible
    // renderer, culled to the main camera's view (nothing is culled without a main camera).
    // The immediate draws are used up.
    void Build(DrawList& out);
    const DrawList& LastFrame() const { return last_; }
    DrawList& LastFrameMutable() { return last_; }
    size_t RendererCount() const { return rendererCount_; }
    // The active cameras, in the order they became active.
    const std::vector<Camera*>& Cameras() const { return cameras_; }

private:
    friend class Renderer;
    friend class Camera;
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Compact();
    void BoundsChanged(int index) { cull_[static_cast<size_t>(index)].stale = true; }

    // Removal leaves a hole, so the submission order (ties in depth) stays the order of activation.
    std::vector<Renderer*> renderers_;
    // Beside each renderer, its world box as last asked for: a frame visits only the renderers
    // in view, and those whose box changed or cannot be known in advance.
    struct Cull {
        Aabb bounds;
        bool stale = true;
        bool known = false;
    };
    std::vector<Cull> cull_;
    size_t rendererCount_ = 0;
    bool holes_ = false;
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> immediate_;
    DrawList last_;
};

}  // namespace chipsmith
