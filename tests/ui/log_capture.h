/*
 * Listens to the log from construction to destruction and keeps the text of Error lines in order
 * of arrival, dropping other levels.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/services/Log.h"

namespace chipsmith::testing {

// Records the log's lines while it lives.
class LogCapture {
public:
    LogCapture() {
        sub_ = Log::onMessage().Add([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error) errors.push_back(line);
        });
    }
    ~LogCapture() { Log::onMessage().Remove(sub_); }
    // The registered callback holds this object's address, so lines would go on reaching the
    // original and not a copy.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;

private:
    Subscription sub_;
};

}  // namespace chipsmith::testing
