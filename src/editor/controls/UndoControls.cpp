/*
 * Ties the undo and redo buttons and shortcuts to the edit history of the workbench's active chip
 * editor. Update looks that editor up each frame through Edits, which subscribes to its changes as
 * soon as a different one is active. ShowState repaints both buttons from the followed history,
 * after an edit, a change of editor or a change of language. Undo and Redo look the edits up
 * again, so a click acts on the editor active at that moment and not on one remembered from
 * before.
 */
#include "editor/controls/UndoControls.h"

#include "editor/edits/WorkspaceEdits.h"
#include "editor/localisation/Localisation.h"
#include "editor/localisation/TranslatedSentence.h"
#include "editor/tools/InputHelper.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

// The words for one kind of step: a translation key with its English text, once for a single item
// and once for several, where {0} takes the count.
struct StepWords {
    const char* one;
    const char* oneText;
    const char* many;
    const char* manyText;
};

StepWords WordsOf(EditStep::Kind kind) {
    using K = EditStep::Kind;
    switch (kind) {
        case K::PlaceChips: return {"Step_Place_Chip", "place a chip", "Step_Place_Chips", "place {0} chips"};
        case K::MoveChips: return {"Step_Move_Chip", "move a chip", "Step_Move_Chips", "move {0} chips"};
        case K::RotateChips: return {"Step_Rotate_Chip", "rotate a chip", "Step_Rotate_Chips", "rotate {0} chips"};
        case K::PasteChips: return {"Step_Paste_Chip", "paste a chip", "Step_Paste_Chips", "paste {0} chips"};
        case K::DeleteChips: return {"Step_Delete_Chip", "delete a chip", "Step_Delete_Chips", "delete {0} chips"};
        // Both forms are alike here and have no {0}, so the count that Describe passes does not
        // show.
        case K::DrawWire: return {"Step_Draw_Wire", "draw a wire", "Step_Draw_Wire", "draw a wire"};
        case K::DeleteWire: return {"Step_Delete_Wire", "delete a wire", "Step_Delete_Wire", "delete a wire"};
        case K::AddSignals: return {"Step_Add_Signal", "add a signal", "Step_Add_Signals", "add {0} signals"};
        case K::MoveSignals: return {"Step_Move_Signal", "move a signal", "Step_Move_Signals", "move {0} signals"};
        case K::RenameSignals: return {"Step_Rename_Signal", "rename a signal", "Step_Rename_Signals", "rename {0} signals"};
        case K::RetypeSignals: return {"Step_Retype_Signal", "change a signal's pin type", "Step_Retype_Signals", "change the pin type of {0} signals"};
        case K::SetTwosComplement: return {"Step_Twos_Complement", "change two's complement", "Step_Twos_Complement", "change two's complement"};
        case K::DeleteSignals: return {"Step_Delete_Signal", "delete a signal", "Step_Delete_Signals", "delete {0} signals"};
        case K::ToggleInput: return {"Step_Toggle_Input", "toggle an input", "Step_Toggle_Inputs", "toggle {0} inputs"};
    }
    // The switch has no default, so a compiler can warn when a new kind is left without words; a
    // value that matches no case gets this neutral wording.
    return {"Step_Edit", "edit", "Step_Edit", "edit"};
}

bool ControlHeld(Engine& engine) { return InputHelper::AnyOfTheseKeysHeld(engine, {Key::LeftControl, Key::RightControl}); }
bool ShiftHeld(Engine& engine) { return InputHelper::AnyOfTheseKeysHeld(engine, {Key::LeftShift, Key::RightShift}); }

}  // namespace

std::string UndoControls::Describe(const EditStep& step) {
    const StepWords words = WordsOf(step.kind);
    // Only a count of exactly 1 takes the singular. DeleteChips with a count of 3 fills "delete
    // {0} chips" to give "delete 3 chips".
    if (step.count == 1) return TranslatedSentence(words.one, words.oneText);
    return TranslatedSentence(words.many, words.manyText, std::to_string(step.count));
}

void UndoControls::Awake() {
    // Each button is optional; the keys reach Undo and Redo through Update without them.
    if (Button* undo = undoButton.get()) undo->onClick.Add(this, [this] { Undo(); });
    if (Button* redo = redoButton.get()) redo->onClick.Add(this, [this] { Redo(); });
}

