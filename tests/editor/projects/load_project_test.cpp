/*
 * Checks how a project folder becomes a running editor: chip files are read, sorted by creation
 * index and built one after another, and the file with the empty name is then restored as the
 * unfinished workspace. Most tests copy a prepared project or write records into the folder, call
 * Restart() to load it, and inspect the chip buttons, the logged errors and the notice. A chip
 * that cannot be built is left out together with those that need it, while the others still load.
 * The next free creation index counts the files on disk, not just the chips that loaded.
 */
#include <gtest/gtest.h>

#include "simulation/ChipDefinition.h"

#include <algorithm>
#include <filesystem>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/AndGate.h"
#include "editor/chips/ChipSignal.h"
#include "editor/chips/CustomChip.h"
#include "editor/chips/NotGate.h"
#include "editor/chips/Pin.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/localisation/Localisation.h"
#include "editor/projects/ProjectLoading.h"
#include "editor/projects/load_support.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/tools/PinAndWireInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "persistence/ChipLoader.h"
#include "platform/services/FileSystem.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class LoadProject : public LoadFixture {
protected:
    // Looks only at direct children of the workbench and needs both the name and a CustomChip
    // component to match. An empty name finds the chip made from the workspace file; without a
    // match the result is null.
    CustomChip* PackagedChip(const std::string& name) {
        for (const auto& child : workbench().node().Children())
            if (child->name == name)
                if (auto* chip = child->GetComponent<CustomChip>()) return chip;
        return nullptr;
    }

    // Places the chip between a new input and a new output and returns what the output shows
    // for each input value.
    std::vector<int> Responses(const std::string& chipName, std::initializer_list<int> inputs) {
        ChipSignal* in = AddInput(0.0f);
        ChipSignal* out = AddOutput(0.0f);
        Chip* chip = PlaceChip(chipName, {0, 0});
        // An empty list fails the caller's comparison, which is clearer than dereferencing a null
        // chip below.
        if (!in || !out || !chip) return {};
        Connect(*in->outputPins[0], *chip->inputPins[0]);
        Connect(*chip->outputPins[0], *out->inputPins[0]);
        std::vector<int> seen;
        for (int value : inputs) {
            in->currentState = value;
            // The new value needs some time to travel through the chip before the output is read.
            user.Wait(0.3f);
            seen.push_back(out->currentState);
        }
        return seen;
    }

    // Presses the language button until `language` is the one chosen.
    void Choose(const std::string& language) {
        auto& translation = *engine().scene.Find("Translation")->GetComponent<Localisation>();
        // The loop is bounded by the number of languages, so a name that is not available ends
        // after one round and fails the check below instead of clicking forever.
        for (size_t i = 0; i < translation.availableLanguages.size() && translation.selectedLanguage != language; ++i)
            ClickUI(*translation.langButton);
        ASSERT_EQ(translation.selectedLanguage, language);
    }

    // The file name and the name inside the record are given separately, so a test can store a
    // chip under a file name that is not its own.
    void WriteChip(const std::string& fileName, const SavedChip& chip) {
        const auto text = ChipFileJson::ToJson(chip);
        // A failed ASSERT returns from this helper only, which keeps the empty result from being
        // dereferenced; the calling test goes on.
        ASSERT_TRUE(text);
        WriteFile(ProjectFolder() / (fileName + ".txt"), *text);
    }
};

TEST_F(LoadProject, ChipsAreBuiltInCreationOrderWhateverTheOrderOfTheFiles) {
    CopyProject("order");  // listed ALL, BUF, INV; made INV, BUF, ALL
    // Loading happens inside Restart, so the capture has to exist before it.
    LogCapture errors{LogLevel::Error};
    Restart();

    // The message after the check is evaluated only on failure, when there is at least one line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "BUF", "ALL"}));
    // The three files use indices 0 to 2, so the next free one is 3.
    EXPECT_EQ(workbench().currentChipCreationIndex, 3);
    EXPECT_EQ(editor().creationIndex, 3);
    // ALL is BUF then INV: an inverter built from the chips loaded before it.
    EXPECT_EQ(Responses("ALL", {0, 1, 0}), (std::vector<int>{1, 0, 1}));
}

