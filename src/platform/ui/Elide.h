#pragma once

#include <string>

namespace chipsmith {

class TextMetrics;

// `text` as it fits in `width` at that font: whole when it fits, else as many of its leading
// characters as fit with "…" after them (only "…" when none does).
std::string ElideToWidth(const TextMetrics& metrics, const std::string& text, float fontSize, bool bold, float width);

}  // namespace chipsmith
