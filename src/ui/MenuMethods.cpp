/*
 * Deactivates the menu's node, on request or when Update sees Escape go down.
 */
#include "ui/MenuMethods.h"

#include "platform/input/Input.h"
#include "platform/scene/Node.h"

namespace chipsmith {

void MenuMethods::hide() { node().SetActive(false); }

void MenuMethods::Update() {
    if (Input::GetKeyDown(Key::Escape)) hide();
}

}  // namespace chipsmith
