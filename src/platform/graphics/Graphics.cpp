/*
 * Turns the registered renderers and the meshes queued for one frame into a list sorted for
 * painting. Build tries the cheaper way first: Refresh updates the kept list in place, then
 * RefreshImmediate or ReplaceImmediate deals with queued meshes that differ. When Refresh gives
 * up, Rebuild starts afresh. All of this relies on renderers_ and cull_ sharing one index, and on
 * the places held in cull_ and immediateItems_ matching the items of last_.
 */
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

// Renderers and cameras hold a plain pointer back to this registry. Without the reset, a camera
// destroyed later would call Remove on a dead object. renderers_ can contain null holes left by
// Remove; cameras_ has none.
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
    item.opaque = material.opaque;
    const size_t at = immediate_.size();
    // Draws are matched by position: the third call of this frame is compared with the third of
    // the last. A queue that ends up shorter raises no flag here; Build finds it by comparing the
    // sizes.
    const DrawItem* last = at < lastImmediate_.size() ? &lastImmediate_[at] : nullptr;
    // A frame that moves selection frames keeps their materials: no copy made for each.
    if (last && *last->material == material) {
        // Sharing the pointer also matters to RefreshImmediate, which compares materials by
        // address and would otherwise report an unchanged draw as rewritten.
        item.material = last->material;
        if (last->mesh != mesh || !(last->matrix == matrix)) immediateDiffers_ = true;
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

// A renderer that does not tell of its changes never counts as the same, so each visit refreshes
// it. The stored material pointer is only compared; the colour is read through the renderer's
// current material, so the old one may be gone by now.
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
    const bool sameCount = immediate_.size() == lastImmediate_.size();
    // renderersChanged_ has to be ruled out before Refresh runs, because after a removal moved_
    // may still hold the index of a null renderer.
    if (&out == &last_ && sameView && !renderersChanged_ && Refresh()) {
        // Refresh goes first because it clears rewritten and sets lastChanged_, to which
        // RefreshImmediate adds. If RefreshImmediate stops halfway, ReplaceImmediate throws out
        // the items it had already touched.
        if (!sameCount || !(sameImmediate || RefreshImmediate())) ReplaceImmediate();
        immediate_.clear();
        return;
    }
    out.Clear();
    out.background = view.background;
    out.view = view.matrix;
    out.viewBounds = view.bounds;
    Rebuild(out);
    // Rebuild recorded places in `out`, so last_ must become the same list before the next Refresh
    // uses them.
    if (&out != &last_) last_ = out;
}

void Graphics::Rebuild(DrawList& out) {
    out.rebuilt = true;
    out.rewritten.clear();
    submitters_.clear();
    immediateItems_.assign(immediate_.size(), -1);
    for (size_t j = 0; j < immediate_.size(); ++j) {
        const DrawItem& item = immediate_[j];
        if (out.Visible(item.mesh->WorldBounds(item.matrix))) {
            out.items.push_back(item);
            // Values from -2 down cannot be mistaken for a renderer's index: draw 0 is stored as
            // -2 and draw 3 as -5, and -2 - (-5) gives 3 back after the sort.
            submitters_.push_back(-2 - static_cast<int>(j));
        }
    }
    lastImmediate_.swap(immediate_);
    immediate_.clear();
    immediateDiffers_ = false;
    // Must come before the loop below, which uses each renderer without a null check. It also
    // renumbers the renderers, which puts the index queues cleared next out of date.
    Compact();
    moved_.clear();  // every box and look is brought up to date here
    looked_.clear();
    revisitAll_ = false;
    inView_.clear();
    untold_.clear();
    for (size_t i = 0; i < renderers_.size(); ++i) {
        Cull& cull = cull_[i];
        cull.item = -1;
        cull.moved = false;
        cull.looked = false;
        if (cull.stale) {
            cull.known = renderers_[i]->WorldBounds(cull.bounds);
            cull.stale = false;
        }
        cull.listed = !cull.known || out.Visible(cull.bounds);
        if (!cull.listed) continue;
        inView_.push_back(static_cast<uint32_t>(i));
        Renderer* r = renderers_[i];
        cull.Take(*r);
        if (!cull.told) untold_.push_back(static_cast<uint32_t>(i));
        if (!r->visible || !r->node().ActiveInHierarchy()) continue;
        const size_t before = out.items.size();
        r->Emit(out);
        // Sorting can scatter several items of one renderer, so no single place could be kept for
        // them. kMany makes Visit ask for a rebuild once such a renderer needs updating.
        if (out.items.size() > before + 1) cull.item = kMany;
        submitters_.resize(out.items.size(), static_cast<int>(i));
    }
    out.SortForPainting();
    for (size_t k = 0; k < out.items.size(); ++k) {
        const int submitter = submitters_[out.SubmittedAs(k)];
        if (submitter <= -2) immediateItems_[static_cast<size_t>(-2 - submitter)] = static_cast<int>(k);
        if (submitter >= 0 && cull_[static_cast<size_t>(submitter)].item != kMany)
            cull_[static_cast<size_t>(submitter)].item = static_cast<int>(k);
    }
    renderersChanged_ = false;
    lastChanged_ = true;
}

