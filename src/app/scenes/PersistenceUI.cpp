#include "app/scenes/PersistenceUI.h"

#include "persistence/EditChips.h"
#include "persistence/Text.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"
#include "ui/ErrorNotice.h"

namespace chipsmith {

namespace {

template <typename T>
T* AddElement(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* element = parent.AddChild(name)->AddComponent<T>();
    element->anchor = element->pivot = anchor;
    element->position = position;
    element->size = size;
    return element;
}

}  // namespace

ErrorNotice* BuildPersistenceUI(Node& uiManager, EditChips& editChips) {
    // Below "Import" at the left edge, as large as it is: the top row is full.
    auto* edit = AddElement<Button>(uiManager, "Edit", {0, 0}, {8, 112}, {108, 44});
    edit->node().AddComponent<Text>()->id = "Edit_Chip";
    edit->text = "Edit chip";
    edit->backgroundColor = {0.4f, 0.6f, 0.9f, 1};
    edit->onClick.Add(&editChips, [&editChips] { editChips.OpenFileBrowser(); });

    Node* node = uiManager.AddChild("Error Notice");
    auto* notice = node->AddComponent<ErrorNotice>();
    auto* panel = AddElement<Panel>(*node, "Message", {0.5f, 0.5f}, {0, 0}, {720, 300});
    panel->backgroundColor = {0.22f, 0.08f, 0.08f, 0.96f};
    panel->sortingOrder = 40;  // over the create-chip menu and the bars' panels
    auto* label = AddElement<Label>(panel->node(), "Text", {0.5f, 0}, {0, 16}, {680, 200});
    label->richText = false;
    label->align = TextAlign::Left;
    label->fontSize = 16;
    auto* ok = AddElement<Button>(panel->node(), "OK", {0.5f, 1}, {0, -16}, {160, 48});
    ok->text = "OK";
    ok->backgroundColor = {0.85f, 0.86f, 0.9f, 1};
    notice->messageHolder = &panel->node();
    notice->messageLabel = label;
    notice->dismissButton = ok;
    panel->node().SetActive(false);
    return notice;
}

}  // namespace chipsmith
