#pragma once

#include <vector>

#include "platform/events/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class ChipEditor;
class ChipEditorOptions;
class Localisation;
class Pin;
class PinAndWireInteraction;
class PinNameDisplay;

// Decides every frame, after all regular updates, which pins get a name label, and shows them
// from a pool of labels that only grows (surplus labels are deactivated, never destroyed).
// Shows the pins of the chip editor it follows (set before it wakes, then told of each new one)
// in the mode of `editorDisplayOptions`.
class PinNameDisplayManager final : public Component {
public:
    CHIPSMITH_CLONEABLE(PinNameDisplayManager)

    Linked<PinNameDisplay*> pinNameTemplate{this};  // lies outside this node's tree
    Ref<ChipEditor> chipEditor;
    Linked<ChipEditorOptions*> editorDisplayOptions{this};
    Ref<Pin> highlightedPin;
    Linked<std::vector<PinNameDisplay*>> pinNameDisplays{this};
    std::vector<Pin*> pinsToDisplay;

    void DisplayPinName(const std::vector<Pin*>& pins);
    // Listens to `editor`'s wire tool; the previous editor's highlight is forgotten.
    void Follow(ChipEditor* editor);
    void OnMouseOverPin(Pin* pin);
    void OnMouseExitPin(Pin* pin);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnCopied() override;

private:
    // The words for a pin without a name, in the language chosen (looked up on a change of
    // language, not for every label of every frame).
    void FollowLanguage(Localisation& translation);
    void TakeUnnamedText(const Localisation& translation);
    std::string unnamed_ = "UNNAMED PIN";

    Ref<PinAndWireInteraction> followedTool_;
    Subscription overSubscription_, exitSubscription_;
};

}  // namespace chipsmith
