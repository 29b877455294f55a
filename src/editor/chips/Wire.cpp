/*
 * Turns a wire's anchor points into a rounded line and a pickable edge, and keeps both on its
 * pins. Drawing begins at one pin, directly or as a branch of another wire, then moves the last
 * anchor with the pointer, adds bends and ends on a second pin. Draw points are derived from the
 * anchors, so after a change of path the smoothing has to run before the collider is updated. The
 * late update handles colour, depth, moved pins and width.
 */
#include "editor/chips/Wire.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "editor/chips/Palette.h"
#include "editor/chips/Pin.h"
#include "editor/tools/MathUtility.h"
#include "platform/graphics/LineRenderer.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {

// Squared distance below which a pin counts as not moved, and below which a draw point is dropped.
constexpr float kMoveEpsilon = 0.00001f;
// As a plain distance this is about 0.03 units.
constexpr float kMinPointSpacingSqr = 0.001f;
// Connected wires sit this far behind their holder, behind every chip.
constexpr float kConnectedDepth = 5.0f;
constexpr float kLineDepth = -0.01f;

Vec2 PinPosition(const Pin& pin) { return pin.node().Position().XY(); }

}  // namespace

// The start pin if it is an output, else the end pin, which may be null while a wire begun at an
// input is still being drawn.
Pin* Wire::ChipOutputPin() const {
    Pin* s = startPin.get();
    return s && s->pinType == Pin::PinType::ChipOutput ? s : endPin.get();
}

Pin* Wire::ChipInputPin() const {
    Pin* s = startPin.get();
    return s && s->pinType == Pin::PinType::ChipOutput ? endPin.get() : s;
}

void Wire::Awake() {
    selected.SetOwner(this);
    lineRenderer = node().GetComponent<LineRenderer>();
    wireCollider = node().GetComponent<EdgeCollider2D>();
    UseOwnMaterial();
    FollowPins();  // a copy follows the copied pins
}

void Wire::FollowPins() {
    if (Pin* s = startPin.get()) s->Follow(this);
    if (Pin* e = endPin.get()) e->Follow(this);
}

void Wire::OnCopied() {
    // The copy still shares the original's material; it makes its own when it wakes.
    ownsMat_ = false;
}

// Without a template material the wire gets a default one, so mat is never null afterwards.
void Wire::UseOwnMaterial() {
    auto own = std::make_shared<Material>(simpleMat ? *simpleMat : Material{});
    if (mat) own->color = mat->color;  // keep the colour set so far
    mat = std::move(own);
    ownsMat_ = true;
    if (lineRenderer) lineRenderer->SetSharedMaterial(mat);
}

void Wire::SetLineColour(Color c) {
    // Writing to a material still shared with another wire would recolour that wire too.
    if (!ownsMat_) UseOwnMaterial();
    if (mat->color == c) return;
    mat->color = c;
    if (lineRenderer) lineRenderer->MaterialChanged();
}

void Wire::Begin(Pin* pin) {
    // A wire begun again stops following its old start pin, unless that pin is also its end and
    // must still wake it.
    if (Pin* s = startPin.get(); s && s != pin && s != endPin.get()) s->Unfollow(this);
    startPin = pin;
    FollowPins();
    RequestLateUpdate();
    lineRenderer = node().GetComponent<LineRenderer>();
    drawPoints.clear();
    Vec3 local = node().LocalPosition();
    // Line positions are computed in the parent's space, so an x-y offset on this node would shift
    // the line off its pins.
    if (local.x != 0 || local.y != 0) node().SetLocalPosition({0, 0, local.z});
    wireCollider = node().GetComponent<EdgeCollider2D>();
    if (lineRenderer && mat) lineRenderer->SetSharedMaterial(mat);
}

void Wire::ConnectToFirstPin(Pin* pin) {
    LOG_FAIL_IF(!pin, "Wire: a wire must begin at a pin");
    Begin(pin);
    Vec2 p = PinPosition(*pin);
    // Two equal points: the first stays on the pin, the second is the end that the pointer moves.
    anchorPoints.assign({p, p});
    UpdateSmoothedLine();
    SetLineColour(editCol);
}

