#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Translation.h"
#include "platform/scene/Component.h"

namespace chipsmith {

// The first, simpler translation loader: no language button and no stored choice (the
// language is `selectedLanguage` as the scene sets it), a line's text is what stands between
// its first and second "=", and it logs everything it reads. It ends with its scene.
class TestScript final : public Component {
public:
    CHIPSMITH_CLONEABLE(TestScript)

    std::vector<Translation> translations;
    std::string selectedLanguage = "English";
    std::vector<std::string> avaibleLanguages;
    std::string directoryPath;
    std::vector<std::filesystem::path> info;

    void Awake() override;

    const std::string& GetText(std::string_view id) const { return TranslationFiles::Find(translations, id); }

    // One line of a translation file; false for a line without "=".
    static bool ParseLine(std::string_view line, Translation& entry);
};

}  // namespace chipsmith
