/*
 * Deactivates the menu's node, on request or when the Escape key goes down.
 */
#include "editor/menus/MenuCloser.h"

#include "platform/input/Input.h"
#include "platform/scene/Node.h"

namespace chipsmith {

void MenuCloser::Close() { node().SetActive(false); }

void MenuCloser::Update() {
    if (input().GetKeyDown(Key::Escape)) Close();
}

}  // namespace chipsmith
