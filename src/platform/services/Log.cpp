/*
 * Passes each log line to stderr, when echo is on, and then to the onMessage subscribers. A
 * Sentence goes to the onSentence subscribers first and then takes the plain path as its English
 * text, so a listener on both events hears it twice.
 */
#include "platform/services/Log.h"

#include <iostream>

#include "platform/services/Sentence.h"

namespace chipsmith {

namespace {
bool echo = false;
}

// A static inside the function is built on first use, so code running during static initialisation
// can already subscribe or log.
Event<LogLevel, const std::string&>& Log::onMessage() {
    static Event<LogLevel, const std::string&> event;
    return event;
}

Event<LogLevel, const Sentence&>& Log::onSentence() {
    static Event<LogLevel, const Sentence&> event;
    return event;
}

void Log::SetEchoToStderr(bool e) { echo = e; }

void Log::Write(LogLevel level, std::string_view message) {
    std::string line(message);
    if (echo) {
        // The prefix is for stderr only; subscribers get the level separately.
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::cerr << prefix << line << '\n';
    }
    onMessage().Invoke(level, line);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }
void Log::Error(const Sentence& message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, const Sentence& message) {
    onSentence().Invoke(level, message);
    Write(level, message.Plain());
}

}  // namespace chipsmith
