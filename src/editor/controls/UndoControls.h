#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Linked.h"
#include "platform/scene/Object.h"

namespace chipsmith {

class Button;
class ChipEditor;
class Localisation;
struct EditStep;
class Workbench;
class WorkspaceEdits;

// Undo and redo of the workspace's edits: Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo (either
// Control key), and the two buttons do the same for touch. An operation in progress (placing,
// dragging, drawing a wire, a selection box) is cancelled instead, as Escape would. A focused
// text field with typed changes takes the keys for its own undo.
class UndoControls final : public Component {
public:
    CHIPSMITH_CLONEABLE(UndoControls)

    Linked<Ref<Button>> undoButton{this};
    Linked<Ref<Button>> redoButton{this};
    Linked<Workbench*> workbench{this};  // the edits are those of its active chip editor

    void Awake() override;
    void Start() override;
    void Update() override;

    // "delete 3 chips": what a step did, in the user's language.
    static std::string Describe(const EditStep& step);

    void Undo();
    void Redo();

private:
    WorkspaceEdits* Edits();
    void Follow(WorkspaceEdits* edits);
    void ShowState();
    void FollowLanguage(Localisation& translation);

    WorkspaceEdits* followed_ = nullptr;
};

}  // namespace chipsmith
