/*
 * Loads the key and text table of the selected language and hands it to the texts that follow this
 * component. Waking takes over from an earlier instance, restores the stored choice, lists the
 * language files and reads the chosen one. Changing the language steps through that list, saves
 * the choice, reloads the table and then raises the event on which followers look their keys up
 * again. A static pointer shared by all instances says which one is in force.
 */
#include "editor/localisation/Localisation.h"

#include <algorithm>

#include "editor/localisation/Text.h"
#include "editor/localisation/TooltipText.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

// With a single "=", what follows is taken as it is, so "Key=-5" gives "-5". With more, the text
// lies between the "=-" marks: in "Key=-a=b=-" the first mark is at 3, the text starts at 5, the
// next mark is at 8, and the result is "a=b".
bool Localisation::ParseLine(std::string_view line, Translation& entry) {
    const size_t firstEquals = line.find('=');
    // Without "=", firstEquals is npos and substr takes the whole line as the key; an empty line
    // thus becomes an entry with an empty key.
    entry.id = std::string(line.substr(0, firstEquals));
    entry.text.clear();
    if (firstEquals == std::string_view::npos) return true;
    if (line.find('=', firstEquals + 1) == std::string_view::npos) {
        entry.text = std::string(line.substr(firstEquals + 1));
        return true;
    }
    const size_t open = line.find("=-");
    if (open == std::string_view::npos) return false;
    const size_t start = open + 2;
    const size_t close = line.find("=-", start);
    entry.text = std::string(line.substr(start, close == std::string_view::npos ? close : close - start));
    return true;
}

void Localisation::Awake() {
    engine().scene.DontDestroyOnLoad(&node());
    ReplaceEarlierInstances();
    directoryPath = TranslationFiles::Folder();

    const std::string stored = engine().settings().GetString(settingsKey);
    // The stored name becomes part of a path: like a project name, it must name one entry of
    // its folder.
    if (!stored.empty() && SaveSystem::IsSafeProjectName(stored)) selectedLanguage = stored;
    else if (!stored.empty()) Log::Error("Ignored the stored language \"" + stored + "\": not a language name");

    LOG_FAIL_IF(!FileSystem::IsDirectory(directoryPath), "Translation folder not found: " + directoryPath);
    for (const std::filesystem::path& file : FileSystem::ListFiles(directoryPath, "*.txt")) {
        info.push_back(file);
        availableLanguages.push_back(file.stem().string());
    }

    if (LoadEntries()) ShowLanguage();
}

// The old table is cleared before the file is read, so after a failure it is empty or holds the
// entries before the broken line. Lookups then return the empty string and the texts fall back to
// their own wording.
bool Localisation::LoadEntries() {
    translations.clear();
    const std::string path = directoryPath + selectedLanguage + SaveSystem::fileExtension;
    const auto lines = TranslationFiles::ReadLines(path);
    if (!lines) return false;
    for (size_t i = 0; i < lines->size(); ++i) {
        Translation entry;
        LOG_FAIL_IF_V(!ParseLine((*lines)[i], entry),
                      path + ", line " + std::to_string(i + 1) + ": a text holding \"=\" must be written key=-text",
                      false);
        translations.push_back(std::move(entry));
    }
    Log::Info("Texts in " + selectedLanguage + " from " + path);
    return true;
}

void Localisation::ReplaceEarlierInstances() {
    Localisation* other = inForce_;
    inForce_ = this;
    // One of another engine's scenes is left to it.
    if (!other || other == this || &other->engine() != &engine()) return;
    // Until the end of the frame it is still there: it answers to the name no longer, and what
    // followed it follows this one.
    other->node().name = "Translation (replaced)";
    // inForce_ already names this component here, so a handler that asks InForce() gets the
    // successor.
    other->onReplaced.Invoke(*this);
    Destroy(&other->node());
}

void Localisation::OnDestroy() {
    // A replaced instance is destroyed after its successor has taken the pointer, so it must not
    // clear a pointer that is no longer its own.
    if (inForce_ == this) inForce_ = nullptr;
}

void Localisation::ChangeLanguage() {
    const auto it = std::find(availableLanguages.begin(), availableLanguages.end(), selectedLanguage);
    const size_t count = availableLanguages.size();
    Log::Info("Languages: " + std::to_string(count));
    LOG_FAIL_IF(count == 0, "No languages to choose from in " + directoryPath);

    // Steps on and wraps round: with 3 languages, index 2 gives (2 + 1) % 3 = 0. A selected
    // language that isn't in the list starts again at 0.
    const size_t next = it == availableLanguages.end() ? 0 : (size_t(it - availableLanguages.begin()) + 1) % count;
    selectedLanguage = availableLanguages[next];
    engine().settings().SetString(settingsKey, selectedLanguage);
    engine().settings().Save();
    // The table must be reloaded before the event is raised, because followers read it inside
    // their handlers. The event is raised even when loading fails, which returns them to their own
    // wording.
    LoadEntries();
    ShowLanguage();
    onLanguageChanged.Invoke();
}

void Localisation::ShowLanguage() {
    if (Button* button = langButton.get()) button->text = selectedLanguage;
}

void Localisation::ApplyTexts(Node& root) {
    root.ForEachInTree([this](Node& n) {
        if (Text* key = n.GetComponent<Text>()) key->Follow(*this);
        if (TooltipText* tip = n.GetComponent<TooltipText>()) tip->Follow(*this);
    });
}

}  // namespace chipsmith