void Wire::ConnectToFirstPinViaWire(Pin* pin, const Wire& parentWire, Vec2 inputPoint) {
    LOG_FAIL_IF(!pin, "Wire: a branch must be driven by a pin");
    LOG_FAIL_IF(parentWire.anchorPoints.empty(), "Wire: a branch needs a parent wire with a path");
    Begin(pin);
    anchorPoints.clear();

    // A branch starts at the parent's output pin: a parent begun at its input pin is walked from
    // its far end, so the branch's first anchor lies on its own start pin.
    const Pin* parentStart = parentWire.startPin.get();
    const bool reversed = parentStart && parentStart->pinType == Pin::PinType::ChipInput;
    std::vector<Vec2> parent(parentWire.anchorPoints);
    if (reversed) std::reverse(parent.begin(), parent.end());
    size_t bestIndex = 0;
    Vec2 bestPoint{};
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 1 < parent.size(); ++i) {
        Vec2 q = MathUtility::ClosestPointOnLineSegment(parent[i], parent[i + 1], inputPoint);
        float d = (q - inputPoint).SqrMagnitude();
        // The strict test keeps the earlier segment on a tie. For a parent path (0,0), (4,0),
        // (4,4) and a pointer at (5,2), segment 1 wins with (4,2), and the branch becomes (0,0),
        // (4,0), (4,2), (5,2).
        if (d < bestDistance) {
            bestDistance = d;
            bestIndex = i;
            bestPoint = q;
        }
    }
    anchorPoints.insert(anchorPoints.end(), parent.begin(), parent.begin() + static_cast<long>(bestIndex) + 1);
    anchorPoints.push_back(bestPoint);
    // A doubled point leaves the parent path with a sharp corner.
    if (input().GetKey(Key::LeftAlt)) anchorPoints.push_back(bestPoint);
    anchorPoints.push_back(inputPoint);
    UpdateSmoothedLine();
    SetLineColour(editCol);
}

// While shift is held, the last segment is made horizontal or vertical, whichever is longer. From
// a previous anchor (1,1), a pointer at (4,2) gives (4,1). A tie goes to vertical.
Vec2 Wire::ProcessPoint(Vec2 p) const {
    if (!input().GetKey(Key::LeftShift) || anchorPoints.size() < 2) return p;
    Vec2 v = anchorPoints[anchorPoints.size() - 2];
    if (std::abs(v.x - p.x) > std::abs(v.y - p.y)) return {p.x, v.y};
    return {v.x, p.y};
}

void Wire::UpdateWireEndPoint(Vec2 endPointWorldSpace) {
    LOG_FAIL_IF(anchorPoints.empty(), "Wire: the wire was not begun");
    anchorPoints.back() = ProcessPoint(endPointWorldSpace);
    UpdateSmoothedLine();
    RequestLateUpdate();
}

void Wire::AddAnchorPoint(Vec2 pointWorldSpace) {
    LOG_FAIL_IF(anchorPoints.empty(), "Wire: the wire was not begun");
    Vec2 p = ProcessPoint(pointWorldSpace);
    anchorPoints.back() = p;
    // The old end becomes a fixed bend and an equal point is added as the new moving end. Its
    // position is worked out before the push, so it is aligned to the same previous anchor as the
    // bend.
    anchorPoints.push_back(ProcessPoint(pointWorldSpace));
    RequestLateUpdate();
}

void Wire::Place(Pin* pin) {
    LOG_FAIL_IF(!pin, "Wire: a wire must be placed on a pin");
    LOG_FAIL_IF(anchorPoints.empty(), "Wire: the wire was not begun");
    endPin = pin;
    pin->Follow(this);
    anchorPoints.back() = PinPosition(*pin);
    UpdateSmoothedLine();
    wireConnected = true;
    // Uses the draw points just made. Moving the end while drawing leaves the collider alone.
    UpdateCollider();
    RequestLateUpdate();
}

void Wire::Connect(Pin* first, Pin* second) {
    ConnectToFirstPin(first);
    if (anchorPoints.empty()) return;
    Place(second);
}

void Wire::SetAnchorPoints(const std::vector<Vec2>& newAnchorPoints) {
    LOG_FAIL_IF(newAnchorPoints.size() < 2, "Wire: a path needs at least two anchor points");
    anchorPoints = newAnchorPoints;
    UpdateSmoothedLine();
    UpdateCollider();
    RequestLateUpdate();
}

void Wire::SetDepth(int numWires) {
    // Gives wires different depths: number 5 gets 0.05, and LateUpdate puts it at 5.05 once
    // connected.
    depth = static_cast<float>(numWires) * 0.01f;
    node().SetLocalPosition({0, 0, depth});
    RequestLateUpdate();
}