TEST_F(LoadProject, TheLoaderSortsTheFilesItIsGiven) {
    CopyProject("order");
    std::vector<std::string> built;
    // This test calls the loader directly and does not restart, so the listener stays on the same
    // workbench and records the order in which chips are built.
    workbench().customChipCreated.Add([&](Chip* chip) { built.push_back(chip->chipName); });
    const fs::path folder = ProjectFolder();
    // The paths are handed over with indices 2, 0, 1 and must be built as 0, 1, 2. In the given
    // order ALL would be built before the chips it consists of.
    EXPECT_TRUE(ProjectLoading::LoadChips({folder / "ALL.txt", folder / "INV.txt", folder / "BUF.txt"}, workbench()));
    EXPECT_EQ(built, (std::vector<std::string>{"INV", "BUF", "ALL"}));
}

TEST_F(LoadProject, AMissingSubComponentLeavesOutTheChipsThatNeedItAndNamesThem) {
    // INV (0), BROKEN (1) holding MUX, LATER (2) holding INV, the workspace file (3) holding BROKEN
    CopyProject("missing");
    LogCapture errors{LogLevel::Error};
    LogCapture lines;
    Restart();

    // The errors follow the creation order: BROKEN (1) fails for want of MUX, and then the
    // workspace (3) fails for want of BROKEN. LATER (2) lies between them and loads, because it
    // needs only INV.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "Failed to load sub component: MUX While loading BROKEN",
                                "Failed to load sub component: BROKEN While loading the unfinished workspace"}));
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "LATER"}));
    EXPECT_EQ(PackagedChip("BROKEN"), nullptr);
    EXPECT_NE(PackagedChip("LATER"), nullptr);
    // The workspace needs BROKEN: it is not restored (its file stays), and no load time is told.
    EXPECT_TRUE(editor().chipInteraction->allChips.empty());
    EXPECT_TRUE(editor().inputsEditor->signals.empty());
    EXPECT_FALSE(lines.AnyStartsWith("Load time: "));

    ASSERT_TRUE(notice().IsShown());
    EXPECT_NE(NoticeText().find("Could not load the project Test"), std::string::npos) << NoticeText();
    EXPECT_NE(NoticeText().find("Failed to load sub component: MUX While loading BROKEN"), std::string::npos);
    EXPECT_NE(NoticeText().find("Failed to load sub component: BROKEN While loading the unfinished workspace"),
              std::string::npos);
    ClickUI(*notice().dismissButton);
    EXPECT_FALSE(notice().IsShown());
}

// The notice speaks the chosen language, and a switch with the notice open translates it again:
// its heading and the load errors, but not the names of the chips and the project.
TEST_F(LoadProject, TheNoticeOfAMissingSubComponentFollowsTheLanguage) {
    CopyProject("missing");
    Restart();
    ASSERT_TRUE(notice().IsShown());
    const std::string english = NoticeText();

    Choose("French");
    // The literals are split after \x89 because a hex escape takes in every hex digit that
    // follows, and the c of "chec" is one.
    EXPECT_EQ(NoticeText(), "Impossible de charger le projet Test\n"
                            "\xC3\x89""chec du chargement du sous-composant : MUX en chargeant BROKEN\n"
                            "\xC3\x89""chec du chargement du sous-composant : BROKEN en chargeant l'espace de travail inachev\xC3\xA9");
    Choose("English");
    EXPECT_EQ(NoticeText(), english);
    EXPECT_EQ(english, "Could not load the project Test\n"
                       "Failed to load sub component: MUX While loading BROKEN\n"
                       "Failed to load sub component: BROKEN While loading the unfinished workspace");
}

// A chip file that cannot be read is shown as it is logged, and translated: the sentence, the
// kind of file, the member's problem and its range; the path and the member's name stay as they are.
TEST_F(LoadProject, AnUnreadableChipFileIsShownInTheChosenLanguage) {
    CopyProject("order");
    const fs::path bad = ProjectFolder() / "BAD.txt";
    // The JSON itself is well formed; only posX, at 1e9, lies beyond the limit of 100,000.
    ASSERT_TRUE(FileSystem::WriteAllText(bad, R"({"name": "BAD", "savedComponentChips": [{"posX": 1e9}]})"));
    Restart();
    ASSERT_TRUE(notice().IsShown());
    const std::string path = bad.string();
    const std::string english = NoticeText();
    EXPECT_NE(english.find("Could not read chip file " + path +
                           ": savedComponentChips[0].posX is out of range (beyond \u00B1100,000)\n"),
              std::string::npos)
        << english;
    Choose("French");
    // The limit is also written in the manner of the language: 100,000 in English, 100 000 in
    // French and 100.000 in German.
    EXPECT_NE(NoticeText().find("Impossible de lire le fichier de puce " + path +
                                " : savedComponentChips[0].posX est hors limites (au-del\u00E0 de \u00B1100 000)\n"),
              std::string::npos)
        << NoticeText();
    Choose("German");
    EXPECT_NE(NoticeText().find("Die Chip-Datei " + path +
                                " konnte nicht gelesen werden: savedComponentChips[0].posX liegt au\u00DFerhalb des "
                                "Bereichs (jenseits von \u00B1100.000)\n"),
              std::string::npos)
        << NoticeText();
    Choose("English");
    EXPECT_EQ(NoticeText(), english);
}

