#include "platform/graphics/Graphics.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

Graphics::~Graphics() {
    for (Renderer* r : renderers_)
        if (r) {
            r->graphics_ = nullptr;
            r->listIndex_ = -1;
        }
    for (Camera* c : cameras_) c->graphics_ = nullptr;
}

void Graphics::DrawMesh(std::shared_ptr<const Mesh> mesh, const Affine& matrix, const Material& material) {
    LOG_FAIL_IF(!mesh, "Graphics: DrawMesh needs a mesh");
    DrawItem item;
    item.kind = DrawItem::Kind::Mesh;
    item.z = matrix.tz;
    item.matrix = matrix;
    item.color = material.color;
    const size_t at = immediate_.size();
    const DrawItem* last = at < lastImmediate_.size() ? &lastImmediate_[at] : nullptr;
    if (last && last->mesh == mesh && last->matrix == matrix && *last->material == material) {
        item.material = last->material;
    } else {
        item.material = std::make_shared<const Material>(material);
        immediateDiffers_ = true;
    }
    item.mesh = std::move(mesh);
    immediate_.push_back(std::move(item));
}

Camera* Graphics::MainCamera() const {
    for (Camera* c : cameras_)
        if (c->node().tag == "MainCamera" && c->node().ActiveInHierarchy()) return c;
    return nullptr;
}

namespace {

struct View {
    Color background;
    Affine matrix;
    Aabb bounds;
};

View MainView(const Camera* camera) {
    if (camera) return {camera->backgroundColor, camera->ViewMatrix(), camera->ViewBounds()};
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {DrawList{}.background, Affine{}, {{-inf, -inf}, {inf, inf}}};
}

}  // namespace

bool Graphics::Cull::Same(const Renderer& r) const {
    const Material* m = r.sharedMaterial().get();
    return told && r.visible == visible && r.sortingOrder == sortingOrder && m == material && m->color == color;
}

void Graphics::Cull::Take(const Renderer& r) {
    told = r.ToldOfChanges();
    visible = r.visible;
    sortingOrder = r.sortingOrder;
    material = r.sharedMaterial().get();
    color = material->color;
}

void Graphics::Build(DrawList& out) {
    const View view = MainView(MainCamera());
    const bool sameView = view.background == last_.background && view.matrix == last_.view &&
                          view.bounds.min == last_.viewBounds.min && view.bounds.max == last_.viewBounds.max;
    const bool sameImmediate = !immediateDiffers_ && immediate_.size() == lastImmediate_.size();
    if (&out == &last_ && sameView && !renderersChanged_ && sameImmediate && Refresh()) {
        immediate_.clear();
        return;
    }
    out.Clear();
    out.background = view.background;
    out.view = view.matrix;
    out.viewBounds = view.bounds;
    Rebuild(out);
    if (&out != &last_) last_ = out;
}

void Graphics::Rebuild(DrawList& out) {
    submitters_.clear();
    for (const DrawItem& item : immediate_)
        if (out.Visible(item.mesh->WorldBounds(item.matrix))) {
            out.items.push_back(item);
            submitters_.push_back(-1);
        }
    lastImmediate_.swap(immediate_);
    immediate_.clear();
    immediateDiffers_ = false;
    Compact();
    moved_.clear();  // every box is brought up to date here
    inView_.clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Cull& cull = cull_[i];
        cull.item = -1;
        cull.moved = false;
        if (cull.stale) {
            cull.known = renderers_[i]->WorldBounds(cull.bounds);
            cull.stale = false;
        }
        cull.listed = !cull.known || out.Visible(cull.bounds);
        if (!cull.listed) continue;
        inView_.push_back(static_cast<uint32_t>(i));
        Renderer* r = renderers_[i];
        cull.Take(*r);
        if (!r->visible || !r->node().ActiveInHierarchy()) continue;
        const size_t before = out.items.size();
        r->Emit(out);
        if (out.items.size() > before + 1) cull.item = kMany;
        submitters_.resize(out.items.size(), static_cast<int>(i));
    }
    out.SortForPainting();
    for (size_t k = 0; k < out.items.size(); ++k) {
        const int submitter = submitters_[out.SubmittedAs(k)];
        if (submitter >= 0 && cull_[static_cast<size_t>(submitter)].item != kMany)
            cull_[static_cast<size_t>(submitter)].item = static_cast<int>(k);
    }
    renderersChanged_ = false;
    lastChanged_ = true;
}

bool Graphics::Refresh() {
    // What moved: one that left the view or came into it changes the list; the others are
    // among those in view and visited below.
    for (const uint32_t i : moved_) {
        Cull& cull = cull_[i];
        cull.known = renderers_[i]->WorldBounds(cull.bounds);
        cull.stale = false;
        cull.moved = true;
        const bool inView = !cull.known || last_.Visible(cull.bounds);
        if (inView ? !cull.listed : cull.item != -1) return false;
    }
    moved_.clear();
    bool changed = false;
    // Renderers and materials lie scattered: asking for them some turns ahead lets the loads
    // overlap instead of waiting for each in turn.
    constexpr size_t kAhead = 12;
    for (size_t n = 0; n < inView_.size(); ++n) {
        if (n + kAhead < inView_.size()) {
            const uint32_t ahead = inView_[n + kAhead];
            __builtin_prefetch(&renderers_[ahead]->visible);
            if (const Material* m = cull_[ahead].material) __builtin_prefetch(m);
        }
        const uint32_t i = inView_[n];
        Cull& cull = cull_[i];
        Renderer* r = renderers_[i];
        const bool moved = std::exchange(cull.moved, false);
        if (cull.known && !last_.Visible(cull.bounds)) continue;  // moved out, drawing nothing
        if (!moved && cull.Same(*r)) continue;
        if (cull.item == kMany) return false;
        cull.Take(*r);
        DrawItem* item = cull.item >= 0 ? &last_.items[static_cast<size_t>(cull.item)] : nullptr;
        if (!r->visible || !r->node().ActiveInHierarchy()) {
            if (item) return false;
            continue;
        }
        switch (r->Refresh(item, last_)) {
            case Retained::Same:
                break;
            case Retained::Updated:
                changed = true;
                break;
            case Retained::Rebuild:
                return false;
        }
    }
    lastChanged_ = changed;
    return true;
}

void Graphics::Add(Renderer* r) {
    if (r->graphics_ == this) return;
    if (r->graphics_) r->graphics_->Remove(r);
    r->graphics_ = this;
    r->listIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
    cull_.push_back({});
    ++rendererCount_;
    renderersChanged_ = true;
}

void Graphics::Remove(Renderer* r) {
    if (r->graphics_ != this) return;
    renderers_[r->listIndex_] = nullptr;
    holes_ = true;
    renderersChanged_ = true;
    r->graphics_ = nullptr;
    r->listIndex_ = -1;
    --rendererCount_;
}

void Graphics::Compact() {
    if (!holes_) return;
    size_t kept = 0;
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        if (!r) continue;
        r->listIndex_ = static_cast<int>(kept);
        cull_[kept] = cull_[i];
        renderers_[kept++] = r;
    }
    renderers_.resize(kept);
    cull_.resize(kept);
    holes_ = false;
}

void Graphics::Add(Camera* c) {
    if (c->graphics_ == this) return;
    if (c->graphics_) c->graphics_->Remove(c);
    c->graphics_ = this;
    cameras_.push_back(c);
}

void Graphics::Remove(Camera* c) {
    if (c->graphics_ != this) return;
    cameras_.erase(std::find(cameras_.begin(), cameras_.end(), c));
    c->graphics_ = nullptr;
}

}  // namespace chipsmith
