/*
 * Ties a renderer to the graphics registry and passes its changes on. Enabling registers it, and
 * disabling or destroying removes it; without a registry the change notices do nothing. Materials
 * are copied on first write.
 */
#include "platform/graphics/Renderer.h"

#include "platform/graphics/Graphics.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace chipsmith {

// Copies share the original's material until one of them asks for its own.
Renderer::Renderer(const Renderer& o)
    : Component(o),
      visible(this, o.visible),
      sortingOrder(this, o.sortingOrder),
      material_(o.material_),
      ownsMaterial_(false) {}

Renderer::~Renderer() {
    if (graphics_) graphics_->Remove(this);
}

// Copying first keeps a change from showing on other renderers that share the material. Each call
// reports a change, even if the caller only reads.
Material& Renderer::material() {
    if (!ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    LooksChanged();
    return *material_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    LOG_FAIL_IF(!m, "Renderer: a shared material must not be null");
    material_ = std::move(m);
    ownsMaterial_ = false;
    LooksChanged();
}

bool Renderer::WorldBounds(Aabb&) const { return false; }

Retained Renderer::Refresh(DrawItem*, DrawList&) { return Retained::Rebuild; }

void Renderer::BoundsChanged() {
    if (graphics_) graphics_->BoundsChanged(listIndex_);
}

void Renderer::LooksChanged() {
    if (!graphics_) return;
    // A box notice is sent instead of a looks notice when the looks determine the box, so that
    // culling does not use an outdated one.
    if (LooksShapeItsBox())
        graphics_->BoundsChanged(listIndex_);
    else
        graphics_->LooksChanged(listIndex_);
}

void Renderer::OnEnable() {
    WatchTransform();
    engine().graphics.Add(this);
}

void Renderer::OnDisable() {
    if (graphics_) graphics_->Remove(this);
}

}  // namespace chipsmith