TEST_F(LoadProject, NewChipsGetAnIndexAboveEveryChipOnDiskEvenWhenLoadingStopped) {
    CopyProject("missing");
    Restart();
    // The files use indices 0 to 3, and 3 belongs to the workspace that failed. Counting only the
    // loaded chips, INV (0) and LATER (2), would give 3 and hand out an index already in use.
    EXPECT_EQ(workbench().currentChipCreationIndex, 4);
    EXPECT_EQ(editor().creationIndex, 4);

    ClickUI(*notice().dismissButton);
    ASSERT_NE(AddInput(0.0f), nullptr);
    CreateChip("NEW");
    // Read back from disk, so the index is checked where the next load will find it.
    const auto saved = ChipFileJson::ReadSavedChip(ReadFile(ProjectFile("NEW")), "NEW");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->creationIndex, 4);
}

TEST_F(LoadProject, AWorkspaceFileThatWasNotRestoredIsKeptBeforeAnUnnamedSaveReplacesIt) {
    CopyProject("missing");
    // Taken before the restart, as the text the backup has to match.
    const std::string unrestored = ReadFile(ProjectFile(""));
    Restart();

    LogCapture lines;
    // The editor is empty because the workspace was not restored, so this save would overwrite the
    // only copy of the user's work if no backup were made first.
    ASSERT_TRUE(workbench().SaveWorkspace());
    const fs::path backup = ProjectFolder() / "Backup" / "Workspace 1.txt";
    EXPECT_EQ(ReadFile(backup), unrestored);
    EXPECT_TRUE(lines.AnyStartsWith("The workspace file " + ProjectFile("").string() +
                                    " was not restored at the start; it is kept as " + backup.string()));
    EXPECT_NE(ReadFile(ProjectFile("")), unrestored);  // the save itself went through

    // The next visit fails the same way (its workspace needs BROKEN again): its workspace file
    // is kept too, beside the first.
    WriteFile(ProjectFile(""), unrestored);
    const std::string second = ReadFile(ProjectFile(""));
    Restart();
    ASSERT_TRUE(workbench().SaveWorkspace());
    EXPECT_EQ(ReadFile(backup), unrestored);
    // The second backup gets the next number, so the first one is not overwritten.
    EXPECT_EQ(ReadFile(ProjectFolder() / "Backup" / "Workspace 2.txt"), second);
}

TEST_F(LoadProject, PinsTakeTheirNamesFromTheFile) {
    CopyProject("pins");
    Restart();
    CustomChip* chip = PackagedChip("PINS");
    ASSERT_NE(chip, nullptr);
    // The two size checks stop the test before pin 0 is read from an empty list.
    ASSERT_EQ(chip->inputPins.size(), 1u);
    ASSERT_EQ(chip->outputPins.size(), 1u);
    EXPECT_EQ(chip->inputPins[0]->pinName, "DATA");
    EXPECT_EQ(chip->outputPins[0]->pinName, "RESULT");

    // Inside, the chip is its definition, connected as saved.
    ASSERT_NE(chip->definition, nullptr);
    const ChipDefinition& inside = *chip->definition;
    ASSERT_EQ(inside.components().size(), 4u);
    EXPECT_EQ(inside.component(2).kind, ChipKind::Not);
    EXPECT_EQ(inside.component(3).kind, ChipKind::And);
    // Saved as driven by nothing: unconnected, and not cyclic, whatever the file says.
    const ChipDefinition::Pin& second = inside.pin(inside.component(3).InputPin(1));
    EXPECT_EQ(second.driver, ChipDefinition::kNone);
    EXPECT_FALSE(second.cyclic);
    // The AND at position 3 drives the NOT at position 2, so a driver may stand later in the
    // component list than the chip it feeds.
    EXPECT_EQ(inside.pin(inside.component(2).InputPin(0)).driver, inside.component(3).OutputPin(0));
}