// The step names are sentences with a count: they are translated again on every change of language.
void UndoControls::Start() {
    if (Localisation* translation = Localisation::InForce()) FollowLanguage(*translation);
}

void UndoControls::FollowLanguage(Localisation& translation) {
    translation.onLanguageChanged.Add(this, [this] { ShowState(); });
    // The subscriptions belong to one Localisation object. When another replaces it, the same two
    // are made on the successor, this one included, so that a later replacement is followed as
    // well.
    translation.onReplaced.Add(this, [this](Localisation& successor) { FollowLanguage(successor); });
}

// Finds the active editor's edits, null when the workbench, editor or edits are missing. It also
// has a side effect: a result that differs from followed_ is followed at once, so callers get
// edits that the buttons already reflect.
WorkspaceEdits* UndoControls::Edits() {
    ChipEditor* editor = workbench ? workbench->activeChipEditor.get() : nullptr;
    WorkspaceEdits* edits = editor ? editor->edits.get() : nullptr;
    // A change to null counts too: once no editor is active, the buttons must stop offering the
    // old history.
    if (edits != followed_) Follow(edits);
    return edits;
}

void UndoControls::Follow(WorkspaceEdits* edits) {
    // An earlier editor's edits may be gone already; their event went with them, and a raise
    // from ones still there only shows the state of the followed edits.
    followed_ = edits;
    if (edits) edits->onChanged.Add(this, [this] { ShowState(); });
    // The new history has raised nothing yet, so its state is shown right away. This must come
    // after followed_ is set, because ShowState reads the history from there.
    ShowState();
}

void UndoControls::ShowState() {
    // A null step means that there is nothing to undo, or nothing is followed; either way the
    // button is disabled and its tooltip says so.
    const EditStep* undo = followed_ ? followed_->history().NextUndo() : nullptr;
    const EditStep* redo = followed_ ? followed_->history().NextRedo() : nullptr;
    if (Button* button = undoButton.get()) {
        button->interactable = undo != nullptr;
        // Translated in two layers: Describe gives "delete 3 chips", which then fills {0} to make
        // "Undo: delete 3 chips".
        button->tooltip = undo ? TranslatedSentence("Undo_Step", "Undo: {0}", Describe(*undo))
                               : TranslatedSentence("Undo_Nothing", "Nothing to undo");
    }
    if (Button* button = redoButton.get()) {
        button->interactable = redo != nullptr;
        button->tooltip = redo ? TranslatedSentence("Redo_Step", "Redo: {0}", Describe(*redo))
                               : TranslatedSentence("Redo_Nothing", "Nothing to redo");
    }
}

void UndoControls::Undo() {
    // When CancelOperation reports that it cancelled something, the command is used up and the
    // history stays as it was. With a wire half drawn, the first undo drops the wire and the next
    // one undoes a step.
    if (WorkspaceEdits* edits = Edits(); edits && !edits->CancelOperation()) edits->Undo();
}

void UndoControls::Redo() {
    if (WorkspaceEdits* edits = Edits(); edits && !edits->CancelOperation()) edits->Redo();
}

void UndoControls::Update() {
    // Runs before the Control test, so the buttons follow a change of editor even while no key is
    // held.
    Edits();
    if (!ControlHeld(engine())) return;
    // Shift decides what Z means, so one press of Z is either undo or redo. Y redoes with or
    // without Shift.
    const bool undo = input().GetKeyDown(Key::Z) && !ShiftHeld(engine());
    const bool redo = (input().GetKeyDown(Key::Z) && ShiftHeld(engine())) || input().GetKeyDown(Key::Y);
    if (!undo && !redo) return;
    // The field takes the key only while it has typing to undo or redo; otherwise the key falls
    // through to the workspace, even though the field keeps its focus.
    if (TextField* field = engine().ui.FocusedField()) {
        if (undo && field->CanUndoTyping()) return field->UndoTyping();
        if (redo && field->CanRedoTyping()) return field->RedoTyping();
    }
    if (undo) Undo();
    if (redo) Redo();
}

}  // namespace chipsmith
