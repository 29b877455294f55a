/*
 * Loads the real language files through the same component the application uses and compares every
 * language with English. A key must occur once in each language, have a text, and carry the same
 * placeholders as in English. The data path is switched for the length of each test and then put
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/localisation/Localisation.h"
#include "editor/localisation/Translation.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/FileSystem.h"

namespace chipsmith {
namespace {

// The placeholders {0}, {1}, ... of a text, in order, repeats included.
std::vector<std::string> Placeholders(const std::string& text) {
    std::vector<std::string> out;
    // The search goes on one character after each '{', and a '{' with no '}' behind it is skipped.
    // "Delete {0}?" gives just "{0}".
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close != std::string::npos) out.push_back(text.substr(open, close - open + 1));
    }
    return out;
}

// The translation files the application ships, as the loader reads them.
class ShippedTranslations : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    LogCapture errors{LogLevel::Error};

    void SetUp() override {
        previous_ = AppPaths::DataPath();
        // Must name the folder that contains StreamingAssets/Localization, since the component
        // looks for its files there.
        AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
    }
    void TearDown() override { AppPaths::SetDataPath(previous_); }

    Localisation* Load(const std::string& language) {
        Node* node = platform.engine.scene.CreateRoot("Translation");
        node->SetActive(false);
        auto* l = node->AddComponent<Localisation>();
        l->selectedLanguage = language;
        node->SetActive(true);
        return l;
    }

private:
    std::filesystem::path previous_;
};

TEST_F(ShippedTranslations, EnglishFrenchAndGermanAreShipped) {
    const Localisation* l = Load("English");
    for (const char* language : {"English", "French", "German"})
        EXPECT_NE(std::find(l->availableLanguages.begin(), l->availableLanguages.end(), language), l->availableLanguages.end())
            << language;
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(ShippedTranslations, EveryLanguageTranslatesEveryKeyOnceWithTheSamePlaceholders) {
    const Localisation* english = Load("English");
    ASSERT_FALSE(english->translations.empty());
    // Guards the comparisons below: if Placeholders found nothing at all, every pair of texts
    // would seem to match.
    ASSERT_EQ(Placeholders(english->GetText("Delete_Description")), (std::vector<std::string>{"{0}"}));

    for (const std::string& language : english->availableLanguages) {
        SCOPED_TRACE(language);
        // The English component is still read after this second one is created. No frame may run
        // inside the loop, because a later component takes over from an earlier one.
        const Localisation* l = Load(language);
        std::set<std::string> keys;
        for (const Translation& t : l->translations) {
            EXPECT_TRUE(keys.insert(t.id).second) << "repeated key " << t.id;
            EXPECT_FALSE(t.text.empty()) << t.id;
            // Order counts, so a translation that puts {1} before {0} fails even if it uses both.
            EXPECT_EQ(Placeholders(t.text), Placeholders(english->GetText(t.id))) << t.id;
        }
        // Equal size together with the check below makes the key sets equal: the size catches a
        // key English lacks, the loop names a key this language lacks.
        EXPECT_EQ(keys.size(), english->translations.size());
        for (const Translation& t : english->translations) EXPECT_TRUE(keys.contains(t.id)) << "missing " << t.id;
    }
    EXPECT_TRUE(errors.lines.empty());
}

}  // namespace
}  // namespace chipsmith
