#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/events/Event.h"

namespace chipsmith {

enum class LogLevel { Info, Warning, Error };

struct Sentence;

// The process-wide log. Every line goes to every subscriber, in subscription order.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);
    // A line that a window may show translated: onSentence gets the sentence, then onMessage
    // its line in English, as for any other line.
    static void Error(const Sentence& message);
    static void Write(LogLevel level, const Sentence& message);

    static Event<LogLevel, const std::string&>& onMessage();
    static Event<LogLevel, const Sentence&>& onSentence();
    // Echo lines to stderr (the app and the CLI turn it on; tests keep it off).
    static void SetEchoToStderr(bool echo);
};

// Logs and returns from the calling function when `cond` holds: "stop at that point, log the
// error, keep what was done".
#define LOG_FAIL_IF(cond, message)                 \
    do {                                           \
        if (cond) {                                \
            ::chipsmith::Log::Error(message);      \
            return;                                \
        }                                          \
    } while (0)

#define LOG_FAIL_IF_V(cond, message, value)        \
    do {                                           \
        if (cond) {                                \
            ::chipsmith::Log::Error(message);      \
            return value;                          \
        }                                          \
    } while (0)

}  // namespace chipsmith
