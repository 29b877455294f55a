#include "platform/graphics/Graphics.h"

#include <algorithm>
#include <limits>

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
    item.mesh = std::move(mesh);
    item.material = std::make_shared<const Material>(material);
    immediate_.push_back(std::move(item));
}

void Graphics::DrawMeshNow(std::shared_ptr<const Mesh> mesh, const Affine& matrix, const Material& material) {
    Engine::Current().graphics.DrawMesh(std::move(mesh), matrix, material);
}

void Graphics::Build(DrawList& out) {
    out.Clear();
    if (Camera* camera = Camera::main()) {
        out.background = camera->backgroundColor;
        out.view = camera->ViewMatrix();
        out.viewBounds = camera->ViewBounds();
    } else {
        constexpr float inf = std::numeric_limits<float>::infinity();
        out.background = DrawList{}.background;
        out.view = Affine{};
        out.viewBounds = {{-inf, -inf}, {inf, inf}};
    }
    for (DrawItem& item : immediate_)
        if (out.Visible(item.mesh->WorldBounds(item.matrix))) out.items.push_back(std::move(item));
    immediate_.clear();
    Compact();
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Cull& cull = cull_[i];
        if (cull.stale) {
            cull.known = renderers_[i]->WorldBounds(cull.bounds);
            cull.stale = false;
        }
        if (cull.known && !out.Visible(cull.bounds)) continue;
        Renderer* r = renderers_[i];
        if (r->visible && r->node().ActiveInHierarchy()) r->Emit(out);
    }
    out.SortForPainting();
    if (&out != &last_) last_ = out;
}

void Graphics::Add(Renderer* r) {
    if (r->graphics_ == this) return;
    if (r->graphics_) r->graphics_->Remove(r);
    r->graphics_ = this;
    r->listIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
    cull_.push_back({});
    ++rendererCount_;
}

void Graphics::Remove(Renderer* r) {
    if (r->graphics_ != this) return;
    renderers_[r->listIndex_] = nullptr;
    holes_ = true;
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
