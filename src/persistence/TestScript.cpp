/*
 * On Awake, lists the translation files, derives the language names from their paths, then parses
 * the file of selectedLanguage into translations, which GetText searches. Entries keep file order,
 * so the first of two equal keys wins.
 */
#include "persistence/TestScript.h"

#include "persistence/SaveSystem.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"

namespace chipsmith {

// "A=b=c" gives id "A" and text "b"; "A=b" has no second "=", so the text runs to the end. Without
// any "=", entry is left untouched.
bool TestScript::ParseLine(std::string_view line, Translation& entry) {
    const size_t first = line.find('=');
    if (first == std::string_view::npos) return false;
    const size_t second = line.find('=', first + 1);
    entry.id = std::string(line.substr(0, first));
    entry.text = std::string(line.substr(first + 1, second == std::string_view::npos ? second : second - first - 1));
    return true;
}

void TestScript::Awake() {
    directoryPath = TranslationFiles::Folder();
    LOG_FAIL_IF(!FileSystem::IsDirectory(directoryPath), "Translation folder not found: " + directoryPath);

    info = FileSystem::ListFiles(directoryPath, "*.txt");
    std::string list;
    for (const std::filesystem::path& file : info) list += (list.empty() ? "" : ", ") + file.string();
    Log::Info("Translation files: " + list);
    Log::Info("Number of translation files: " + std::to_string(info.size()));
    for (const std::filesystem::path& file : info) {
        std::string name = file.string();
        // Folder and extension are cut off, so the folder path followed by "English.txt" becomes
        // "English".
        if (name.starts_with(directoryPath)) name.erase(0, directoryPath.size());
        name.resize(name.size() - SaveSystem::fileExtension.size());
        avaibleLanguages.push_back(name);
        Log::Info(file.string());
        if (const auto content = FileSystem::ReadAllText(file)) Log::Info(*content);
    }

    const std::string path = directoryPath + selectedLanguage + SaveSystem::fileExtension;
    const auto lines = TranslationFiles::ReadLines(path);
    if (!lines) return;
    for (size_t i = 0; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        Log::Info(line);
        Translation entry;
        // The first line without "=", even an empty one, ends loading; entries read before it
        // stay.
        LOG_FAIL_IF(!ParseLine(line, entry), path + ", line " + std::to_string(i + 1) + ": no \"=\" in \"" + line + "\"");
        translations.push_back(std::move(entry));
    }
}

}  // namespace chipsmith
