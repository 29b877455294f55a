/*
 * Lets the user name and colour the chip under construction, along two separate paths. Text from
 * the user, OpenMenu, Rename or Cancel passes through ChipNameFieldChanged, which keeps the usable
 * name in pendingName_ and enables or disables Done; FinishCreation hands that name to the
 * workbench. Colours from the sliders, the suggestions or a reopened chip end in UpdateColour,
 * which writes them to the active editor at once.
 */
#include "editor/dialogs/CreateMenu.h"

#include <algorithm>
#include <limits>

#include "editor/localisation/TranslatedSentence.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/NameRule.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    // Every byte of a multi-byte UTF-8 sequence lies outside the ASCII range, so none of them can
    // match a letter here.
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

ChipEditor* CreateMenu::ActiveEditor() const { return workbench ? workbench->activeChipEditor.get() : nullptr; }

void CreateMenu::Start() {
    LOG_FAIL_IF(!doneButton || !menuOpenButton || !chipNameField || !menuHolder,
                "CreateMenu: the menu's controls are not set");
    LOG_FAIL_IF(!hueSlider || !saturationSlider || !valueSlider, "CreateMenu: the colour sliders are not set");
    doneButton->onClick.Add(this, [this] { FinishCreation(); });
    if (cancelButton) cancelButton->onClick.Add(this, [this] { Cancel(); });
    menuOpenButton->onClick.Add(this, [this] { OpenMenu(); });
    chipNameField->onValueChanged.Add(this, [this](const std::string& v) { ChipNameFieldChanged(v); });
    // A random starting point; from there SetSuggestedColour steps through the list in order.
    suggestedColourIndex = Random::Range(0, static_cast<int>(suggestedColours.size()));
    for (Slider* s : {hueSlider, saturationSlider, valueSlider})
        s->onValueChanged.Add(this, [this](float v) { ColourSliderChanged(v); });
}

void CreateMenu::Update() {
    if (!menuHolder || !chipNameField || !menuHolder->ActiveInHierarchy()) return;
    // While the menu shows, the name field takes the focus back whenever it is lost, for example
    // to a slider, so that typing goes on in the name.
    if (!chipNameField->isFocused()) {
        chipNameField->ActivateInputField();
        chipNameField->SetCaretPosition(std::numeric_limits<int>::max());  // clamped to the end
    }
}

void CreateMenu::OpenMenu() {
    LOG_FAIL_IF(!menuHolder || !chipNameField, "CreateMenu: the menu is not set");
    menuHolder->SetActive(true);
    // A reopened chip is offered under its name and in its colours, to be finished again.
    const std::string reopened = workbench ? workbench->ReopenedChipName() : std::string();
    chipNameField->SetText(reopened);
    // Called directly so that pendingName_, Done and the problem label match the new text without
    // relying on SetText to raise the change event.
    ChipNameFieldChanged(reopened);
    chipNameField->ActivateInputField();
    const ChipEditor* editor = ActiveEditor();
    // A new chip has no colours of its own to bring back, so it gets the next suggestion.
    if (reopened.empty() || !editor) {
        SetSuggestedColour();
        return;
    }
    const Color colour = editor->chipColour;
    const HSV hsv = ColorUtility::RGBToHSV(colour);
    // Set without notifying: a notification after the first slider would mix the new hue with the
    // old saturation and value, and write that colour to the editor.
    if (hueSlider) hueSlider->SetValueWithoutNotify(hsv.h);
    if (saturationSlider) saturationSlider->SetValueWithoutNotify(hsv.s);
    if (valueSlider) valueSlider->SetValueWithoutNotify(hsv.v);
    UpdateColour({colour.r, colour.g, colour.b, 1});
}

void CreateMenu::FinishCreation() {
    // Done is not offered for such a name; nothing else may give it to a chip either.
    const std::optional<std::string> problem = NameRule::ChipNameProblem(pendingName_);
    LOG_FAIL_IF(problem, "The chip cannot be named \"" + pendingName_ + "\": " + problem.value_or(""));
    LOG_FAIL_IF(!workbench, "CreateMenu: no workbench to finish the chip");
    workbench->FinishChip(pendingName_);
}