// Keeps the two ends exactly and replaces each bend by a quadratic curve with the bend as its
// control point. For (0,0), (4,0), (4,4) and a curve size of 0.5, the curve runs from (3.5,0) to
// (4,0.5). The resolution must be at least 2, as the steps divide by one less.
void Wire::GenerateDrawPoints(const std::vector<Vec2>& a, float curveSize, int resolution, std::vector<Vec2>& out) {
    out.clear();
    if (a.empty()) return;
    out.push_back(a[0]);
    const size_t n = a.size();
    const float steps = static_cast<float>(resolution - 1);
    for (size_t i = 1; i + 1 < n; ++i) {
        Vec2 in = a[i] - a[i - 1];
        Vec2 outSeg = a[i + 1] - a[i];
        float lenIn = in.Magnitude();
        float lenOut = outSeg.Magnitude();
        // A curve takes at most half of a segment, so the curves at both ends of a short one meet
        // in its middle and do not overlap.
        Vec2 start = a[i - 1] + in.Normalized() * std::max(lenIn - curveSize, lenIn / 2);
        Vec2 end = a[i] + outSeg.Normalized() * std::min(curveSize, lenOut / 2);
        for (int j = 0; j < resolution; ++j) {
            float t = std::clamp(static_cast<float>(j) / steps, 0.0f, 1.0f);
            Vec2 p = start + (a[i] - start) * t;
            Vec2 q = a[i] + (end - a[i]) * t;
            Vec2 point = p + (q - p) * t;
            if ((point - out.back()).SqrMagnitude() > kMinPointSpacingSqr) out.push_back(point);
        }
    }
    if (n > 1) out.push_back(a[n - 1]);
}

void Wire::UpdateSmoothedLine() {
    GenerateDrawPoints(anchorPoints, curveSize, resolution, drawPoints);
    if (!lineRenderer) return;
    Node* parent = node().Parent();
    // Anchors are in world space and the line is in the holder's, hence the inverse; without a
    // parent the two are the same.
    const Affine toParent = parent ? parent->WorldMatrix().Inverse() : Affine{};
    std::vector<Vec3>& positions = lineRenderer->EditPositions();
    positions.resize(drawPoints.size());
    for (size_t k = 0; k < drawPoints.size(); ++k) {
        Vec3 p = toParent.Apply(Vec3(drawPoints[k], 0));
        positions[k] = {p.x, p.y, kLineDepth};
    }
}

void Wire::UpdateCollider() {
    if (!wireCollider) return;
    wireCollider->SetPoints(drawPoints);
    wireCollider->SetEdgeRadius(thickness * thicknessMultiplier);
}

void Wire::UpdateWirePos() {
    Pin* s = startPin.get();
    Pin* e = endPin.get();
    if (!s || !e) {
        Log::Error("Wire: a pin of a connected wire no longer exists; the wire stops following");
        wireConnected = false;
        return;
    }
    if (anchorPoints.size() < 2) return;
    Vec2 sp = PinPosition(*s);
    Vec2 ep = PinPosition(*e);
    Vec2 ds = sp - anchorPoints.front();
    Vec2 de = ep - anchorPoints.back();
    // Nothing moved, so the curve and collider stay as they are. If only one pin moved, the bends
    // stay put and just the end segments stretch.
    if (ds.SqrMagnitude() <= kMoveEpsilon && de.SqrMagnitude() <= kMoveEpsilon) return;
    // Both ends moved together: the bends move with them.
    if ((ds - de).SqrMagnitude() < kMoveEpsilon && ds.SqrMagnitude() > kMoveEpsilon)
        for (Vec2& p : anchorPoints) p += ds;
    // Set exactly even after a common shift, so differences below the tolerance do not build up.
    anchorPoints.front() = sp;
    anchorPoints.back() = ep;
    UpdateSmoothedLine();
    UpdateCollider();
}

void Wire::SetWireCol() {
    if (!wireConnected) {
        SetLineColour(Color::Black());
        return;
    }
    static const Palette fallback;
    const Palette& p = palette ? *palette : fallback;
    const Pin* out = ChipOutputPin();
    const int state = out ? out->State() : 0;
    // Any value other than -1 and 0 counts as on; without an output pin the wire shows off.
    SetLineColour(state == -1 ? p.highZCol : state == 0 ? p.offCol : p.onCol);
}

void Wire::LateUpdate() {
    SetWireCol();
    if (wireConnected) {
        const Vec3 wanted{0, 0, depth + kConnectedDepth};
        // Only when it changed: a transform change would make the collider re-index.
        if (node().LocalPosition() != wanted) node().SetLocalPosition(wanted);
        // Can end the connection when a pin is gone, which stops the following from the next late
        // update on.
        UpdateWirePos();
    }
    if (lineRenderer) {
        const float width = (selected ? selectedThickness : thickness) * thicknessMultiplier;
        lineRenderer->SetWidths(width, width);
    }
}

}  // namespace chipsmith
