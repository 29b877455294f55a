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
//
// The last frame's list is kept, in world coordinates, with each renderer's place in it. A frame
// with the same view, the same renderers and the same immediate draws as the last brings only
// the renderers in view up to date in place; the list is rebuilt when an item comes, goes or
// changes its place in the painting order.
class Graphics {
public:
    Graphics() = default;
    // Renderers and cameras outliving this let go of it.
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Draws `mesh` with `material` at `matrix` in this frame only (the material is read now).
    void DrawMesh(std::shared_ptr<const Mesh> mesh, const Affine& matrix, const Material& material);

    // Builds the frame's list, sorted for painting, from the immediate draws and every visible
    // renderer, culled to the main camera's view (nothing is culled without a main camera).
    // The immediate draws are used up.
    void Build(DrawList& out);
    const DrawList& LastFrame() const { return last_; }
    // Whether the last Build changed the list (false: it is the frame before's, item for item).
    bool LastFrameChanged() const { return lastChanged_; }
    DrawList& LastFrameMutable() { return last_; }
    size_t RendererCount() const { return rendererCount_; }
    // The active cameras, in the order they became active.
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // The camera of the active node tagged "MainCamera", if any.
    Camera* MainCamera() const;
    // A material shared by many renderers was changed in place (the theme): the next frame
    // looks at every renderer in view.
    void MaterialsChanged() { revisitAll_ = true; }

private:
    friend class Renderer;
    friend class Camera;
    void Add(Renderer* r);
    void Remove(Renderer* r);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Compact();
    void BoundsChanged(int index) {
        Cull& cull = cull_[static_cast<size_t>(index)];
        if (cull.stale) return;
        cull.stale = true;
        moved_.push_back(static_cast<uint32_t>(index));
    }
    void LooksChanged(int index) {
        Cull& cull = cull_[static_cast<size_t>(index)];
        if (cull.looked) return;
        cull.looked = true;
        looked_.push_back(static_cast<uint32_t>(index));
    }
    // Brings the renderer's item up to date; false when the list must be rebuilt instead.
    bool Visit(uint32_t index, bool& changed);
    void Rebuild(DrawList& out);
    // Brings last_ up to date in place; false when it must be rebuilt instead.
    bool Refresh();
    // The same for immediate draws as many as the last frame's that differ from them: each
    // may move or change colour in place, keeping its mesh, depth and whether it is in view.
    bool RefreshImmediate();
    // After Refresh, when only the number of immediate draws changed (a selection grew or
    // shrank): the last frame's immediate items leave last_ and this frame's are merged into it
    // in painting order, without visiting every renderer again.
    void ReplaceImmediate();

    // Removal leaves a hole, so the submission order (ties in depth) stays the order of activation.
    std::vector<Renderer*> renderers_;
    // Beside each renderer, its world box as last asked for: a frame visits only the renderers
    // in view, and those whose box changed or cannot be known in advance.
    struct Cull {
        Aabb bounds;
        bool stale = true;
        bool known = false;
        int item = -1;  // its item's place in last_ (-1: none, kMany: more than one)
        bool listed = false;  // in view (or of no known box) when last_ was built
        bool moved = false;   // its box changed in this frame
        bool looked = false;  // its looks changed since the last frame
        // As last brought up to date, for a renderer told of its changes: what else may change.
        bool told = false;
        bool visible = false;
        int sortingOrder = 0;
        const Material* material = nullptr;
        Color color;
        bool Same(const Renderer& r) const;
        void Take(const Renderer& r);
    };
    static constexpr int kMany = -2;
    std::vector<Cull> cull_;
    // The renderers in view when last_ was built; those whose box or looks changed since, and
    // those in view that are not told of their changes: a frame visits only the last three.
    std::vector<uint32_t> inView_;
    std::vector<uint32_t> moved_;
    std::vector<uint32_t> looked_;
    std::vector<uint32_t> untold_;
    bool revisitAll_ = false;
    // While building: the renderer of each item as submitted (-2 - j: immediate draw j).
    std::vector<int> submitters_;
    size_t rendererCount_ = 0;
    bool holes_ = false;
    bool renderersChanged_ = true;  // since last_ was built
    bool lastChanged_ = true;
    // The last frame's immediate draws, as asked for; this frame's differ once one is not the
    // same at the same place (most of them are drawn again every frame just as before).
    std::vector<DrawItem> lastImmediate_;
    std::vector<int> immediateItems_;  // the place of each of them in last_ (-1: out of view)
    bool immediateDiffers_ = false;
    // Reused by ReplaceImmediate: each kept item's new place, the draws in view in painting
    // order, and the merged list.
    std::vector<int> newPlace_;
    std::vector<uint32_t> freshOrder_;
    std::vector<DrawItem> merged_;
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> immediate_;
    DrawList last_;
};

}  // namespace chipsmith
