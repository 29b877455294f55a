/*
 * Answers point, circle and box queries over the active colliders with a hashed uniform grid.
 * Changes only put a collider in a queue; each query first calls Sync, which refreshes the queued
 * shapes and moves them to their new cells, then Visit offers the candidates whose bounds meet the
 * area, and the collider's own test decides. Colliders covering too many cells live in a separate
 * list. Depth, then order of entry, ranks the hits, so results do not depend on the grid's
 * iteration order.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/graphics/Camera.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

// A collider spanning more cells than this sits in the list every query looks at, instead of
// in hundreds of cells that every move would have to rewrite.
constexpr double kMaxCellsPerCollider = 256;

// Nearest the viewer first; among equal depths, the collider that entered the index first.
bool Nearer(float z, uint64_t sequence, float bestZ, uint64_t bestSequence) {
    // The sequence makes ties definite: at equal z, entry 3 beats entry 7 whichever is visited
    // first.
    return z < bestZ || (z == bestZ && sequence < bestSequence);
}

// Half the int range, so cell numbers convert to int without overflow and the loops can step past
// the last cell.
constexpr double kCellLimit = INT_MAX / 2;

}  // namespace

Physics2D::Physics2D(float cellSize) : cellSize_(cellSize) {
    // The negated comparison also catches NaN; a bad size would spoil every division into cells.
    if (!(cellSize > 0) || !std::isfinite(cellSize)) {
        Log::Error("Physics2D: the grid cell size must be positive; using 2");
        cellSize_ = 2.0f;
    }
}

Physics2D::~Physics2D() {
    // Release may meet the same collider several times, in many cells and in the queue, so it only
    // sets fields to fixed values. The null check is for queue slots that Remove has emptied.
    auto release = [](Collider2D* c) {
        if (!c) return;
        c->physics_ = nullptr;
        c->indexed_ = false;
        c->queued_ = false;
        c->queueSlot_ = -1;
    };
    for (auto& [key, cell] : cells_)
        for (Collider2D* c : cell) release(c);
    for (Collider2D* c : large_) release(c);
    for (Collider2D* c : queue_) release(c);
}

// A collider belongs to one index at a time, so it leaves another one first. It gets a new
// sequence on each entry, which puts a re-enabled collider behind its equals in depth. It reaches
// the grid only at the next Sync.
void Physics2D::Add(Collider2D* c) {
    if (c->physics_ == this) return;
    if (c->physics_) c->physics_->Remove(c);
    c->physics_ = this;
    c->sequence_ = order_++;
    ++count_;
    Queue(c);
}

void Physics2D::Remove(Collider2D* c) {
    if (c->physics_ != this) return;
    if (c->queued_) {
        // The slot is emptied rather than erased, because erasing would shift the slots that other
        // queued colliders remember.
        queue_[c->queueSlot_] = nullptr;
        c->queued_ = false;
        c->queueSlot_ = -1;
    }
    Erase(c);
    c->physics_ = nullptr;
    --count_;
}

void Physics2D::Queue(Collider2D* c) {
    // Many changes between two queries cost one refresh, since a collider is queued at most once.
    if (c->queued_) return;
    c->queued_ = true;
    c->queueSlot_ = static_cast<int>(queue_.size());
    queue_.push_back(c);
}

void Physics2D::Sync() {
    // By index: a refresh reads world matrices, which must not queue anything, but stay safe.
    for (size_t i = 0; i < queue_.size(); ++i) {
        Collider2D* c = queue_[i];
        if (!c) continue;
        // Cleared before the refresh, so a change made during it would queue the collider again at
        // the end, where this loop still reaches it.
        c->queued_ = false;
        c->queueSlot_ = -1;
        Rebin(c, c->RefreshShape());
    }
    queue_.clear();
}

// Floor keeps negative cells distinct, where truncation would fold -0.5 into cell 0. With cell
// size 2, x from -1 to 3 covers cells -1 to 1. The work is done in double so that huge values can
// be checked before the conversion to int.
bool Physics2D::CellRange(const Aabb& box, int& x0, int& y0, int& x1, int& y1) const {
    double fx0 = std::floor(box.min.x / cellSize_), fy0 = std::floor(box.min.y / cellSize_);
    double fx1 = std::floor(box.max.x / cellSize_), fy1 = std::floor(box.max.y / cellSize_);
    for (double v : {fx0, fy0, fx1, fy1})
        if (!(std::abs(v) < kCellLimit)) return false;  // also rejects NaN
    // A block of 16 by 16 cells still fits; 17 by 16 makes 272 and goes to the large list.
    if ((fx1 - fx0 + 1) * (fy1 - fy0 + 1) > kMaxCellsPerCollider) return false;
    x0 = static_cast<int>(fx0);
    y0 = static_cast<int>(fy0);
    x1 = static_cast<int>(fx1);
    y1 = static_cast<int>(fy1);
    return true;
}

void Physics2D::Rebin(Collider2D* c, const Aabb& bounds) {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    bool large = !CellRange(bounds, x0, y0, x1, y1);
    bool same = c->indexed_ && large == c->large_ &&
                (large || (x0 == c->cellMinX_ && y0 == c->cellMinY_ && x1 == c->cellMaxX_ && y1 == c->cellMaxY_));
    // Stored even when the cells stay the same, because Visit filters on the exact bounds.
    c->bounds_ = bounds;
    if (same) return;  // small moves inside the same cells leave the grid alone
    // Erase finds the old entries through the stored cell range, so it must run before that range
    // is overwritten.
    Erase(c);
    c->large_ = large;
    c->cellMinX_ = x0;
    c->cellMinY_ = y0;
    c->cellMaxX_ = x1;
    c->cellMaxY_ = y1;
    Insert(c);
}

void Physics2D::Insert(Collider2D* c) {
    c->indexed_ = true;
    if (c->large_) {
        large_.push_back(c);
        return;
    }
    for (int x = c->cellMinX_; x <= c->cellMaxX_; ++x)
        for (int y = c->cellMinY_; y <= c->cellMaxY_; ++y) cells_[Key(x, y)].push_back(c);
}

void Physics2D::Erase(Collider2D* c) {
    if (!c->indexed_) return;
    c->indexed_ = false;
    // Fills the gap with the last entry, which avoids shifting but does not keep the list's order;
    // results are ranked by sequence instead.
    auto drop = [c](std::vector<Collider2D*>& list) {
        auto it = std::find(list.begin(), list.end(), c);
        if (it == list.end()) return;
        *it = list.back();
        list.pop_back();
    };
    if (c->large_) {
        drop(large_);
        return;
    }
    // Emptied cells are kept: a dragged chip comes back to them, and keeping them spares
    // the allocations.
    for (int x = c->cellMinX_; x <= c->cellMaxX_; ++x)
        for (int y = c->cellMinY_; y <= c->cellMaxY_; ++y) {
            auto it = cells_.find(Key(x, y));
            if (it != cells_.end()) drop(it->second);
        }
}

void Physics2D::NextStamp() {
    if (++stamp_ != 0) return;
    // After four billion queries the stamps wrap; clear them so none reads as already seen.
    for (auto& [key, cell] : cells_)
        for (Collider2D* c : cell) c->queryStamp_ = 0;
    for (Collider2D* c : large_) c->queryStamp_ = 0;
    stamp_ = 1;
}

// Calls `visit` once for every indexed collider whose bounds meet `area`.
template <typename F>
void Physics2D::Visit(const Aabb& area, F&& visit) {
    NextStamp();
    auto consider = [&](Collider2D* c) {
        // A collider sits in every cell it covers, so the stamp keeps it from being offered twice
        // in one query.
        if (c->queryStamp_ == stamp_) return;
        c->queryStamp_ = stamp_;
        if (c->bounds_.Overlaps(area)) visit(c);
    };
    for (Collider2D* c : large_) consider(c);
    double fx0 = std::floor(area.min.x / cellSize_), fy0 = std::floor(area.min.y / cellSize_);
    double fx1 = std::floor(area.max.x / cellSize_), fy1 = std::floor(area.max.y / cellSize_);
    // Counts the cells the area covers, to compare with the number of stored cells, emptied ones
    // included.
    double span = (fx1 - fx0 + 1) * (fy1 - fy0 + 1);
    bool inRange = true;
    for (double v : {fx0, fy0, fx1, fy1}) inRange = inRange && std::abs(v) < kCellLimit;
    // A query wider than the occupied grid walks the occupied cells instead of the empty ones.
    if (!inRange || !(span <= static_cast<double>(cells_.size()))) {
        for (auto& [key, cell] : cells_)
            for (Collider2D* c : cell) consider(c);
        return;
    }
    for (auto x = static_cast<int>(fx0); x <= static_cast<int>(fx1); ++x)
        for (auto y = static_cast<int>(fy0); y <= static_cast<int>(fy1); ++y) {
            // Looks up without inserting, so queries over empty space do not grow the grid.
            auto it = cells_.find(Key(x, y));
            if (it == cells_.end()) continue;
            for (Collider2D* c : it->second) consider(c);
        }
}

// Only the x and y of the world point matter; the start at minus infinity admits colliders at any
// depth, even behind the camera's own z.
Collider2D* Physics2D::RaycastFromScreen(const Camera& camera, Vec2 screenPoint, LayerMask mask) {
    const Vec3 origin = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    return Raycast(origin.XY(), mask, -std::numeric_limits<float>::infinity());
}

Collider2D* Physics2D::Raycast(Vec2 point, LayerMask mask, float fromZ) {
    // Must come before Visit: the shape tests call EnsureCurrent, and a sync at that point would
    // change the cell lists while they are being walked.
    Sync();
    Collider2D* best = nullptr;
    float bestZ = 0;
    Visit({point, point}, [&](Collider2D* c) {
        if (!mask.Contains(c->node().layer)) return;
        float z = c->Depth();
        if (z < fromZ) return;
        // The cheap depth comparison comes first, so the exact shape test runs only for a collider
        // that would win.
        if (best && !Nearer(z, c->sequence_, bestZ, best->sequence_)) return;
        if (!c->ContainsPoint(point)) return;
        best = c;
        bestZ = z;
    });
    return best;
}

std::vector<Collider2D*> Physics2D::RaycastAll(Vec2 point, LayerMask mask, float fromZ) {
    Sync();
    std::vector<std::pair<float, Collider2D*>> hits;
    Visit({point, point}, [&](Collider2D* c) {
        if (!mask.Contains(c->node().layer)) return;
        float z = c->Depth();
        if (z >= fromZ && c->ContainsPoint(point)) hits.emplace_back(z, c);
    });
    std::sort(hits.begin(), hits.end(), [](const auto& l, const auto& r) {
        return Nearer(l.first, l.second->sequence_, r.first, r.second->sequence_);
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto& h : hits) out.push_back(h.second);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    Sync();
    // A negative radius counts as zero, which keeps the search area from turning inside out.
    radius = std::max(radius, 0.0f);
    Vec2 r{radius, radius};
    Collider2D* best = nullptr;
    float bestZ = 0;
    Visit({center - r, center + r}, [&](Collider2D* c) {
        if (!mask.Contains(c->node().layer)) return;
        float z = c->Depth();
        if (best && !Nearer(z, c->sequence_, bestZ, best->sequence_)) return;
        if (!c->OverlapsCircle(center, radius)) return;
        best = c;
        bestZ = z;
    });
    return best;
}

// Unlike Raycast's default start depth, this sets no lower limit on z.
Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    return Raycast(point, mask, -std::numeric_limits<float>::infinity());
}

std::vector<Collider2D*> Physics2D::OverlapBox(Vec2 center, Vec2 size, LayerMask mask) {
    Sync();
    // The sign of the size is ignored, so a box dragged from right to left selects the same area.
    Vec2 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f};
    Aabb area{center - half, center + half};
    std::vector<Collider2D*> out;
    Visit(area, [&](Collider2D* c) {
        if (mask.Contains(c->node().layer) && c->OverlapsBox(area)) out.push_back(c);
    });
    // Visit's order follows the hash map and the removals, so sorting by entry makes the result
    // repeatable.
    std::sort(out.begin(), out.end(), [](const Collider2D* l, const Collider2D* r) { return l->sequence_ < r->sequence_; });
    return out;
}

}  // namespace chipsmith
