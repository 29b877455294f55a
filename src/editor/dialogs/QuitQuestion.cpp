/*
 * Shows a two-button dialog and reports only one of its answers: Quit hides the dialog and raises
 * the event, while Stay just hides it. Start must connect the buttons before Ask shows anything
 * that can be answered.
 */
#include "editor/dialogs/QuitQuestion.h"

#include "editor/localisation/TranslatedSentence.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void QuitQuestion::Start() {
    LOG_FAIL_IF(!dialog || !quitButton || !stayButton, "QuitQuestion: the dialog is not set up");
    quitButton->onClick.Add(this, [this] {
        Hide();
        onQuitChosen.Invoke();
    });
    stayButton->onClick.Add(this, [this] { Hide(); });
}

void QuitQuestion::Ask() {
    LOG_FAIL_IF(!dialog, "QuitQuestion: no dialog to ask with");
    // The label is optional; without one the dialog still opens.
    if (text) ShowTranslated(*text, {{"Quit_Question", question, {}}});
    dialog->SetActive(true);
}

bool QuitQuestion::IsAsking() const { return dialog && dialog->ActiveSelf(); }

void QuitQuestion::Hide() {
    if (dialog) dialog->SetActive(false);
}

}  // namespace chipsmith
