/*
 * Turns a nested sentence into one string, depth first: the words are looked up or taken from the
 * fallback, clauses are rendered with the same lookup, and the placeholders are filled last.
 */
#include "platform/services/Sentence.h"

namespace chipsmith {

std::string Sentence::Render(const std::function<std::string(std::string_view key)>& lookup) const {
    std::string words = key.empty() ? std::string() : lookup(key);
    if (words.empty()) words = fallback;
    if (clauses.empty()) return FillPlaceholders(std::move(words), arguments);
    // Clauses are numbered on from the arguments: with two arguments, the first clause fills {2}.
    std::vector<std::string> filling = arguments;
    for (const Sentence& clause : clauses) filling.push_back(clause.Render(lookup));
    return FillPlaceholders(std::move(words), filling);
}

std::string Sentence::Plain() const {
    // A lookup that finds nothing sends the clauses to their fallbacks too.
    return Render([](std::string_view) { return std::string(); });
}

std::string FillPlaceholders(std::string text, const std::vector<std::string>& arguments) {
    // One pass, so that an argument holding "{1}" is shown as it is.
    std::string filled;
    size_t from = 0;
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string_view digits(text.data() + open + 1, close - open - 1);
        size_t index = 0;
        // At most three digits count as an index, so it stays below 1000.
        bool isIndex = !digits.empty() && digits.size() < 4;
        for (const char c : digits) {
            isIndex = isIndex && c >= '0' && c <= '9';
            index = index * 10 + static_cast<size_t>(c - '0');
        }
        filled.append(text, from, open - from);
        if (isIndex && index < arguments.size()) {
            filled += arguments[index];
            from = close + 1;
        } else {
            // Only the brace is copied and the scan resumes just behind it, so "{a{0}}" still gets
            // its inner {0} filled.
            filled += '{';
            from = open + 1;
        }
    }
    filled.append(text, from);
    return filled;
}

}  // namespace chipsmith
