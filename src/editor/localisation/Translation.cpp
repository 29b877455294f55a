/*
 * Finds, reads and searches translation files. A file's text is split into lines for the loader to
 * parse, and the resulting entries are searched in file order.
 */
#include "editor/localisation/Translation.h"

#include "platform/services/FileSystem.h"

namespace chipsmith {

std::string TranslationFiles::Folder() { return AppPaths::DataPath().string() + "/StreamingAssets/Localization/"; }

// "a\r\nb\n" gives "a" and "b", while "a\n\nb" keeps the empty line between, so positions in the
// result match line numbers in the file.
std::vector<std::string> TranslationFiles::SplitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

std::optional<std::vector<std::string>> TranslationFiles::ReadLines(const std::string& path) {
    const std::optional<std::string> text = FileSystem::ReadAllText(path);
    if (!text) return std::nullopt;
    return SplitLines(*text);
}

const std::string& TranslationFiles::Find(const std::vector<Translation>& translations, std::string_view id) {
    // Static, so the returned reference outlives the call. A found text is a reference into the
    // vector and lasts only until that changes.
    static const std::string none;
    for (const Translation& t : translations)
        if (t.id == id) return t.text;
    return none;
}

}  // namespace chipsmith
