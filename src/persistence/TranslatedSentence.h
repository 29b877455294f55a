#pragma once

#include <string>
#include <string_view>

namespace chipsmith {

// The translation of `key` from the translation component on the scene object "Translation",
// or `fallback` when there is none or it has no text for the key; with `argument` in place of
// the first "{0}".
std::string TranslatedSentence(std::string_view key, std::string_view fallback, std::string_view argument = {});

}  // namespace chipsmith
