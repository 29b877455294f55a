/*
 * Connects a button's click to the selection tool of the workbench's active chip editor, which
 * does the deleting.
 */
#include "editor/controls/DeleteSelectedChipsButton.h"

#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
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
    // Looked up at each click, not stored at the start, so the deletion goes to whichever editor
    // is active at that moment.
    ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    ChipInteraction* interaction = editor ? editor->chipInteraction.get() : nullptr;
    LOG_FAIL_IF(!interaction, "DeleteSelectedChipsButton: no chip editor to delete from");
    interaction->DeleteSelectedChips();
}

}  // namespace chipsmith
