/*
 * Failure messages are queued as strings and joined into one label, whose panel is shown while the
 * queue has entries. The static Report reaches the current notice through the pointer set in
 * Awake, and Capture gathers the error lines to pass to it. Show and Dismiss change the queue
 * first and then call Refresh, which rebuilds the text from the whole queue.
 */
#include "ui/ErrorNotice.h"

#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

ErrorNotice* ErrorNotice::instance = nullptr;

void ErrorNotice::Awake() { instance = this; }

void ErrorNotice::Start() {
    LOG_FAIL_IF(!messageHolder || !messageLabel || !dismissButton, "ErrorNotice: the message box is not set up");
    dismissButton->onClick.Add(this, [this] { Dismiss(); });
    // Show may already have run by now, so the panel follows the queue instead of simply being
    // hidden.
    Refresh();
}

void ErrorNotice::OnDestroy() {
    // A newer notice may have taken the pointer in its own Awake; clearing it then would cut that
    // one off.
    if (instance == this) instance = nullptr;
}

void ErrorNotice::RemapReferences(const CloneMap& map) {
    messageHolder = map.Map(messageHolder);
    messageLabel = map.Map(messageLabel);
    dismissButton = map.Map(dismissButton);
}

void ErrorNotice::Show(const std::string& heading, const std::vector<std::string>& causes) {
    std::string message = heading;
    const size_t shown = causes.size() > maxShownCauses ? maxShownCauses : causes.size();
    for (size_t i = 0; i < shown; ++i) message += "\n" + causes[i];
    // With 8 causes, 6 are listed and this line counts the other 2.
    if (causes.size() > shown) message += "\n... and " + std::to_string(causes.size() - shown) + " more in the log";
    messages.push_back(std::move(message));
    Refresh();
}

void ErrorNotice::Dismiss() {
    messages.clear();
    Refresh();
}

bool ErrorNotice::IsShown() const { return messageHolder && messageHolder->ActiveSelf(); }

void ErrorNotice::Report(const std::string& heading, const std::vector<std::string>& causes) {
    if (instance) instance->Show(heading, causes);
}

void ErrorNotice::Refresh() {
    if (messageLabel) {
        std::string text;
        for (const std::string& message : messages) text += (text.empty() ? "" : "\n\n") + message;
        messageLabel->text = text;
    }
    if (messageHolder) messageHolder->SetActive(!messages.empty());
}

ErrorNotice::Capture::Capture() {
    // The callback holds this object's address, so the destructor has to remove the subscription.
    subscription_ = Log::onMessage().Add([this](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors_.push_back(line);
    });
}

ErrorNotice::Capture::~Capture() { Log::onMessage().Remove(subscription_); }

}  // namespace chipsmith
