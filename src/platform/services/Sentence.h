#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace chipsmith {

// One sentence of an interface text: its translation key, the text shown when the language has
// none (English), and what goes in place of its placeholders {0}, {1}, ...: first the arguments,
// shown as they are (names, numbers), then the clauses, which are translated in their turn (the
// reason inside a refusal). A sentence without a key (a list of names) is shown as it is.
struct Sentence {
    std::string key;
    std::string fallback;
    std::vector<std::string> arguments;
    std::vector<Sentence> clauses = {};

    // The sentence in the words `lookup` gives for a key (the empty string: none, the fallback
    // is used), its placeholders filled.
    std::string Render(const std::function<std::string(std::string_view key)>& lookup) const;
    // The sentence in its fallback words, as the log and the command line show it.
    std::string Plain() const;
};

// `text` with arguments[i] in place of every "{i}".
std::string FillPlaceholders(std::string text, const std::vector<std::string>& arguments);

}  // namespace chipsmith