void CreateMenu::Rename(const std::string& name) {
    LOG_FAIL_IF(!menuHolder || !chipNameField, "CreateMenu: the menu is not set");
    menuHolder->SetActive(true);
    chipNameField->SetText(name);
    ChipNameFieldChanged(name);
    chipNameField->ActivateInputField();
}

void CreateMenu::Cancel() {
    const ChipEditor* editor = ActiveEditor();
    // The editor still has its earlier name, because typing only changes pendingName_. Without an
    // editor the field is emptied.
    const std::string previous = editor ? editor->chipName : std::string();
    if (chipNameField) chipNameField->SetText(previous);
    ChipNameFieldChanged(previous);
}

void CreateMenu::ChipNameFieldChanged(const std::string& value) {
    const std::string upper = ToUpperAscii(value);
    // Typing " nand" leaves " NAND" in the field and "NAND" in pendingName_; the rule is applied
    // to the trimmed name.
    pendingName_ = NameRule::Trimmed(upper);
    const std::optional<Sentence> problem = NameRule::ChipNameRefusal(pendingName_);
    if (doneButton) doneButton->interactable = !problem;
    // An empty name shows no reason even when it is refused, so the menu does not open with a
    // complaint before anything is typed.
    if (problemLabel)
        ShowTranslated(*problemLabel, problem && !pendingName_.empty() ? std::vector<Sentence>{*problem} : std::vector<Sentence>{});
    // The field gets the untrimmed text: trimming it here would swallow the space typed between
    // two words before the second word begins.
    if (chipNameField) chipNameField->SetText(upper);
}

bool CreateMenu::IsValidChipName(const std::string& chipName) { return !NameRule::ChipNameProblem(chipName); }

// The value passed in is ignored, since a colour needs all three sliders and the handler is not
// told which one moved.
void CreateMenu::ColourSliderChanged(float) {
    if (!hueSlider || !saturationSlider || !valueSlider) return;
    UpdateColour(ColorUtility::HSVToRGB(hueSlider->value(), saturationSlider->value(), valueSlider->value()));
}

void CreateMenu::SetSuggestedColour() {
    LOG_FAIL_IF(suggestedColours.empty(), "CreateMenu: there are no suggested colours");
    // The index is a public field, so it is brought into range before it is used.
    suggestedColourIndex = std::clamp(suggestedColourIndex, 0, static_cast<int>(suggestedColours.size()) - 1);
    const Color colour = suggestedColours[static_cast<size_t>(suggestedColourIndex)];
    // Moves on for the next call and wraps at the end: with three colours the index runs 0, 1, 2,
    // 0.
    suggestedColourIndex = (suggestedColourIndex + 1) % static_cast<int>(suggestedColours.size());
    const HSV hsv = ColorUtility::RGBToHSV(colour);
    if (hueSlider) hueSlider->SetValueWithoutNotify(hsv.h);
    if (saturationSlider) saturationSlider->SetValueWithoutNotify(hsv.s);
    if (valueSlider) valueSlider->SetValueWithoutNotify(hsv.v);
    UpdateColour({colour.r, colour.g, colour.b, 1});
}

void CreateMenu::UpdateColour(Color chipCol) {
    // Weighted by how bright each channel looks; the weights add up to 1, so white gives 1. At a
    // threshold of 0.5, pure green (0.715) gets black text and pure blue (0.072) gets white.
    const float luminance = 0.213f * chipCol.r + 0.715f * chipCol.g + 0.072f * chipCol.b;
    const Color textCol = luminance > textColThreshold ? Color::Black() : Color::White();
    if (chipNameField) {
        chipNameField->backgroundColor = chipCol;
        chipNameField->textColor = textCol;
    }
    if (ChipEditor* editor = ActiveEditor()) {
        editor->chipColour = chipCol;
        editor->chipNameColour = textCol;
    }
}

}  // namespace chipsmith
