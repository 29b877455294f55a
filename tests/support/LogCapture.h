#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Log.h"
#include "platform/services/Sentence.h"

namespace chipsmith {

// Records the log's lines while it lives: every line, or only those of one level; and the
// sentences of the lines logged as sentences.
class LogCapture {
public:
    LogCapture() : LogCapture(std::nullopt) {}
    explicit LogCapture(std::optional<LogLevel> only) {
        sub_ = Log::onMessage().Add([this, only](LogLevel level, const std::string& line) {
            if (!only || level == *only) lines.push_back(line);
        });
        sentenceSub_ = Log::onSentence().Add([this, only](LogLevel level, const Sentence& sentence) {
            if (!only || level == *only) sentences.push_back(sentence);
        });
    }
    ~LogCapture() {
        Log::onMessage().Remove(sub_);
        Log::onSentence().Remove(sentenceSub_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool AnyStartsWith(const std::string& prefix) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }

    std::vector<std::string> lines;
    std::vector<Sentence> sentences;

private:
    Subscription sub_;
    Subscription sentenceSub_;
};

}  // namespace chipsmith
