#include "editor/controls/DeleteSelectedChipsButton.h"

#include "editor/tools/ChipInteraction.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void DeleteSelectedChipsButton::Start() {
    auto* button = node().GetComponent<Button>();
    LOG_FAIL_IF(!button, "DeleteSelectedChipsButton on '" + node().name + "' has no button");
    button->onClick.Add(this, [this] { Delete(); });
}

void DeleteSelectedChipsButton::Delete() {
    Node* holder = Engine::Current().scene.Find("Chip Interaction");
    auto* interaction = holder ? holder->GetComponent<ChipInteraction>() : nullptr;
    LOG_FAIL_IF(!interaction, "DeleteSelectedChipsButton: no chip interaction in the scene");
    interaction->DeleteSelectedChips();
}

}  // namespace chipsmith
