/*
 * Mirrors the process's log into one shared string and copies that string into a full-screen label
 * each frame. Consoles and toggles share a single log subscription, kept alive by a listener
 * count, so every Listen needs its matching StopListening.
 */
#include "editor/controls/DebugConsole.h"

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Screen.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Utf8.h"

namespace chipsmith {

void DebugConsole::Prepend(std::string& log, const std::string& message) {
    log = message + "\n" + log;
    // The newest text is in front, so cutting the tail drops the oldest: 5001 characters become
    // 4000. The cut is converted to a byte offset so that it falls between characters.
    if (utf8::Length(log) > kMaxLength) log.resize(utf8::ByteOffset(log, kKeptLength));
}

void DebugConsole::Awake() {
    Label* label = node().GetComponent<Label>();
    if (!label) label = node().AddComponent<Label>();
    label->anchor = {0, 0};
    label->pivot = {0, 0};
    label->position = {kInset, kInset};
    label->align = TextAlign::Left;
    label->richText = false;  // lines are shown as logged, angle brackets and all
    label->raycastTarget = false;
    label->fontSize = 14;
    label->sortingOrder = 1000;  // over every menu
    label_ = label;
}

void DebugConsole::Listen() {
    // Only the first listener subscribes; a second subscription would log each line twice.
    if (listeners_++ == 0)
        subscription_ = Log::onMessage().Add([](LogLevel, const std::string& message) { Prepend(myLog, message); });
}

void DebugConsole::StopListening() {
    if (--listeners_ == 0) Log::onMessage().Remove(subscription_);
}

void DebugConsole::OnEnable() { Listen(); }

void DebugConsole::OnDisable() { StopListening(); }

void DebugConsole::LateUpdate() {
    Label* label = label_.get();
    if (!label) return;
    const ScreenService& screen = engine().screen();
    label->size = {static_cast<float>(screen.Width()) - kInset, static_cast<float>(screen.Height()) - kInset};
    const std::string& shown = myLog.empty() ? emptyText : myLog;
    if (label->text != shown) label->text = shown;
}

}  // namespace chipsmith
