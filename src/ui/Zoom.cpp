#include "ui/Zoom.h"

#include "interaction/ChipInteraction.h"
#include "interface_editor/ChipInterfaceEditor.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"

namespace chipsmith {

namespace {
constexpr float kPaddingStep = 0.1f;
constexpr float kGroupSpacingStep = 0.04f;
}  // namespace

void Zoom::Update() {
    Scene& scene = Engine::Current().scene;
    Node* interaction = scene.FindWithTag("Interaction");
    _chipInteraction = interaction ? interaction->GetComponentInChildren<ChipInteraction>() : nullptr;
    _pinsInterfaces = scene.FindObjectsOfType<ChipInterfaceEditor>();
    objectsToZoom = scene.FindAllWithTag("Zoom");

    // Right Control does not count.
    const bool control = Input::GetKey(Key::LeftControl) && !Input::TextFieldHasKeys();
    if (control && Input::GetKeyDown(Key::Equals) && scale.x < max) {
        scale += scaleChange;
        interactionNum += kPaddingStep;
        for (ChipInterfaceEditor* bar : _pinsInterfaces) bar->groupSpacing += kGroupSpacingStep;
    } else if (control && Input::GetKeyDown(Key::Minus) && scale.x > min) {
        scale = scale - scaleChange;
        interactionNum -= kPaddingStep;
        for (ChipInterfaceEditor* bar : _pinsInterfaces) bar->groupSpacing -= kGroupSpacingStep;
    }

    if (_chipInteraction) _chipInteraction->selectionBoundsBorderPadding = interactionNum;
    for (Node* n : objectsToZoom) n->SetLocalScale(scale);
}

void Zoom::RemapReferences(const CloneMap& map) {
    map.MapAll(objectsToZoom);
    map.MapAll(_pinsInterfaces);
    _chipInteraction = map.Map(_chipInteraction);
}

}  // namespace chipsmith
