/*
 * Passes on each toggle change negated; Start only subscribes and raises nothing, so listeners are
 * not told the toggle's initial state.
 */
#include "ui/InvertedToggleEvent.h"

#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void InvertedToggleEvent::Start() {
    Toggle* toggle = node().GetComponent<Toggle>();
    LOG_FAIL_IF(!toggle, "InvertedToggleEvent: \"" + node().name + "\" has no toggle");
    toggle->onValueChanged.Add(this, [this](bool on) { onValueChangedInverse.Invoke(!on); });
}

}  // namespace chipsmith
