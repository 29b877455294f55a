/*
 * Keeps a list of failure messages and shows them together in one box. Show and Dismiss change the
 * list, and Refresh rebuilds the text and the panel's visibility from it. Capture gathers the
 * errors logged during an operation and passes them to Show through Report.
 */
#include "editor/dialogs/ErrorNotice.h"

#include <utility>

#include "editor/localisation/TranslatedSentence.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

void ErrorNotice::Start() {
    LOG_FAIL_IF(!messageHolder || !messageLabel || !dismissButton, "ErrorNotice: the message box is not set up");
    dismissButton->onClick.Add(this, [this] { Dismiss(); });
    // Hides the panel when there are no messages, and shows any that were added before Start.
    Refresh();
}

void ErrorNotice::Show(const Sentence& heading, const std::vector<Sentence>& causes) {
    Message message{heading, {}};
    // With nine causes, six are copied and the line after them counts the other 3.
    const size_t shown = causes.size() > maxShownCauses ? maxShownCauses : causes.size();
    message.causes.assign(causes.begin(), causes.begin() + static_cast<std::ptrdiff_t>(shown));
    if (causes.size() > shown)
        message.causes.push_back({"Notice_More", "... and {0} more in the log", {std::to_string(causes.size() - shown)}});
    messages.push_back(std::move(message));
    Refresh();
}

void ErrorNotice::Dismiss() {
    messages.clear();
    Refresh();
}

bool ErrorNotice::IsShown() const { return messageHolder && messageHolder->ActiveSelf(); }

void ErrorNotice::Refresh() {
    if (messageLabel) {
        std::vector<Sentence> lines;
        for (const Message& message : messages) {
            if (!lines.empty()) lines.push_back({"", "", {}});  // a blank line between messages
            lines.push_back(message.heading);
            lines.insert(lines.end(), message.causes.begin(), message.causes.end());
        }
        ShowTranslated(*messageLabel, std::move(lines));
    }
    if (messageHolder) messageHolder->SetActive(!messages.empty());
}

ErrorNotice::Capture::Capture() {
    // An error logged as a sentence is expected here first and then as a plain line in onMessage.
    // The flag set here makes that line be skipped, so the error is listed once, in its
    // translatable form.
    sentenceSubscription_ = Log::onSentence().Add([this](LogLevel level, const Sentence& sentence) {
        if (level != LogLevel::Error) return;
        errors_.push_back(sentence);
        lineOfSentence_ = true;
    });
    subscription_ = Log::onMessage().Add([this](LogLevel level, const std::string& line) {
        // The level is tested first, so a line that is not an error leaves the flag set for the
        // line it belongs to.
        if (level != LogLevel::Error || std::exchange(lineOfSentence_, false)) return;
        errors_.push_back({"", line, {}});
    });
}

// Both callbacks hold this object's address, so they must be removed before it goes.
ErrorNotice::Capture::~Capture() {
    Log::onMessage().Remove(subscription_);
    Log::onSentence().Remove(sentenceSubscription_);
}

}  // namespace chipsmith
