/*
 * Puts up the dialog and turns the button pressed into one of three events; what each answer does
 * is left to the listeners. Start must have wired the buttons before an answer can arrive.
 */
#include "editor/dialogs/EditQuestion.h"

#include <string>

#include "editor/localisation/TranslatedSentence.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void EditQuestion::Start() {
    LOG_FAIL_IF(!dialog || !finishButton || !keepButton || !discardButton || !cancelButton,
                "EditQuestion: the dialog is not set up");
    // Hides before raising, so that a listener may call Ask again without its dialog being closed
    // afterwards. Each button's handler holds its own copy of this local lambda.
    const auto answer = [this](Event<>& event) {
        Hide();
        event.Invoke();
    };
    finishButton->onClick.Add(this, [this, answer] { answer(onFinish); });
    keepButton->onClick.Add(this, [this, answer] { answer(onKeep); });
    discardButton->onClick.Add(this, [this, answer] { answer(onDiscard); });
    cancelButton->onClick.Add(this, [this] { Hide(); });
}

void EditQuestion::Ask(bool keptWaiting) {
    LOG_FAIL_IF(!dialog, "EditQuestion: no dialog to ask with");
    std::vector<Sentence> lines{{"Edit_Question", question, {}}};
    if (keptWaiting) lines.push_back({"Edit_Kept_Note", keptNote, {}});
    if (text) ShowTranslated(*text, std::move(lines));
    dialog->SetActive(true);
}

bool EditQuestion::IsAsking() const { return dialog && dialog->ActiveSelf(); }

void EditQuestion::Hide() {
    if (dialog) dialog->SetActive(false);
}

}  // namespace chipsmith
