/*
 * Picks a button's text colour every frame and turns the Delete key into a deletion request for
 * the chip under the pointer. The pointer events only set a flag, which Update reads together with
 * the button's state.
 */
#include "editor/controls/ButtonText.h"

#include "editor/projects/ChipDelete.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void ButtonText::Awake() {
    if (!button) button = node().GetComponent<Button>();
    LOG_FAIL_IF(!button, "ButtonText on \"" + node().name + "\" has no button");
    button->onPointerEnter.Add(this, [this] { PointerEnter(); });
    button->onPointerExit.Add(this, [this] { PointerExit(); });
}

void ButtonText::Start() {
    // Read once, so a later change of the node's name is not noticed here.
    name = node().name;
}

void ButtonText::PointerEnter() {
    if (button && button->interactable) highlighted = true;
}

void ButtonText::Update() {
    if (!button) return;
    const Color colour = !button->interactable ? nonInteractableCol : highlighted ? highlightedCol : normalCol;
    if (buttonText) buttonText->color = colour;
    else button->textColor = colour;
    // Interactable is tested again because the button can be disabled while still highlighted.
    if (highlighted && button->interactable && !input().TextFieldHasKeys() && input().GetKeyDown(Key::Delete))
        if (ChipDelete* chipDelete = chipDeleter.get()) chipDelete->ConfirmDelete(name);
}

}  // namespace chipsmith
