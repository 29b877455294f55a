/*
 * Drives the language button with real clicks, once in the main menu and once in the workspace,
 * and checks the result in widget texts, label texts and painted pixels. The fixture swaps the
 * process-wide application name and data paths before the app starts and puts them back after it
 * has closed, so the tests that follow see their own. Each test opens a scene, captures a region,
 * clicks until French is selected, lets frames pass and compares.
 */
#include <QCoreApplication>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/scenes/MainMenuScene.h"
#include "app/scenes/WorkspaceScene.h"
#include "editor/localisation/Localisation.h"
#include "editor/menus/MainMenu.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/services/FileSystem.h"
#include "platform/ui/Controls.h"

namespace chipsmith::e2e {
namespace {

// The main menu in the real window, with the shipped translations and settings of the test's
// own, cleared first.
class LanguageInTheWindow : public AppFixture {
protected:
    void SetUp() override {
        previousName_ = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("Chipsmith E2E Language"));
        // A default QSettings opens the store of the current application name, so the name has to
        // change first. Clearing it keeps a "French" saved by an earlier test from becoming the
        // start language.
        QSettings().clear();
        previousData_ = AppPaths::PersistentDataPath();
        previousShipped_ = AppPaths::DataPath();
        AppPaths::SetPersistentDataPath(data_.path().toStdString());
        AppPaths::SetDataPath(CHIPSMITH_SHIPPED_DATA);
        AppFixture::SetUp();
    }
    void TearDown() override {
        AppFixture::TearDown();
        AppPaths::SetPersistentDataPath(previousData_);
        AppPaths::SetDataPath(previousShipped_);
        // Still under the test's own name: once the previous name is back, this would clear that
        // application's settings instead.
        QSettings().clear();
        QCoreApplication::setApplicationName(previousName_);
    }

    Scene& scene() { return platform->engine.scene; }
    // Looked up anew on each call and dereferenced unchecked, so a scene with a "Translation" node
    // must be open.
    Localisation& translation() { return *scene().Find("Translation")->GetComponent<Localisation>(); }
    // The texts of the buttons the window shows.
    std::vector<std::string> ShownButtonTexts() {
        std::vector<std::string> texts;
        // The search goes through the whole widget tree, and isVisible() is false for a button
        // inside a hidden parent too.
        for (const QPushButton* b : platform->window().findChildren<QPushButton*>())
            if (b->isVisible()) texts.push_back(b->text().toStdString());
        return texts;
    }
    // Compares whole texts, so "Quitter" does not count as "Quit".
    bool Shows(const std::string& text) {
        const auto texts = ShownButtonTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    QImage Region(const UIElement& element) {
        const Rect r = element.ScreenRect();
        return Screenshot().copy(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                                 static_cast<int>(r.height));
    }

private:
    QTemporaryDir data_;
    QString previousName_;
    std::filesystem::path previousData_;
    std::filesystem::path previousShipped_;
};

TEST_F(LanguageInTheWindow, SwitchingLanguageInTheMenuChangesWhatItShowsWithoutLeavingIt) {
    Open(BuildMainMenuScene);
    ASSERT_EQ(translation().selectedLanguage, "English");
    Ref<MainMenu> menu(scene().FindObjectOfType<MainMenu>());
    const Label& title = *scene().Find("/Main Menu/New Project/New project", true)->GetComponent<Label>();
    const QImage titleBefore = Region(title);
    ASSERT_TRUE(Shows("Quit"));
    ASSERT_TRUE(Shows("Create"));

    Button& language = *translation().langButton;
    // Each click moves on to another language. The limit of three ends the loop if French never
    // comes up, and the assertion after it then stops the test.
    for (int i = 0; i < 3 && translation().selectedLanguage != "French"; ++i)
        ClickInWindow(InWindow(language.ScreenRect().Center()));
    ASSERT_EQ(translation().selectedLanguage, "French");
    ASSERT_TRUE(WaitFrames(3));

    // The same menu, now in French: its buttons, its painted labels, the language's own name.
    EXPECT_TRUE(menu) << "the menu was built again";
    EXPECT_TRUE(Shows("Quitter"));
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "e" of "er" would join \xA9.
    EXPECT_TRUE(Shows("Cr\xC3\xA9" "er"));
    EXPECT_TRUE(Shows("French"));
    EXPECT_FALSE(Shows("Quit"));
    EXPECT_EQ(title.text, "Nouveau projet");
    // The text alone could change without a repaint; differing pixels show that the new one was
    // drawn.
    EXPECT_NE(Region(title), titleBefore);
    EXPECT_EQ(QSettings().value("selectedLanguage").toString(), QStringLiteral("French"));
}

TEST_F(LanguageInTheWindow, SwitchingLanguageInTheWorkspaceChangesItsControlsButNotTheChipNames) {
    ASSERT_TRUE(SaveSystem::SetActiveProject("Langues"));
    Open(BuildWorkspaceScene);
    const Label& clock = *scene().Find("/UI Manager/Simulation Controls/Clock", true)->GetComponent<Label>();
    const QImage clockBefore = Region(clock);
    ASSERT_TRUE(Shows("Create"));
    ASSERT_TRUE(Shows("AND"));

    Button& language = *translation().langButton;
    for (int i = 0; i < 3 && translation().selectedLanguage != "French"; ++i)
        ClickInWindow(InWindow(language.ScreenRect().Center()));
    ASSERT_EQ(translation().selectedLanguage, "French");
    ASSERT_TRUE(WaitFrames(3));

    EXPECT_TRUE(Shows("Cr\xC3\xA9" "er"));
    EXPECT_TRUE(Shows("Supprimer"));
    EXPECT_FALSE(Shows("Create"));
    // Both chip names are still on their buttons after the switch, though "Create" on the same
    // screen was translated.
    EXPECT_TRUE(Shows("AND"));
    EXPECT_TRUE(Shows("NOT"));
    EXPECT_EQ(clock.text, "Horloge");
    EXPECT_NE(Region(clock), clockBefore);
}

}  // namespace
}  // namespace chipsmith::e2e