TEST_F(LoadProject, AnEmptyProjectFolderLoadsNothing) {
    LogCapture errors{LogLevel::Error};
    LogCapture lines;
    Restart();
    EXPECT_TRUE(errors.lines.empty());
    EXPECT_TRUE(LoadedChipButtons().empty());
    EXPECT_EQ(chipBar().buttonHolder->ChildCount(), BuiltinButtonCount());
    // With no files there is no highest index to go above, so counting starts at 0.
    EXPECT_EQ(workbench().currentChipCreationIndex, 0);
    EXPECT_TRUE(lines.AnyStartsWith("Load time: "));
    // The missing space after the full stop is part of the logged line.
    EXPECT_TRUE(Contains(lines.lines, "This directory path : " + ProjectFolder().string() +
                                          ".The global directory path : " + (dataFolder / "SaveData" / "Global").string()));
    EXPECT_FALSE(notice().IsShown());
}

TEST_F(LoadProject, TheWorkspaceFileIsLoadedAsAChipWithAnEmptyNameAndRestored) {
    CopyProject("workspace");  // INV (0) and the workspace file (1), which uses INV
    Restart();

    // The workspace file is built like any other chip but kept inactive, and it gets neither a
    // button nor an entry among the create menu's names.
    CustomChip* unnamed = PackagedChip("");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->chipName, "");
    EXPECT_FALSE(unnamed->node().ActiveSelf());
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV"}));
    EXPECT_FALSE(Contains(createMenu().chipNames, ""));

    auto& inputs = editor().inputsEditor->signals;
    auto& outputs = editor().outputsEditor->signals;
    auto& chips = editor().chipInteraction->allChips;
    ASSERT_EQ(inputs.size(), 1u);
    ASSERT_EQ(outputs.size(), 1u);
    ASSERT_EQ(chips.size(), 1u);
    EXPECT_EQ(inputs[0]->signalName, "A");
    EXPECT_EQ(outputs[0]->signalName, "Q");
    EXPECT_EQ(chips[0]->chipName, "INV");
    EXPECT_EQ(editor().pinAndWireInteraction->allWires.size(), 2u);
    EXPECT_EQ(editor().chipName, "");
    // INV has index 0 and the workspace file 1, so the next chip gets 2.
    EXPECT_EQ(editor().creationIndex, 2);

    // Restored, so saving over it keeps no backup.
    ASSERT_TRUE(workbench().SaveWorkspace());
    EXPECT_FALSE(fs::exists(ProjectFolder() / "Backup"));
}

struct BadRecord {
    // Also used as the suffix of the test name, so it must be unique and made of letters, digits
    // and underscores.
    const char* what;
    SavedComponentChip record;
};

// Makes an input pin fed by output pin `pin` of the component at position `chip` in the same
// chip's list. The pair -1, -1 means that nothing drives it.
SavedInputPin Driven(int32_t chip, int32_t pin) { return {"IN", chip, pin, false}; }

// LoadProject is already a gtest fixture, so only the parameter interface is added; deriving from
// TestWithParam would bring in a second Test base.
class LoadBadRecord : public LoadProject, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(LoadBadRecord, LeavesOutThatChipAndLoadsTheOthers) {
    CopyProject("order");  // INV (0), BUF (1), ALL (2)
    // ALL is built from BUF, so both go. INV (0) stays, and indices 1 and 2 become free for BAD
    // and LATER.
    fs::remove(ProjectFile("BUF"));
    fs::remove(ProjectFile("ALL"));
    SavedChip bad;
    bad.name = "BAD";
    bad.creationIndex = 1;
    // Component 0 is a valid input signal with a single output pin, X. The record under test is
    // component 1, the number every expected error names.
    bad.savedComponentChips = {{"SIGNAL IN", -6.25, 0, {}, {"X"}}, GetParam().record};
    WriteChip("BAD", bad);
    SavedChip later;
    later.name = "LATER";
    later.creationIndex = 2;
    // A NOT with nothing connected depends on no other custom chip, so LATER has to load whatever
    // happens to BAD.
    later.savedComponentChips = {{"NOT", 0, 0, {Driven(-1, -1)}, {"OUT"}}};
    WriteChip("LATER", later);

