#pragma once

#include "platform/services/TextMetrics.h"

namespace chipsmith {

// A monospaced stand-in for a font: each character is 0.6 font sizes wide and each line 1.2
// font sizes tall, bold or not. Width is that of the longest line ('\n' separates lines).
class HeadlessTextMetrics final : public TextMetrics {
public:
    static constexpr float kCharWidth = 0.6f;
    static constexpr float kLineHeight = 1.2f;

    Vec2 Measure(const std::string& plainText, float fontSize, bool bold = false) const override;
};

}  // namespace chipsmith
