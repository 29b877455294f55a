#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "editor/localisation/Text.h"

namespace chipsmith {

class Label;

// The translation of `key` from the translation in force (Localisation::InForce()), or
// `fallback` when there is none or it has no text for the key; with `argument` in place of the
// first "{0}".
std::string TranslatedSentence(std::string_view key, std::string_view fallback, std::string_view argument = {});

// Shows the sentences on the label through its `Text`, which follows the translation in force,
// so that a change of language translates them again with the same arguments.
void ShowTranslated(Label& label, std::vector<Sentence> sentences);

}  // namespace chipsmith
