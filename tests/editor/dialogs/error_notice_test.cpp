/*
 * Checks the box that shows the user what went wrong, in the language chosen. The fixture writes
 * two tiny language files to a temporary folder, points the data path there and builds a
 * translation component and a notice. The test logs errors while a Capture is alive, hands them to
 * the notice and then switches languages, which must rewrite the text already on show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/dialogs/ErrorNotice.h"
#include "editor/localisation/Localisation.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"
#include "support/TempDataFolder.h"

namespace chipsmith {
namespace {

// A notice with its box, over a translation component of two small languages.
class ErrorNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto folder = data.root / "StreamingAssets" / "Localization";
        std::filesystem::create_directories(folder);
        // English has no entry for Notice_More, so its counting line has to come from the text
        // built into the notice. The French file does have one.
        ASSERT_TRUE(FileSystem::WriteAllText(folder / "English.txt", "Failed=Could not open {0}\nMissing=it lacks {0}\n"));
        ASSERT_TRUE(FileSystem::WriteAllText(folder / "French.txt", "Failed=Impossible d'ouvrir {0}\nMissing=il manque {0}\n"
                                                                   "Notice_More=... et {0} de plus dans le journal\n"));
        // The data path is shared by the whole process. It is remembered here and put back in
        // TearDown, so later tests don't look into this temporary folder.
        previousData_ = AppPaths::DataPath();
        AppPaths::SetDataPath(data.root);
        Node* translationNode = platform.engine.scene.CreateRoot("Translation");
        translation = translationNode->AddComponent<Localisation>();

        Node* root = platform.engine.scene.CreateRoot("Notice");
        // Kept inactive until the box, label and button are assigned, so the notice wakes with its
        // parts in place.
        root->SetActive(false);
        notice = root->AddComponent<ErrorNotice>();
        notice->messageHolder = root->AddChild("Box");
        notice->messageLabel = notice->messageHolder->AddComponent<Label>();
        notice->dismissButton = notice->messageHolder->AddChild("OK")->AddComponent<Button>();
        root->SetActive(true);
        platform.Frame();
    }
    void TearDown() override { AppPaths::SetDataPath(previousData_); }

    const std::string& Shown() const { return notice->messageLabel->text; }

    HeadlessPlatform platform;
    TempDataFolder data;
    Localisation* translation = nullptr;
    ErrorNotice* notice = nullptr;

private:
    std::filesystem::path previousData_;
};

// Errors logged as sentences are shown translated, and again after a switch; plain lines as they
// were logged; other levels not at all. Past six causes, the rest are counted.
TEST_F(ErrorNoticeTest, ShowsTheCapturedErrorsInTheChosenLanguageAndCountsThoseBeyondSix) {
    {
        // Collects the errors logged during this block. The text is checked after the block ends,
        // so the notice must not depend on the capture any longer.
        ErrorNotice::Capture errors;
        Log::Error(Sentence{"Missing", "it lacks {0}", {"MUX"}});
        Log::Warning("a warning is no cause");
        Log::Error("a line of its own");
        for (int i = 0; i < 6; ++i) Log::Error("more " + std::to_string(i));
        // One sentence, one plain line and six numbered ones make 8; the warning is not among
        // them.
        EXPECT_EQ(errors.Errors().size(), 8u);
        errors.Report(notice, {"Failed", "Could not open {0}", {"ALU"}});
    }
    ASSERT_TRUE(notice->IsShown());
    // The first line is the message itself. Six of the eight causes follow, so "more 4" and "more
    // 5" are the 2 that are only counted.
    const std::string english = "Could not open ALU\nit lacks MUX\na line of its own\nmore 0\nmore 1\nmore 2\nmore 3\n"
                                "... and 2 more in the log";
    EXPECT_EQ(Shown(), english);

    // With two languages, one call switches to French and the next one back to English.
    translation->ChangeLanguage();
    ASSERT_EQ(translation->selectedLanguage, "French");
    EXPECT_EQ(Shown(), "Impossible d'ouvrir ALU\nil manque MUX\na line of its own\nmore 0\nmore 1\nmore 2\nmore 3\n"
                       "... et 2 de plus dans le journal");

    // A second message goes below the first, after a blank line.
    notice->Show({"Failed", "Could not open {0}", {"CPU"}}, {});
    // Only the end is compared, since the part before it was checked above.
    EXPECT_EQ(Shown().substr(Shown().size() - std::string("\n\nImpossible d'ouvrir CPU").size()),
              "\n\nImpossible d'ouvrir CPU");
    translation->ChangeLanguage();
    // Both messages must be back in English, the old one with its count and the new one below it.
    EXPECT_EQ(Shown(), english + "\n\nCould not open CPU");

    notice->Dismiss();
    EXPECT_FALSE(notice->IsShown());
}

}  // namespace
}  // namespace chipsmith
