/*
 * Follows a translation from the bytes of a language file to the words on a control: the text is
 * split into lines, each line is parsed into a key and a text, and the component serves the
 * entries by key and puts them into controls. The fixture gives each test its own data folder and
 * points AppPaths at it, so language files and stored settings must be in place before Create,
 * which wakes the component and makes it load. ChangeLanguage then steps to another language, and
 * controls filled earlier are expected to change with it. The error capture pins how many problems
 * are logged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "editor/localisation/Localisation.h"
#include "editor/localisation/Text.h"
#include "editor/localisation/TranslatedSentence.h"
#include "persistence/PersistenceTestSupport.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Controls.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// One input line and what parsing it must give. When ok is false, id and text are not compared.
struct LineCase {
    const char* line;
    bool ok;
    const char* id;
    const char* text;
};

class LocalisationLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LocalisationLine, SplitsIntoKeyAndText) {
    Translation entry;
    ASSERT_EQ(Localisation::ParseLine(GetParam().line, entry), GetParam().ok);
    // Nothing is checked about the entry after a refusal, so callers cannot count on what it holds
    // then.
    if (!GetParam().ok) return;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(entry, (Translation{GetParam().id, GetParam().text}));
}

// The key ends at the first '='. With a single '=' the rest is the text, so "A=-xy" keeps its
// dash. With more than one, the text starts after the first "=-" and runs to the next "=-" or to
// the end: "A=-x=y" gives "x=y", "A=-x=-y" gives "x", and "A=b=-c" drops the b and gives "c".
// Several '=' without that marker, as in "A=b=c", are refused. A line with no '=' is all key.
INSTANTIATE_TEST_SUITE_P(
    Lines, LocalisationLine,
    ::testing::Values(LineCase{"Delete_Description=Delete {0}?", true, "Delete_Description", "Delete {0}?"},
                      LineCase{"A=-x=y", true, "A", "x=y"}, LineCase{"A=-xy", true, "A", "-xy"},
                      LineCase{"A=-x=-y", true, "A", "x"}, LineCase{"A=b=-c", true, "A", "c"},
                      LineCase{"A=-b=", true, "A", "b="}, LineCase{"A=", true, "A", ""},
                      LineCase{"=x", true, "", "x"}, LineCase{"Lonely key", true, "Lonely key", ""},
                      LineCase{"", true, "", ""}, LineCase{"A=b=c", false, "", ""},
                      LineCase{"A==", false, "", ""}));

// A "\r\n" pair is one line end, not two; otherwise an empty line would appear between b and c.
// Blank lines in the middle are kept, but the line end that closes the text starts no further
// line. The bytes EF BB BF, the UTF-8 byte order mark, are dropped, or they would become part of
// the first key.
TEST(TranslationFiles, LinesEndAtLineFeedsCarriageReturnsOrBoth) {
    EXPECT_EQ(TranslationFiles::SplitLines("a\nb\r\nc\rd"), (Strings{"a", "b", "c", "d"}));
    EXPECT_EQ(TranslationFiles::SplitLines("a\r\n\r\nb\n"), (Strings{"a", "", "b"}));
    EXPECT_EQ(TranslationFiles::SplitLines("\xEF\xBB\xBFkey=text"), (Strings{"key=text"}));
    EXPECT_EQ(TranslationFiles::SplitLines("\n"), (Strings{""}));
    EXPECT_TRUE(TranslationFiles::SplitLines("").empty());
}

// A shipped data folder of the test's own, a headless platform for the settings, and the
// translation component on a "Translation" node.
class LocalisationTest : public ::testing::Test {
protected:
    fs::path data;
    fs::path folder;
    HeadlessPlatform platform;
    LogCapture errors{LogLevel::Error};

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run side by side in separate folders.
        // The id can come round again, so leftovers are removed before the folder is made.
        data = fs::temp_directory_path() / ("chipsmith-l10n-" + std::to_string(getpid()) + "-" + info->name());
        folder = data / "StreamingAssets" / "Localization";
        fs::remove_all(data);
        fs::create_directories(folder);
        // The data path is shared by the whole process, so the old one is kept for TearDown to put
        // back.
        previous_ = AppPaths::DataPath();
        AppPaths::SetDataPath(data);
    }
    void TearDown() override {
        AppPaths::SetDataPath(previous_);
        fs::remove_all(data);
    }

    void Language(const std::string& name, const std::string& text) {
        WriteFile(folder / (name + ".txt"), text);
    }
    // English holds Done twice, which lets a test see which entry a lookup returns. French uses
    // "\r\n" line ends and a two-byte character, so loading it also covers the splitter and UTF-8
    // text.
    void StandardLanguages() {
        Language("English", "Delete_Description=Delete {0}?\nDone=Done\nDone=Finished\n");
        Language("French", "Delete_Description=Supprimer {0} ?\r\nDone=Termin\xC3\xA9\r\n");
    }

    // Builds the component the way a scene does: fields first, then the node comes alive.
    Localisation* Create(const std::string& scenesLanguage = "English", Button* button = nullptr) {
        Node* node = platform.engine.scene.CreateRoot("Translation");
        node->SetActive(false);
        auto* l = node->AddComponent<Localisation>();
        l->selectedLanguage = scenesLanguage;
        l->langButton = button;
        // Loading happens no later than this call: tests read the entries and the button's caption
        // straight after Create, without running a frame.
        node->SetActive(true);
        return l;
    }
    Button* CreateButton() { return platform.engine.scene.CreateRoot("Language")->AddComponent<Button>(); }

private:
    fs::path previous_;
};

TEST_F(LocalisationTest, StartsWithTheSelectedLanguageAndTheFirstEntryOfAKeyWins) {
    StandardLanguages();
    Button* button = CreateButton();
    Localisation* l = Create("English", button);

    EXPECT_EQ(l->availableLanguages, (Strings{"English", "French"}));
    EXPECT_EQ(l->info.size(), 2u);
    EXPECT_EQ(l->directoryPath, data.string() + "/StreamingAssets/Localization/");
    EXPECT_EQ(l->GetText("Delete_Description"), "Delete {0}?");
    EXPECT_EQ(l->GetText("Done"), "Done");
    // Both Done entries stay in the list, which makes three with Delete_Description; it is the
    // lookup that stops at the first. Lookups also respect case, so "done" finds nothing.
    EXPECT_EQ(l->translations.size(), 3u);
    EXPECT_EQ(l->GetText("Missing"), "");
    EXPECT_EQ(l->GetText("done"), "");
    EXPECT_EQ(button->text, "English");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(LocalisationTest, TheStoredChoiceWinsOverTheScenesLanguage) {
    StandardLanguages();
    // Stored before Create, because the component takes the choice into account while it starts.
    platform.settings.SetString("selectedLanguage", "French");
    Localisation* l = Create("English");

    EXPECT_EQ(l->selectedLanguage, "French");
    EXPECT_EQ(l->GetText("Done"), "Termin\xC3\xA9");
}

TEST_F(LocalisationTest, AStoredChoiceThatIsNotALanguageNameIsIgnored) {
    StandardLanguages();
    // Seen from the language folder, "../../secret" with ".txt" added leads to exactly this file.
    // A loader that used the stored name as it stands would find it and return "leaked" for Done.
    WriteFile(data / "secret.txt", "Done=leaked");
    platform.settings.SetString("selectedLanguage", "../../secret");
    Localisation* l = Create("English");

    EXPECT_EQ(l->selectedLanguage, "English");
    EXPECT_EQ(l->GetText("Done"), "Done");
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(LocalisationTest, ChangeLanguageCyclesStoresAndShowsTheChoice) {
    StandardLanguages();
    Button* button = CreateButton();
    Localisation* l = Create("English", button);

    l->ChangeLanguage();
    EXPECT_EQ(l->selectedLanguage, "French");
    EXPECT_EQ(platform.settings.GetString("selectedLanguage"), "French");
    EXPECT_EQ(button->text, "French");
    EXPECT_EQ(l->GetText("Done"), "Termin\xC3\xA9");  // the new language's entries, at once

    // French is the last of the two languages, so the next step wraps round to English.
    l->ChangeLanguage();
    EXPECT_EQ(l->selectedLanguage, "English");
    EXPECT_EQ(button->text, "English");
    // Two changes need at least two saves; extra saves are allowed.
    EXPECT_GE(platform.settings.SaveCount(), 2);
}

TEST_F(LocalisationTest, ALanguageNotInTheFolderChangesToTheFirst) {
    StandardLanguages();
    Localisation* l = Create("Klingon");
    EXPECT_TRUE(l->translations.empty());
    EXPECT_EQ(errors.lines.size(), 1u);  // its file is missing

    // The current language has no place in the list to step on from, so the change starts at the
    // first one.
    l->ChangeLanguage();
    EXPECT_EQ(l->selectedLanguage, "English");
}

TEST_F(LocalisationTest, AMissingFolderLeavesNoEntriesAndNoLanguages) {
    fs::remove_all(folder);
    Button* button = CreateButton();
    button->text = "as authored";
    Localisation* l = Create("English", button);

    EXPECT_TRUE(l->translations.empty());
    EXPECT_EQ(l->GetText("Delete_Description"), "");
    EXPECT_EQ(errors.lines.size(), 1u);

    // With no languages to choose from, the change only logs a second error. The selected
    // language, the button's caption and the stored settings must all stay as they were.
    l->ChangeLanguage();
    EXPECT_EQ(l->selectedLanguage, "English");
    EXPECT_EQ(button->text, "as authored");
    EXPECT_FALSE(platform.settings.HasKey("selectedLanguage"));
    EXPECT_EQ(errors.lines.size(), 2u);
}

TEST_F(LocalisationTest, ALineWithEqualsButNoMarkerEndsTheStartAtThatLine) {
    Language("English", "First=1\nBroken=a=b\nAfter=2\n");
    Button* button = CreateButton();
    Localisation* l = Create("English", button);

    // Entries read before the bad line are kept, while After, which is well formed but comes
    // later, is not read. The button also stays without a caption, since the start ends before it
    // is reached. Lines are counted from 1 in the message.
    EXPECT_EQ(l->translations, (std::vector<Translation>{{"First", "1"}}));
    EXPECT_EQ(button->text, "");
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("line 2"), std::string::npos) << errors.lines[0];
}

TEST_F(LocalisationTest, SurvivesSceneChangesAndALaterOneTakesOver) {
    StandardLanguages();
    platform.engine.scene.Register(0, [](Scene& s) { s.CreateRoot("Menu"); });
    Localisation* first = Create("English");
    Ref<Localisation> firstRef(first);

    // Loading scene 0 replaces the current scene, but the component's node must still be found
    // afterwards, and as the same object.
    platform.engine.scene.LoadSceneNow(0);
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(platform.engine.scene.Find("Translation"), &first->node());

    // This stores French. The second component is created with English, so the French text it
    // returns below can only come from the stored choice.
    first->ChangeLanguage();
    Localisation* second = Create("English");
    // After this frame the first component is gone. Only the Ref may be asked about it; the plain
    // pointer must not be used any more.
    platform.Frame();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(platform.engine.scene.Find("Translation"), &second->node());
    EXPECT_EQ(second->GetText("Done"), "Termin\xC3\xA9");
    EXPECT_EQ(platform.engine.scene.FindObjectsOfType<Localisation>(true).size(), 1u);
}

TEST_F(LocalisationTest, ApplyTextsPutsTranslationsIntoTheControlsOfTextKeys) {
    StandardLanguages();
    Localisation* l = Create("French");
    Node* root = platform.engine.scene.CreateRoot("Menu");
    // Adds a child that carries a key; the caller then puts the control to be filled on the same
    // node.
    auto keyed = [&](const char* name, const char* id) {
        Node* n = root->AddChild(name);
        n->AddComponent<Text>()->id = id;
        return n;
    };
    Label* label = keyed("Label", "Done")->AddComponent<Label>();
    Button* button = keyed("Button", "Done")->AddComponent<Button>();
    Toggle* toggle = keyed("Toggle", "Done")->AddComponent<Toggle>();
    TextField* field = keyed("Field", "Done")->AddComponent<TextField>();
    Label* untranslated = keyed("Other", "No_Such_Key")->AddComponent<Label>();
    untranslated->text = "kept";

    l->ApplyTexts(*root);
    // For a text field it is the placeholder that receives the translation, so that is the member
    // compared here. A key without a translation leaves the control's text alone.
    for (const std::string* text : {&label->text, &button->text, &toggle->text, &field->placeholder})
        EXPECT_EQ(*text, "Termin\xC3\xA9");
    EXPECT_EQ(untranslated->text, "kept");
}

TEST_F(LocalisationTest, FollowingTextsChangeWithTheLanguageAndSentencesKeepTheirArguments) {
    Language("English", "Done=Done\nUsed=Used by {0} and {1}, {0} first\n");
    Language("French", "Done=Termin\xC3\xA9\nUsed=Utilis\xC3\xA9 par {0} et {1}, {0} d'abord\n");
    Localisation* l = Create("English");
    Node* root = platform.engine.scene.CreateRoot("Menu");
    auto control = [&](const char* name, const char* id, const char* authored) {
        Node* n = root->AddChild(name);
        auto* label = n->AddComponent<Label>();
        label->text = authored;
        if (id) n->AddComponent<Text>()->id = id;
        return label;
    };
    Label* keyed = control("Keyed", "Done", "as authored");
    Label* missing = control("Missing", "No_Such_Key", "kept");
    Label* name = control("Chip Name", nullptr, "Done");  // a chip that happens to be called Done
    Label* sentence = control("Sentence", nullptr, "");
    l->ApplyTexts(*root);
    // Used has {0} twice, and both places take ADDER. The second sentence goes on a line of its
    // own and shows the same words in both languages.
    ShowTranslated(*sentence, {{"Used", "unused fallback", {"ADDER", "ALU"}}, {"", "XOR, NOT", {}}});
    // The copy is made after ApplyTexts and is not passed to it, yet its label must follow later
    // changes too. Keyed was added first, so it is Child(0) in the copy.
    Node* copy = Instantiate(*root);
    Label* copiedKeyed = copy->Child(0)->GetComponent<Label>();

    const auto expectShown = [&](const std::string& done, const std::string& used) {
        EXPECT_EQ(keyed->text, done);
        EXPECT_EQ(copiedKeyed->text, done);
        EXPECT_EQ(sentence->text, used + "\nXOR, NOT");
        EXPECT_EQ(missing->text, "kept");
        EXPECT_EQ(name->text, "Done");
    };
    expectShown("Done", "Used by ADDER and ALU, ADDER first");
    l->ChangeLanguage();
    expectShown("Termin\xC3\xA9", "Utilis\xC3\xA9 par ADDER et ALU, ADDER d'abord");
    l->ChangeLanguage();
    expectShown("Done", "Used by ADDER and ALU, ADDER first");

    // A text that is gone no longer follows; the change reaches the others.
    Destroy(&keyed->node());
    // The frame lets the destruction take effect, so the next change must cope with a text that
    // was being followed and no longer exists.
    platform.Frame();
    l->ChangeLanguage();
    EXPECT_EQ(copiedKeyed->text, "Termin\xC3\xA9");
    // Cleared, it stays clear: the sentences it showed do not come back.
    ShowTranslated(*sentence, {});
    // If the old sentences were still remembered, this change would write them back into the
    // label.
    l->ChangeLanguage();
    EXPECT_EQ(sentence->text, "");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(LocalisationTest, ASentenceWithoutATranslationShowsItsFallbackWithItsArguments) {
    Language("English", "Done=Done\n");
    Create("English");
    Label* label = platform.engine.scene.CreateRoot("Dialog")->AddComponent<Label>();
    // The language lacks this key, so the fallback is filled instead: {0} becomes "{1} LATCH" and
    // {1} becomes ALU. There is no third argument, so {2} stays in the text as written.
    ShowTranslated(*label, {{"Delete_Description", "Delete {0} from {1}? {2}", {"{1} LATCH", "ALU"}}});
    EXPECT_EQ(label->text, "Delete {1} LATCH from ALU? {2}");  // arguments are never read for placeholders
}

// A reason inside a refusal is a clause: translated in its turn, again at each switch, in the
// fallback words where the language has none; the arguments stay as they are.
TEST_F(LocalisationTest, ClausesAreTranslatedInTheirTurnAndFollowTheLanguage) {
    Language("English", "Refused=\"{0}\" cannot be opened: {1}; {2}\nTaken={0} is taken\n");
    Language("French", "Refused=\xC2\xAB {0} \xC2\xBB ne peut pas \xC3\xAAtre ouvert : {1} ; {2}\nTaken={0} est pris\n");
    Localisation* l = Create("English");
    Label* label = platform.engine.scene.CreateRoot("Menu")->AddComponent<Label>();
    // Clauses take the numbers after the arguments. With one argument, {0} is the text "{1}", {1}
    // is the Taken clause and {2} is the Other clause. Each clause counts its own arguments from
    // {0} again, so Taken becomes "ALU is taken".
    const Sentence refusal{"Refused", "\"{0}\" cannot be opened: {1}; {2}", {"{1}"}, {{"Taken", "unused", {"ALU"}}, {"Other", "no key for {0}", {"it"}}}};
    ShowTranslated(*label, {refusal});
    EXPECT_EQ(label->text, "\"{1}\" cannot be opened: ALU is taken; no key for it");
    l->ChangeLanguage();
    EXPECT_EQ(label->text, "\xC2\xAB {1} \xC2\xBB ne peut pas \xC3\xAAtre ouvert : ALU est pris ; no key for it");
    // Plain uses the fallback words throughout, whatever language is selected. That is why
    // "unused" appears here although Taken has a French translation.
    EXPECT_EQ(refusal.Plain(), "\"{1}\" cannot be opened: unused; no key for it") << "the log's words";
}

}  // namespace
}  // namespace chipsmith
