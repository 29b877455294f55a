#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chipsmith {

// One entry of a translation file: a key and its text.
struct Translation {
    std::string id;
    std::string text;

    bool operator==(const Translation&) const = default;
};

// What the translation loaders share: where the files are, how a file splits into lines, and
// the lookup.
class TranslationFiles {
public:
    // The shipped data folder + "/StreamingAssets/Localization/"; it ends with a separator so
    // that a language's file is this + name + ".txt".
    static std::string Folder();
    // A line ends at a line feed, a carriage return or both; a line end at the very end starts
    // no further line; a leading byte-order mark is skipped.
    static std::vector<std::string> SplitLines(std::string_view text);
    static std::optional<std::vector<std::string>> ReadLines(const std::string& path);
    // The text of the first entry with exactly this key, or the empty string.
    static const std::string& Find(const std::vector<Translation>& translations, std::string_view id);
};

}  // namespace chipsmith
