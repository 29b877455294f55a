/*
 * Lays out a hidden panel with one line for each entry of kRows, keys on the left and meaning on
 * the right, and two buttons that show and hide it through a HelpOverlay. The texts are English
 * defaults, paired with keys for their translation. Panel height and line positions follow from
 * the number of rows, so a new entry needs no other change here.
 */
#include "app/scenes/HelpControls.h"

#include <iterator>
#include <string>

#include "app/scenes/ControlBuilders.h"
#include "editor/controls/HelpOverlay.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

using namespace scene_controls;

// One line of the table: each text comes with its translation key, the key first. All four are
// string literals, so the pointers stay valid.
struct HelpRow {
    const char* keysId;
    const char* keys;
    const char* meaningId;
    const char* meaning;
};

// Chip, signal and pin names never appear here: every word is translated.
constexpr HelpRow kRows[] = {
    {"Help_Keys_Group_Size", "Plus / Minus over a bar", "Help_Group_Size",
     "the size of the next group of inputs or outputs, 1 to 8"},
    {"Help_Keys_Group_Top", "Top of a group", "Help_Group_Top", "the most significant bit"},
    {"Help_Keys_Alt", "Alt over a pin", "Help_Alt", "its name (with the pin names on Alt + hover)"},
    {"Help_Keys_Double_Tap", "Double tap", "Help_Double_Tap", "delete the selected chips"},
    {"Help_Keys_Rotate", "E / Q", "Help_Rotate", "rotate the selected chips"},
    {"Help_Keys_Copy", "Ctrl+C / Ctrl+V", "Help_Copy", "copy and paste the selected chips"},
    {"Help_Keys_Delete", "Delete", "Help_Delete", "delete the selected chips or the highlighted wire"},
    {"Help_Keys_Undo", "Ctrl+Z / Ctrl+Shift+Z, Ctrl+Y", "Help_Undo", "undo and redo the last edit"},
    {"Help_Keys_Cancel", "Escape or right click", "Help_Cancel", "cancel placing chips or drawing a wire"},
    {"Help_Keys_Zoom", "Wheel; Ctrl with + or -", "Help_Zoom", "zoom the work area, about the pointer"},
    {"Help_Keys_Pinch", "Two fingers apart or together", "Help_Pinch", "zoom on a touch screen"},
    {"Help_Keys_Pan", "Middle drag, Space + drag, two fingers", "Help_Pan",
     "move the view, also while placing chips or drawing a wire"},
    {"Help_Keys_Fit", "Home", "Help_Fit", "show the whole circuit"},
    {"Help_Keys_Log", "F12", "Help_Log", "show or hide the log"},
    {"Help_Keys_Help", "F1", "Help_Help", "show or hide this help"},
};

constexpr float kWidth = 1060;  // the longest line of the languages shipped, whole
constexpr float kLine = 30;
// Where the first row starts, below the title, which ends at 16 + 36 = 52.
constexpr float kTop = 64;
constexpr float kKeysWidth = 380;
constexpr int kOverlayOrder = 45;  // over the panels and the error notice, under the quit question

Label* AddTranslatedLabel(Node& parent, const char* text, const char* id, Vec2 position, float width) {
    Label* label = AddLabel(parent, text, {0, 0}, position, {width, kLine}, 16);
    label->align = TextAlign::Left;
    // The text is shown as it is, so angle brackets in a translation are not read as markup.
    label->richText = false;
    AddTextKey(*label, id);
    return label;
}

}  // namespace

HelpOverlay* BuildHelpControls(Node& uiManager) {
    constexpr float rows = static_cast<float>(std::size(kRows));
    // With 15 rows the height is 64 + 450 + 44 + 36 = 594. The last row ends at 514 and the close
    // button starts at 594 - 16 - 44 = 534, which leaves 20 between them.
    auto* panel = AddControl<Panel>(uiManager, "Help", {0.5f, 0.5f}, {0, 0}, {kWidth, kTop + rows * kLine + kRow + 36});
    panel->backgroundColor = kDialog;
    panel->sortingOrder = kOverlayOrder;
    Node& node = panel->node();
    node.SetActive(false);
    AddTextKey(*AddLabel(node, "Keys and gestures", {0.5f, 0}, {0, 16}, {kWidth - 40, 36}, 22), "Help_Title");
    float y = kTop;
    for (const HelpRow& row : kRows) {
        AddTranslatedLabel(node, row.keys, row.keysId, {24, y}, kKeysWidth)->bold = true;
        // The meaning gets what the keys leave: 1060 - 380 - 48 = 632, so it ends 24 short of the
        // right edge, the same margin as on the left.
        AddTranslatedLabel(node, row.meaning, row.meaningId, {24 + kKeysWidth, y}, kWidth - kKeysWidth - 48);
        y += kLine;
    }

    // The overlay sits on uiManager and not on the panel, because the panel's node is inactive
    // while the help is hidden and F1 must work then too.
    auto* overlay = uiManager.AddComponent<HelpOverlay>();
    overlay->panel = panel;
    Button* close = AddButton(node, "Close", {0.5f, 1}, {0, -16}, {200, kRow});
    AddTextKey(*close, "Close");
    AddTooltip(*close, "Tip_Help_Close", "Close this help (F1 or Escape)");
    close->onClick.Add(overlay, [overlay] { overlay->Hide(); });

    // A child of uiManager, not of the panel, so it stays in view while the help is hidden.
    Button* open = AddButton(uiManager, "?", {0, 0}, {8, 268}, {kRow, kRow});
    open->fontSize = 22;
    AddTooltip(*open, "Tip_Help", "Keys and gestures (F1)");
    open->onClick.Add(overlay, [overlay] { overlay->Show(); });
    return overlay;
}

}  // namespace chipsmith