    LogCapture errors{LogLevel::Error};
    Restart();
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "LATER"}));
    ASSERT_EQ(errors.lines.size(), 1u);
    // rfind with position 0 tests only whether the line starts with this text; what follows
    // differs from record to record.
    EXPECT_EQ(errors.lines.front().rfind("Failed to load BAD: component 1", 0), 0u) << errors.lines.front();
    EXPECT_TRUE(notice().IsShown());
    // The copies made for BAD do not linger in the scene.
    user.Frame();
    // Zero is right even though LATER contains a NOT: a loaded chip keeps its inside as a
    // definition, not as gates in the scene.
    EXPECT_EQ(engine().scene.FindObjectsOfType<NotGate>().size(), 0u);
}

// BAD has components 0 and 1, and component 0 has only output pin 0. So driver 2 is one past the
// list, and pin 1 of driver 0 does not exist. Negative numbers are accepted only as the pair -1,
// -1: driver -2, or pin -1 of an existing driver, is refused.
INSTANTIATE_TEST_SUITE_P(
    Records, LoadBadRecord,
    ::testing::Values(BadRecord{"FewerInputPins", {"AND", 0, 0, {Driven(0, 0)}, {"OUT"}}},
                      BadRecord{"MoreInputPins", {"NOT", 0, 0, {Driven(0, 0), Driven(0, 0)}, {"OUT"}}},
                      BadRecord{"MoreOutputPins", {"NOT", 0, 0, {Driven(0, 0)}, {"OUT", "EXTRA"}}},
                      BadRecord{"DriverPastTheList", {"NOT", 0, 0, {Driven(2, 0)}, {"OUT"}}},
                      BadRecord{"NegativeDriver", {"NOT", 0, 0, {Driven(-2, 0)}, {"OUT"}}},
                      BadRecord{"DriverPinPastItsPins", {"NOT", 0, 0, {Driven(0, 1)}, {"OUT"}}},
                      BadRecord{"NegativeDriverPin", {"NOT", 0, 0, {Driven(0, -1)}, {"OUT"}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LoadProject, AFileThatDoesNotParseLoadsNoChipButItsNeighboursIndicesCount) {
    CopyProject("order");
    WriteFile(ProjectFolder() / "JUNK.txt", "this is not a chip");
    LogCapture errors{LogLevel::Error};
    Restart();
    // A file that does not parse stops the loading of every chip, unlike a readable record that
    // cannot be built, which leaves out only its own chip and those that need it.
    EXPECT_TRUE(LoadedChipButtons().empty());
    EXPECT_FALSE(errors.lines.empty());
    // The three readable files still count: their highest index is 2, so the next is 3.
    EXPECT_EQ(workbench().currentChipCreationIndex, 3);
    EXPECT_TRUE(notice().IsShown());
}

TEST_F(LoadProject, ASecondChipOfTheSameNameTakesTheFirstOnesButtonAndLaterChipsStillLoad) {
    CopyProject("order");
    fs::remove(ProjectFile("ALL"));
    SavedChip copy = *ChipFileJson::ReadSavedChip(ReadFile(ProjectFile("INV")), "INV");
    // The original INV has index 0, so it is built first and the copy is the one that meets a name
    // already taken.
    copy.creationIndex = 1;
    WriteChip("INV COPY", copy);  // BUF (1) may load before or after it; ALL is gone
    fs::remove(ProjectFile("BUF"));
    // Another copy of the same content under a name of its own. With index 2 it comes after the
    // duplicate and shows that loading goes on.
    SavedChip later = copy;
    later.name = "LATER";
    later.creationIndex = 2;
    WriteChip("LATER", later);

    LogCapture errors{LogLevel::Error};
    Restart();
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "LATER"}));  // one button per name
    // The message uses the name inside the record, INV, and not the file name INV COPY.
    EXPECT_TRUE(Contains(errors.lines, "Failed to load INV: a chip of that name is already loaded"));
}

TEST_F(LoadProject, LoadGlobalLoadsTheSharedFolder) {
    CopyProject("order");
    const fs::path global = dataFolder / "SaveData" / "Global";
    // ALL is not copied, so a list without it shows that the shared folder was loaded and not the
    // project's. copy_file throws if the target exists, so the shared folder must not hold these
    // names yet.
    for (const char* name : {"INV", "BUF"}) fs::copy_file(ProjectFile(name), global / (std::string(name) + ".txt"));
    EXPECT_TRUE(ProjectLoading::LoadShared(workbench()));
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "BUF"}));
}

}  // namespace
}  // namespace chipsmith
