#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"
#include "platform/scene/Watched.h"

namespace chipsmith {

class EdgeCollider2D;
class LineRenderer;
class Pin;
struct Palette;

// The drawn connection between an output pin and an input pin. Its path is a list of anchor
// points in world x-y: the first lies on the pin where the wire was begun, the last on the pin
// where it ends (or at the pointer while drawing), the ones between are bends. The path is drawn
// with rounded bends on the node's line drawer and picked through the node's edge collider.
//
// The node is expected at local (0, 0, z) under the wire holder with no rotation or scale, so
// local x-y equal the holder's. A wire follows its pins: woken when one moves, changes value or
// goes, and after its own operations, it recolours itself by its output pin and, once placed,
// follows its pins in its late update; its curve is recomputed only when a pin moved. A frame in
// which nothing about it changed does not visit it. Wires are made and destroyed by
// PinAndWireInteraction; a wire never unregisters itself.
class Wire final : public Component {
public:
    CHIPSMITH_CLONEABLE(Wire)
    Wire() { LateUpdateOnRequest(); }

    static constexpr float thicknessMultiplier = 0.1f;

    // Set on the template.
    std::shared_ptr<const Material> simpleMat;
    Color editCol{0.85f, 0.85f, 0.85f, 1};
    std::shared_ptr<const Palette> palette;
    float curveSize = 0.5f;
    int resolution = 10;
    float thickness = 1.0f;
    float selectedThickness = 1.2f;

    Linked<LineRenderer*> lineRenderer{this};
    Linked<EdgeCollider2D*> wireCollider{this};
    Watched<bool> selected{this, false};
    bool wireConnected = false;
    Linked<Ref<Pin>> startPin{this};
    Linked<Ref<Pin>> endPin{this};
    // Written only by the wire's own operations.
    std::vector<Vec2> anchorPoints;
    std::vector<Vec2> drawPoints;
    // This wire's own copy of simpleMat, shared with its line drawer.
    std::shared_ptr<Material> mat;
    float depth = 0;

    Pin* ChipOutputPin() const;
    Pin* ChipInputPin() const;

    void ConnectToFirstPin(Pin* startPin);
    void ConnectToFirstPinViaWire(Pin* startPin, const Wire& parentWire, Vec2 inputPoint);
    void UpdateWireEndPoint(Vec2 endPointWorldSpace);
    void AddAnchorPoint(Vec2 pointWorldSpace);
    void Place(Pin* endPin);
    // Begins at `first` and places on `second`; callers pass the output pin first.
    void Connect(Pin* first, Pin* second);
    void SetAnchorPoints(const std::vector<Vec2>& newAnchorPoints);
    void SetDepth(int numWires);
    void SetSelectionState(bool isSelected) { selected = isSelected; }

    void Awake() override;
    void LateUpdate() override;
    void OnCopied() override;

    // The rounded polyline of a path; exposed for the tests of the rounding rule.
    static void GenerateDrawPoints(const std::vector<Vec2>& anchors, float curveSize, int resolution,
                                   std::vector<Vec2>& out);

private:
    void Begin(Pin* pin);
    void FollowPins();
    Vec2 ProcessPoint(Vec2 p) const;
    void UpdateSmoothedLine();
    void UpdateCollider();
    void UpdateWirePos();
    void SetWireCol();
    void SetLineColour(Color c);
    void UseOwnMaterial();

    bool ownsMat_ = false;
};

}  // namespace chipsmith
