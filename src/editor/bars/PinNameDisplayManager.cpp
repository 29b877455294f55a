/*
 * Gathers the pins to label in each frame and lays pooled labels on them. Hover events of the
 * followed editor's wire tool keep `highlightedPin` current, and language events refresh the text
 * for unnamed pins. LateUpdate combines that pin with the mode, the bars and the chips, and passes
 * the list to DisplayPinName. A new editor has to come in through Follow, since assigning
 * `chipEditor` alone would leave the subscriptions on the old tool.
 */
#include "editor/bars/PinNameDisplayManager.h"

#include "editor/bars/ChipEditorOptions.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/PinNameDisplay.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/Pin.h"
#include "editor/localisation/Localisation.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

namespace {
using Mode = ChipEditorOptions::PinNameDisplayMode;

bool Picked(const ChipInterfaceEditor& bar, const ChipSignal* s) {
    for (const ChipSignal* p : bar.selectedSignals)
        if (p == s) return true;
    return false;
}

// A signal on the input bar drives the circuit through its output pins and one on the output bar
// receives through its input pins, so the caller says which list to take. Signals picked on the
// bar get no label.
void AddBarPins(const ChipInterfaceEditor* bar, bool outputPins, std::vector<Pin*>& out) {
    if (!bar) return;
    for (ChipSignal* s : bar->signals) {
        if (Picked(*bar, s)) continue;
        const auto& pins = outputPins ? s->outputPins : s->inputPins;
        out.insert(out.end(), pins.begin(), pins.end());
    }
}
}  // namespace

void PinNameDisplayManager::Awake() {
    Follow(chipEditor.get());
    if (!pinNameTemplate) Log::Error("PinNameDisplayManager: no pin name template");
    pinNameDisplays.clear();
    pinsToDisplay.clear();
}

void PinNameDisplayManager::Start() {
    // With no localisation in force, the default text of `unnamed_` stays.
    if (Localisation* translation = Localisation::InForce()) FollowLanguage(*translation);
}

// Reads the text at once, as the event reports later changes only. When the localisation is
// replaced, the same steps run on its successor.
void PinNameDisplayManager::FollowLanguage(Localisation& translation) {
    TakeUnnamedText(translation);
    translation.onLanguageChanged.Add(this, [this, &translation] { TakeUnnamedText(translation); });
    translation.onReplaced.Add(this, [this](Localisation& successor) { FollowLanguage(successor); });
}

void PinNameDisplayManager::TakeUnnamedText(const Localisation& translation) {
    const std::string& text = translation.GetText("Unnamed_Pin");
    unnamed_ = text.empty() ? "UNNAMED PIN" : text;
}

// Drops the copied subscriptions, which belong to the original; otherwise the copy's first Follow
// would try to remove them from the tool.
void PinNameDisplayManager::OnCopied() {
    // The copy listens for itself once it is created.
    followedTool_ = nullptr;
    overSubscription_ = {};
    exitSubscription_ = {};
}

void PinNameDisplayManager::Follow(ChipEditor* editor) {
    // Unsubscribing comes first, so the old tool can no longer set the highlight and following the
    // same editor twice does not subscribe twice.
    if (PinAndWireInteraction* old = followedTool_.get()) {
        old->onMouseOverPin.Remove(overSubscription_);
        old->onMouseExitPin.Remove(exitSubscription_);
    }
    followedTool_ = nullptr;
    chipEditor = editor;
    highlightedPin = nullptr;
    if (!editor || !editor->pinAndWireInteraction) return;
    PinAndWireInteraction* tool = editor->pinAndWireInteraction;
    followedTool_ = tool;
    overSubscription_ = tool->onMouseOverPin.Add(this, [this](Pin* pin) { OnMouseOverPin(pin); });
    exitSubscription_ = tool->onMouseExitPin.Add(this, [this](Pin* pin) { OnMouseExitPin(pin); });
}

void PinNameDisplayManager::OnMouseOverPin(Pin* pin) { highlightedPin = pin; }

void PinNameDisplayManager::OnMouseExitPin(Pin* pin) {
    // If the pointer enters pin B before the exit from pin A is reported, B stays highlighted.
    if (highlightedPin.raw() == pin) highlightedPin = nullptr;
}

void PinNameDisplayManager::LateUpdate() {
    pinsToDisplay.clear();
    const Mode mode = editorDisplayOptions ? editorDisplayOptions->activePinNameDisplayMode : Mode::AltHover;
    ChipEditor* editor = chipEditor.get();

    if (editor && mode == Mode::AlwaysAll && editor->chipInteraction) {
        for (Chip* chip : editor->chipInteraction->allChips) {
            pinsToDisplay.insert(pinsToDisplay.end(), chip->inputPins.begin(), chip->inputPins.end());
            pinsToDisplay.insert(pinsToDisplay.end(), chip->outputPins.begin(), chip->outputPins.end());
        }
    }
    // AlwaysAll passes through here too, adding the bars' pins to the chips' pins gathered above.
    if (editor && (mode == Mode::AlwaysMain || mode == Mode::AlwaysAll)) {
        AddBarPins(editor->inputsEditor, true, pinsToDisplay);
        AddBarPins(editor->outputsEditor, false, pinsToDisplay);
    }
    const bool altHeld = input().GetKey(Key::LeftAlt) || input().GetKey(Key::RightAlt);
    // Alt shows the hovered pin in every mode; Hover mode needs no key.
    if (Pin* pin = highlightedPin.get(); pin && (mode == Mode::Hover || altHeld)) pinsToDisplay.push_back(pin);

    DisplayPinName(pinsToDisplay);
}

void PinNameDisplayManager::DisplayPinName(const std::vector<Pin*>& pins) {
    if (pinNameDisplays.size() < pins.size()) {
        if (!pinNameTemplate) return;
        while (pinNameDisplays.size() < pins.size()) {
            Node* copy = Instantiate(pinNameTemplate->node(), &node());
            pinNameDisplays.push_back(copy->GetComponent<PinNameDisplay>());
        }
    }
    // With five labels and three pins, labels 3 and 4 are hidden and 0 to 2 are set again.
    for (size_t i = pins.size(); i < pinNameDisplays.size(); ++i) pinNameDisplays[i]->node().SetActive(false);
    for (size_t i = 0; i < pins.size(); ++i) {
        pinNameDisplays[i]->node().SetActive(true);
        pinNameDisplays[i]->Set(*pins[i], unnamed_);
    }
}

}  // namespace chipsmith