bool Graphics::Refresh() {
    last_.rebuilt = false;
    last_.rewritten.clear();
    // What moved: one that came into view changes the list; one that left it keeps its item,
    // brought up to date below like those still in view, which paints nothing until the next
    // rebuild drops it.
    for (const uint32_t i : moved_) {
        Cull& cull = cull_[i];
        cull.known = renderers_[i]->WorldBounds(cull.bounds);
        cull.stale = false;
        cull.moved = true;
        const bool inView = !cull.known || last_.Visible(cull.bounds);
        // Giving up here or further down leaves the queues and flags partly handled; Build then
        // calls Rebuild, which resets them all.
        if (inView && !cull.listed) return false;
    }
    bool changed = false;
    if (revisitAll_) {
        for (const uint32_t i : inView_)
            if (!Visit(i, changed)) return false;
        revisitAll_ = false;
    } else {
        for (const uint32_t i : untold_)
            if (!Visit(i, changed)) return false;
        for (const uint32_t i : moved_)
            if (cull_[i].listed && !Visit(i, changed)) return false;
        for (const uint32_t i : looked_)
            if (cull_[i].listed && !Visit(i, changed)) return false;
    }
    for (const uint32_t i : moved_) cull_[i].moved = false;  // those out of view
    // Renderers that were not listed were not visited, so their flags are still set. A looked flag
    // left standing would make LooksChanged ignore that renderer's later changes.
    for (const uint32_t i : looked_) cull_[i].looked = false;
    moved_.clear();
    looked_.clear();
    lastChanged_ = changed;
    return true;
}

bool Graphics::RefreshImmediate() {
    for (size_t j = 0; j < immediate_.size(); ++j) {
        const DrawItem& now = immediate_[j];
        const DrawItem& before = lastImmediate_[j];
        // Depth and sorting order decide an item's place in the list, so a change in either cannot
        // be made in place. Build has checked that both queues are equally long, which keeps index
        // j valid in lastImmediate_.
        if (now.mesh != before.mesh || now.z != before.z || now.sortingOrder != before.sortingOrder) return false;
        // One listed keeps its item when it leaves the view (a selection frame dragged past the
        // edge), as renderers do; one the list left out changes it by coming into view.
        const int at = immediateItems_[j];
        if (at < 0) {
            if (last_.Visible(now.mesh->WorldBounds(now.matrix))) return false;
            continue;
        }
        DrawItem& item = last_.items[static_cast<size_t>(at)];
        if (item.matrix == now.matrix && item.color == now.color && item.material == now.material) continue;
        item.matrix = now.matrix;
        item.color = now.color;
        item.opaque = now.opaque;
        item.material = now.material;
        last_.rewritten.push_back(static_cast<uint32_t>(at));
        lastChanged_ = true;
    }
    lastImmediate_.swap(immediate_);
    immediateDiffers_ = false;
    return true;
}

