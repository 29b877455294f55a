/*
 * Turns each message into one string, optionally echoes it to stderr with a level prefix, then
 * raises the event for subscribers. The echo comes first, so it is written before any subscriber
 * runs.
 */
#include "platform/services/Log.h"

#include <iostream>

namespace chipsmith {

namespace {
bool echo = false;
}

Event<LogLevel, const std::string&>& Log::onMessage() {
    // Built on first use, so logging during static initialisation finds it ready.
    static Event<LogLevel, const std::string&> event;
    return event;
}

void Log::SetEchoToStderr(bool e) { echo = e; }

void Log::Write(LogLevel level, std::string_view message) {
    std::string line(message);
    if (echo) {
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        std::cerr << prefix << line << '\n';
    }
    onMessage().Invoke(level, line);
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

}  // namespace chipsmith
