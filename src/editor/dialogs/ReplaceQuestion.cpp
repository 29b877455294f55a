/*
 * Asks what to do about a chip name that is already taken. Start ties each button to one event,
 * Ask fills the label from Sentences and shows the dialog, and Answer closes it and passes the
 * choice on.
 */
#include "editor/dialogs/ReplaceQuestion.h"

#include "editor/localisation/TranslatedSentence.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void ReplaceQuestion::Start() {
    LOG_FAIL_IF(!dialog || !replaceButton || !renameButton || !cancelButton,
                "ReplaceQuestion: the dialog is not set up");
    replaceButton->onClick.Add(this, [this] { Answer(onReplace); });
    renameButton->onClick.Add(this, [this] { Answer(onRename); });
    cancelButton->onClick.Add(this, [this] { Answer(onCancel); });
}

std::vector<Sentence> ReplaceQuestion::Sentences(const std::string& chipName, const std::vector<std::string>& broken) {
    std::vector<Sentence> lines{{"Replace_Exists", "The project has a chip named {0} already.", {chipName}}};
    if (broken.empty()) {
        lines.push_back({"Replace_Ask", "Replace it?", {}});
        return lines;
    }
    std::string names;
    // The comma goes in only once a name is there, so the names AND and OR become "AND, OR".
    for (const std::string& name : broken) names += (names.empty() ? "" : ", ") + name;
    lines.push_back({"Replace_Breaks", "Replacing it, these chips would no longer load:", {}});
    lines.push_back({"", names, {}});
    lines.push_back({"Replace_Other_Name", "Choose another name.", {}});
    return lines;
}

void ReplaceQuestion::Ask(const std::string& chipName, const std::vector<std::string>& broken) {
    LOG_FAIL_IF(!dialog, "ReplaceQuestion: no dialog to ask with");
    if (text) ShowTranslated(*text, Sentences(chipName, broken));
    // Set both ways on each call because the dialog is reused: a button hidden for one chip has to
    // return for the next chip whose replacement breaks nothing.
    if (replaceButton) replaceButton->node().SetActive(broken.empty());
    dialog->SetActive(true);
}

bool ReplaceQuestion::IsAsking() const { return dialog && dialog->ActiveSelf(); }

void ReplaceQuestion::Answer(Event<>& answer) {
    if (dialog) dialog->SetActive(false);
    answer.Invoke();
}

}  // namespace chipsmith