void Graphics::ReplaceImmediate() {
    std::vector<DrawItem>& items = last_.items;
    // Serves twice: -1 first marks the old immediate items to be dropped, then each kept item's
    // entry receives its new place.
    newPlace_.assign(items.size(), 0);
    for (const int at : immediateItems_)
        if (at >= 0) newPlace_[static_cast<size_t>(at)] = -1;
    freshOrder_.clear();
    for (size_t j = 0; j < immediate_.size(); ++j)
        if (last_.Visible(immediate_[j].mesh->WorldBounds(immediate_[j].matrix)))
            freshOrder_.push_back(static_cast<uint32_t>(j));
    // Painting order: larger z first, then lower sorting order; ties keep submission order, and
    // immediate draws are submitted before every renderer.
    const auto before = [](const DrawItem& a, const DrawItem& b) {
        return a.z != b.z ? a.z > b.z : a.sortingOrder < b.sortingOrder;
    };
    std::stable_sort(freshOrder_.begin(), freshOrder_.end(),
                     [&](uint32_t a, uint32_t b) { return before(immediate_[a], immediate_[b]); });
    merged_.clear();
    immediateItems_.assign(immediate_.size(), -1);
    size_t next = 0;
    const auto takeFresh = [&] {
        const uint32_t j = freshOrder_[next++];
        immediateItems_[j] = static_cast<int>(merged_.size());
        merged_.push_back(immediate_[j]);
    };
    // Both runs are already in painting order, so one pass merges them. With renderer items at z 5
    // and 1 and a fresh draw at z 1, the tie goes to the fresh draw: it gets place 1, and the
    // second renderer item moves from place 1 to 2.
    for (size_t k = 0; k < items.size(); ++k) {
        if (newPlace_[k] < 0) continue;
        while (next < freshOrder_.size() && !before(items[k], immediate_[freshOrder_[next]])) takeFresh();
        newPlace_[k] = static_cast<int>(merged_.size());
        merged_.push_back(std::move(items[k]));
    }
    while (next < freshOrder_.size()) takeFresh();
    items.swap(merged_);
    // The merge shifts items, so the renderers' places must follow. The negative values, no item
    // and kMany, stay as they are.
    for (Cull& cull : cull_)
        if (cull.item >= 0) cull.item = newPlace_[static_cast<size_t>(cull.item)];
    lastImmediate_.swap(immediate_);
    immediateDiffers_ = false;
    last_.rebuilt = true;
    last_.rewritten.clear();
    lastChanged_ = true;
}

bool Graphics::Visit(uint32_t i, bool& changed) {
    Cull& cull = cull_[i];
    Renderer* r = renderers_[i];
    // Told of a change, it is looked at whatever the fields compared below say (a material's
    // other fields may be what changed).
    const bool told = std::exchange(cull.moved, false) | std::exchange(cull.looked, false);
    if (cull.known && !last_.Visible(cull.bounds) && cull.item == -1) return true;  // out of view, drawing nothing
    if (!told && cull.Same(*r)) return true;
    if (cull.item == kMany) return false;
    cull.Take(*r);
    DrawItem* item = cull.item >= 0 ? &last_.items[static_cast<size_t>(cull.item)] : nullptr;
    // A renderer that now draws nothing is up to date only if it had no item; taking an item out
    // needs a rebuild.
    if (!r->visible || !r->node().ActiveInHierarchy()) return !item;
    switch (r->Refresh(item, last_)) {
        case Retained::Same:
            return true;
        case Retained::Updated:
            changed = true;
            last_.rewritten.push_back(static_cast<uint32_t>(cull.item));
            return true;
        case Retained::Rebuild:
            return false;
    }
    return false;
}

void Graphics::Add(Renderer* r) {
    if (r->graphics_ == this) return;
    if (r->graphics_) r->graphics_->Remove(r);
    r->graphics_ = this;
    r->listIndex_ = static_cast<int>(renderers_.size());
    renderers_.push_back(r);
    // A new entry starts stale, so BoundsChanged queues nothing for it; the rebuild forced below
    // asks for its box.
    cull_.push_back({});
    ++rendererCount_;
    renderersChanged_ = true;
}

void Graphics::Remove(Renderer* r) {
    if (r->graphics_ != this) return;
    // A null is left instead of erasing, so the indices held by other renderers and by the queues
    // stay valid until Compact.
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
        // From A, null, C the renderer C moves from index 2 to 1. Its cull_ entry must move along,
        // since listIndex_ is used for both arrays.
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
    // Erasing keeps the order of the remaining cameras, which decides the one MainCamera returns
    // when several carry the tag.
    cameras_.erase(std::find(cameras_.begin(), cameras_.end(), c));
    c->graphics_ = nullptr;
}

}  // namespace chipsmith
