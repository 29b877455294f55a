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
    // The chip handler is looked for again only once the one found is gone (a new editor).
    if (!_chipInteraction.get()) {
        Node* interaction = scene.FindWithTag("Interaction");
        _chipInteraction = interaction ? interaction->GetComponentInChildren<ChipInteraction>() : nullptr;
    }
    // Right Control does not count.
    const bool control = Input::GetKey(Key::LeftControl) && !Input::TextFieldHasKeys();
    const bool in = control && Input::GetKeyDown(Key::Equals) && scale.x < max;
    const bool out = !in && control && Input::GetKeyDown(Key::Minus) && scale.x > min;
    if (in || out) _pinsInterfaces = scene.FindObjectsOfType<ChipInterfaceEditor>();
    // At scale 1 the tagged nodes need nothing (they are made at 1), so the scene is searched
    // for them only while zoomed, where new ones must follow.
    const bool zoomed = in || out || scale != Vec3(1, 1, 1);
    if (zoomed) objectsToZoom = scene.FindAllWithTag("Zoom");

    if (in) {
        scale += scaleChange;
        interactionNum += kPaddingStep;
        for (ChipInterfaceEditor* bar : _pinsInterfaces) bar->groupSpacing += kGroupSpacingStep;
    } else if (out) {
        scale = scale - scaleChange;
        interactionNum -= kPaddingStep;
        for (ChipInterfaceEditor* bar : _pinsInterfaces) bar->groupSpacing -= kGroupSpacingStep;
    }

    if (ChipInteraction* chips = _chipInteraction.get()) chips->selectionBoundsBorderPadding = interactionNum;
    if (zoomed)
        for (Node* n : objectsToZoom) n->SetLocalScale(scale);
}

void Zoom::RemapReferences(const CloneMap& map) {
    map.MapAll(objectsToZoom);
    map.MapAll(_pinsInterfaces);
    _chipInteraction = map.Map(_chipInteraction.get());
}

}  // namespace chipsmith
