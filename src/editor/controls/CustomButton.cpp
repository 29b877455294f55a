/*
 * Passes on the pointer-down event of a button, which is looked up on the same node only when none
 * was set beforehand.
 */
#include "editor/controls/CustomButton.h"

#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void CustomButton::Awake() {
    if (!button) button = node().GetComponent<Button>();
    LOG_FAIL_IF(!button, "CustomButton on '" + node().name + "' has no button");
    button->onPointerDown.Add(this, [this] { onPointerDown.Invoke(); });
}

}  // namespace chipsmith
