#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Followers.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Watched.h"

namespace chipsmith {

class Chip;
class Renderer;
struct Material;

// One pin of a chip, on its own child node of the chip's node. An output pin drives any number
// of input pins (`childPins`, in connection order); an input pin has at most one driver
// (`parentPin`). Connections change only through the static operations below, which keep both
// sides in step. Pins never own each other or their chip.
// What shows a pin (its wires) follows it: it is woken when the pin moves, changes value or goes.
class Pin : public Component {
public:
    CHIPSMITH_CLONEABLE(Pin)
    Pin() { LateUpdateOnRequest(); }

    enum class PinType : uint8_t { ChipInput = 0, ChipOutput = 1 };

    static constexpr float diameter = 0.215f;
    static constexpr float radius = diameter / 2;
    static constexpr float interactionRadius = radius * 1.1f;

    // What a receipt reads comes first, on the cache line of the object's start.
    PinType pinType = PinType::ChipInput;
    bool cyclic = false;
    // The value the pin last carried in the workspace's circuit, shown by its wire.
    Watched<int> currentState{this, 0};
    Linked<Chip*> chip{this};
    Linked<std::vector<Pin*>> childPins{this};
    Linked<Pin*> parentPin{this};
    int index = 0;
    std::string pinName;

    Color defaultCol{0, 0, 0, 1};
    Color interactCol{0.7f, 0.7f, 0.7f, 1};
    // This pin's own material (from the renderer on its node), fetched on creation.
    Material* material = nullptr;

    int State() const { return currentState; }
    bool HasParent() const { return parentPin != nullptr || pinType == PinType::ChipOutput; }

    static void MakeConnection(Pin* pinA, Pin* pinB);
    static bool TryConnect(Pin* pinA, Pin* pinB);
    static void RemoveConnection(Pin* pinA, Pin* pinB);
    static bool IsValidConnection(const Pin* pinA, const Pin* pinB);

    void SetScale();
    void MouseEnter();
    void MouseExit();

    // `follower` is woken when this pin moves, changes value or is destroyed.
    void Follow(Component* follower) { followers_.Add(follower); }
    void Unfollow(const Component* follower) { followers_.Remove(follower); }

    void Awake() override;
    void Start() override;
    void LateUpdate() override { followers_.Wake(); }
    void OnTransformChanged() override { followers_.Wake(); }
    void OnDestroy() override { followers_.Wake(); }
    void OnCopied() override;

private:
    // Colours its material, telling the renderer.
    void SetColour(Color c);

    Renderer* renderer_ = nullptr;  // the one `material` belongs to
    Followers followers_;
};

}  // namespace chipsmith
