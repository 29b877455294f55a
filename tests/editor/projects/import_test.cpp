/*
 * Runs the chip importer on real files: a test writes chip files and wire layouts to the shared
 * folder, passes paths to Import, and then compares the project's folder, the logged errors and
 * the number of editor reloads. An import is all or nothing, so the failing cases expect an
 * unchanged project as well as an error. Reloads are counted after Frame() has run. When the
 * project already holds a different chip of the same name, Import stops at a question, and
 * ConfirmReplace or CancelReplace finishes it; ImportReplaceTest sets up that conflict and the
 * dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/scenes/ChipTemplates.h"
#include "editor/chips/Chip.h"
#include "import_support.h"
#include "persistence/NameRule.h"
#include "platform/ui/Controls.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

TEST_F(ImportTest, AChipIsImportedWithEveryChipItIsBuiltFromAndTheEditorReloads) {
    Share("HALF", 1, {"SIGNAL IN", "SIGNAL IN", "SIGNAL OUT", "AND", "NOT"});
    // FULL lists HALF twice, while the expected project holds one HALF, so repeated components are
    // collected once.
    Share("FULL", 2, {"SIGNAL IN", "HALF", "HALF", "NOT"});
    // OTHER is shared too but FULL does not use it. It must stay out of the project, which shows
    // that the import follows component names and does not copy the whole folder.
    Share("OTHER", 0);

    importer->Import({Shared("FULL")});
    EXPECT_EQ(ProjectChips(), (Names{"FULL", "HALF"}));
    EXPECT_EQ(ProjectLayouts(), (Names{"FULL", "HALF"}));
    for (const std::string name : {"FULL", "HALF"}) {
        EXPECT_EQ(Read(Own(name)), Read(Shared(name)));
        EXPECT_EQ(Read(OwnWires(name)), Read(*SaveSystem::GetPathToGlobalWireSaveFile(name)));
    }
    EXPECT_EQ(ImportErrors(), Names{});
    Frame();
    EXPECT_EQ(reloads, 1);
}

TEST_F(ImportTest, AChipThatCannotBeWrittenLeavesTheWholeImportUnwritten) {
    // All the chips are written as one save: whichever file is blocked, none is written.
    struct Case { std::string blocked; Names written; };
    // Blocking FULL hits the chosen chip, blocking HALF the one it is built from. Writing file by
    // file would leave one of the two behind in at least one of these rounds.
    const Case cases[] = {{"FULL", {}}, {"HALF", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blocked);
        // The folder that blocked the previous round would still stand in the project and block a
        // second file, so each round starts from an emptied profile.
        fs::remove_all(SaveSystem::CurrentSaveProfileDirectoryPath());
        ASSERT_TRUE(SaveSystem::Init());
        Share("HALF", 1, {"AND"});
        Share("FULL", 5, {"HALF", "NOT"});
        fs::create_directories(Own(c.blocked));  // a folder where the chip file should go

        importer->Import({Shared("FULL")});
        Names written;
        // The blocking folder has the same path as the chip file, so a plain test for existence
        // would count it as written; only a regular file counts.
        for (const std::string name : {"HALF", "FULL"})
            if (fs::is_regular_file(Own(name))) written.push_back(name);
        EXPECT_EQ(written, c.written);
        EXPECT_FALSE(ImportErrors().empty());
        // Cleared so that the next round cannot pass on the errors of this one.
        errors.lines.clear();
        Frame();
        EXPECT_EQ(reloads, 0) << "a failed write leaves the editor as it is";
    }
}

TEST_F(ImportTest, TheRecordsAreSortedByCreationIndexKeepingTheTableOrderForEqualOnes) {
    // B1 and B2 share index 1 and B1 comes first in the table. A sort that is not stable could
    // return A, B2, B1, C.
    std::vector<SavedChip> chips{MakeChip("C", 2, {}), MakeChip("A", 0, {}), MakeChip("B1", 1, {}), MakeChip("B2", 1, {})};
    Names order;
    for (const SavedChip& c : ChipImporter::SortChipsByOrderOfCreation(chips)) order.push_back(c.name);
    EXPECT_EQ(order, (Names{"A", "B1", "B2", "C"}));
}

TEST_F(ImportTest, BuiltInAndInterfaceNamesAreNotLookedUp) {
    // No shared files are made for these component names, so looking one of them up would find
    // nothing and fail the import.
    Share("LEAF", 0, NameRule::BuiltinChipNames());
    importer->Import({Shared("LEAF")});
    EXPECT_EQ(ProjectChips(), (Names{"LEAF"}));
    EXPECT_EQ(ProjectLayouts(), (Names{"LEAF"}));
    EXPECT_EQ(ImportErrors(), Names{});

    // An empty component name is not looked up either; such a chip cannot load, so it is refused.
    fs::remove_all(SaveSystem::CurrentSaveProfileDirectoryPath());
    ASSERT_TRUE(SaveSystem::Init());
    Share("BLANK", 0, {"AND", ""});
    importer->Import({Shared("BLANK")});
    EXPECT_EQ(ProjectChips(), Names{});
    // The two spaces before "While" are where the empty component name stands in the message.
    EXPECT_EQ(ImportErrors(), Names{"Import: nothing was imported, because the chip \"BLANK\" would not load in this "
                                    "project: Failed to load sub component:  While loading BLANK"});
}

TEST_F(ImportTest, EveryBuiltInTemplateNameIsOneTheImporterDoesNotLookUp) {
    Node* holder = platform->engine.scene.CreateRoot("Templates");
    holder->SetActive(false);
    // The names come from the templates the app itself builds, so a built-in chip added there but
    // unknown to the importer's name check fails here.
    const ChipTemplates templates = BuildChipTemplates(*holder);
    // With an empty list the loop below would pass without checking a single name.
    ASSERT_FALSE(templates.builtinChips.empty());
    for (const Chip* chip : templates.builtinChips) EXPECT_FALSE(ChipImporter::IsValidChipName(chip->chipName)) << chip->chipName;
    EXPECT_FALSE(ChipImporter::IsValidChipName(""));
    EXPECT_TRUE(ChipImporter::IsValidChipName("ADDER"));
    EXPECT_TRUE(ChipImporter::IsValidChipName("and")) << "names are compared exactly";
}

TEST_F(ImportTest, AnyFileMissingOrBrokenFailsTheWholeImportWithNothingWritten) {
    struct Case {
        std::string what;
        // A lambda without captures converts to this plain function pointer, so a case that needs
        // MakeChip reaches it through the fixture passed in.
        void (*arrange)(ImportTest&);
    };
    const Case cases[] = {
        {"the wire layout of a used chip", [](ImportTest&) { fs::remove(*SaveSystem::GetPathToGlobalWireSaveFile("HALF")); }},
        {"the wire layout of the chosen chip", [](ImportTest&) { fs::remove(*SaveSystem::GetPathToGlobalWireSaveFile("FULL")); }},
        {"the chip file of a used chip", [](ImportTest&) { fs::remove(Shared("HALF")); }},
        {"a used chip's file is not a chip file", [](ImportTest&) { WriteFile(Shared("HALF"), "not json"); }},
        {"a used chip's file names an unsafe chip", [](ImportTest& t) {
             // The file keeps its proper place and still parses; it is the name stored inside that
             // would lead out of the folder if it were used to build a path.
             WriteFile(Shared("HALF"), Text(t.MakeChip("../HALF", 1, {})));
         }},
        {"a component name with a separator", [](ImportTest& t) {
             // Used as a file name, "x/y" would point into a subfolder.
             WriteFile(Shared("FULL"), Text(t.MakeChip("FULL", 2, {"HALF", "x/y"})));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both chips are written again in each round, which brings back the file that the previous
        // case removed or overwrote, so a round has only its own fault.
        Share("HALF", 1, {"AND"});
        Share("FULL", 2, {"HALF", "NOT"});
        c.arrange(*this);
        importer->Import({Shared("FULL")});
        EXPECT_TRUE(ProjectChips().empty());
        EXPECT_TRUE(ProjectLayouts().empty());
        EXPECT_FALSE(ImportErrors().empty());
        errors.lines.clear();
        Frame();
        EXPECT_EQ(reloads, 0);
    }
}

TEST_F(ImportTest, AChipPickedOutsideTheSharedFolderTakesItsTextFromThePickedFileAndTheRestFromTheSharedFolder) {
    Share("X", 3, {"AND"});
    // The file is called copy but the chip inside is X, and the import lands in Own("X"): the
    // target name comes from the record, not from the file name.
    const fs::path outside = root / "elsewhere" / "copy.txt";
    fs::create_directories(outside.parent_path());
    // Index 9 and two NOTs differ from the shared X, with index 3 and one AND, so the text in the
    // project tells which file was used.
    const std::string picked = Text(MakeChip("X", 9, {"NOT", "NOT"}));
    WriteFile(outside, picked);

    importer->Import({"ignored", outside.string()});  // the last path is the one imported
    EXPECT_EQ(Read(Own("X")), picked);
    EXPECT_EQ(Read(OwnWires("X")), Read(*SaveSystem::GetPathToGlobalWireSaveFile("X")));

    // The first import left this file behind; it has to go, or the check below would find it
    // whatever the second import does.
    fs::remove(Own("X"));
    fs::remove(Shared("X"));
    importer->Import({outside.string()});
    EXPECT_FALSE(fs::exists(Own("X"))) << "without the shared chip of that name nothing is written";
    EXPECT_FALSE(ImportErrors().empty());
}

// The collection ends; chips built of themselves can never load, so nothing is written.
TEST_F(ImportTest, ChipsThatNameThemselvesOrEachOtherEndTheCollection) {
    Share("SELF", 0, {"SELF", "AND"});
    importer->Import({Shared("SELF")});
    EXPECT_EQ(ProjectChips(), Names{});
    // SELF was not added a second time when it turned up among its own components.
    ASSERT_EQ(importer->chipInfos.size(), 1u);

    Share("PING", 1, {"PONG"});
    Share("PONG", 2, {"PING", "PONG"});
    importer->Import({Shared("PING")});
    EXPECT_EQ(ProjectChips(), Names{});
    ASSERT_EQ(importer->chipInfos.size(), 2u);
    EXPECT_EQ(importer->chipInfos[0].first, Shared("PING"));
    EXPECT_EQ(importer->chipInfos[1].first, Shared("PONG"));
    // The errors are not cleared between the two imports, so entry 0 belongs to SELF and entry 1
    // to PING. PING has the lower creation index and is tried while PONG is not loaded yet, hence
    // the text below.
    ASSERT_EQ(ImportErrors().size(), 2u);
    EXPECT_NE(ImportErrors()[1].find("\"PING\" would not load in this project: Failed to load sub component: PONG "
                                     "While loading PING"),
              std::string::npos)
        << ImportErrors()[1];
}

// A realistic road to a project that no longer opens: the shared ADD was replaced by another
// project's ADD with other pins, and then ALU, built on the old ADD, is imported.
TEST_F(ImportTest, AnImportThatWouldKeepAChipFromLoadingIsRefusedNamingIt) {
    Share("ADD", 0, {"SIGNAL IN", "SIGNAL IN", "SIGNAL OUT", "AND"});
    SavedChip alu = MakeChip("ALU", 1, {"SIGNAL IN", "ADD"});
    // Component 0 is the SIGNAL IN and component 1 is ADD. This entry brings its record to three
    // input pins, against the two SIGNAL INs of the shared ADD, which are the numbers in the
    // error.
    alu.savedComponentChips[1].inputPins.push_back({"", -1, -1, false});  // the old ADD had 3 inputs
    WriteFile(Shared("ALU"), Text(alu));
    // ALU is written by hand and not through Share, so its layout has to be added too; a missing
    // layout would fail the import for another reason.
    WriteFile(*SaveSystem::GetPathToGlobalWireSaveFile("ALU"), LayoutText(1));
    importer->Import({Shared("ALU")});
    EXPECT_EQ(ProjectChips(), Names{});
    EXPECT_EQ(ImportErrors(), Names{"Import: nothing was imported, because the chip \"ALU\" would not load in this "
                                    "project: Failed to load ALU: component 1 (ADD) lists 3 input pins where the chip "
                                    "has 2"});

    // A chip that loads today and would not afterwards: the project's ALU, built on its own ADD.
    errors.lines.clear();
    for (const std::string name : {"ADD", "ALU"}) {
        // The project's ADD has three inputs and so fits ALU's record. The shared ADD has two, so
        // bringing it in would break ALU.
        WriteFile(Own(name), name == "ALU" ? Text(alu) : Text(MakeChip("ADD", 0, {"SIGNAL IN", "SIGNAL IN", "SIGNAL IN",
                                                                                    "SIGNAL OUT"})));
        WriteFile(OwnWires(name), LayoutText(1));
    }
    // ALU is not among the imported chips; the check also covers what the project already holds
    // and would have to load beside the new ADD.
    importer->Import({Shared("ADD")});
    EXPECT_EQ(ImportErrors(), Names{"Import: nothing was imported, because the chip \"ALU\" of the project would no "
                                    "longer load: Failed to load ALU: component 1 (ADD) lists 3 input pins where the "
                                    "chip has 2"});
    EXPECT_EQ(Read(Own("ADD")), Text(MakeChip("ADD", 0, {"SIGNAL IN", "SIGNAL IN", "SIGNAL IN", "SIGNAL OUT"})));
    Frame();
    EXPECT_EQ(reloads, 0);
}

TEST_F(ImportTest, AChipUsedSeveralTimesIsReadOnceAndTheFirstComponentIsCollectedFirst) {
    Share("A", 0);
    Share("B", 1, {"A"});
    // A can be reached four ways: listed here twice, and through each of the two Bs. It must
    // appear once, after B, because B is the first component.
    Share("TOP", 2, {"B", "A", "B", "A"});
    importer->Import({Shared("TOP")});
    Names keys;
    // The keys are full paths of the shared files; the stem reduces them to chip names.
    for (const auto& [key, info] : importer->chipInfos) keys.push_back(fs::path(key).stem().string());
    EXPECT_EQ(keys, (Names{"TOP", "B", "A"}));
}

// Sets up a conflict: importing FULL brings in the shared HALF, which differs from the HALF the
// project already has. FULL itself is new to the project, so it is not a replacement.
class ImportReplaceTest : public ImportTest {
protected:
    Node* dialog = nullptr;
    Label* text = nullptr;

    void SetUp() override {
        // The base sets up the platform and the importer used below, so it has to run first.
        ImportTest::SetUp();
        dialog = platform->engine.scene.CreateRoot("Replace Confirmation");
        // Hidden at the start, so that finding it active later proves that Import opened it.
        dialog->SetActive(false);
        text = dialog->AddComponent<Label>();
        importer->replaceConfirmation = dialog;
        importer->replaceText = text;
        Share("HALF", 1, {"AND"});
        Share("FULL", 2, {"HALF"});
        WriteFile(Own("HALF"), "the project's own HALF");
        WriteFile(OwnWires("HALF"), "its wires");
    }
};

TEST_F(ImportReplaceTest, AskingFirstNamesTheChipsAndDecliningWritesNothing) {
    importer->Import({Shared("FULL")});
    ASSERT_TRUE(dialog->ActiveSelf());
    // FULL is part of the same import but is not listed, because the project has no FULL to lose.
    EXPECT_EQ(importer->chipsToReplace, Names{"HALF"});
    EXPECT_NE(text->text.find("HALF"), std::string::npos) << text->text;
    EXPECT_FALSE(fs::exists(Own("FULL"))) << "nothing is written while the question is open";

    importer->CancelReplace();
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(Read(Own("HALF")), "the project's own HALF");
    EXPECT_EQ(Read(OwnWires("HALF")), "its wires");
    EXPECT_FALSE(fs::exists(Own("FULL")));
    // A reload requested by mistake would show up in this frame.
    Frame();
    EXPECT_EQ(reloads, 0);
}

TEST_F(ImportReplaceTest, ConfirmingReplacesTheChipsAndReloads) {
    importer->Import({Shared("FULL")});
    // Import returned without writing; confirming now writes the whole collected set, including
    // FULL, which the question did not name.
    importer->ConfirmReplace();
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(Read(Own("HALF")), Read(Shared("HALF")));
    EXPECT_EQ(Read(Own("FULL")), Read(Shared("FULL")));
    Frame();
    EXPECT_EQ(reloads, 1);
}

TEST_F(ImportReplaceTest, TheSameFilesAreNotAReplacementAndNeedNoQuestion) {
    // Chip file and layout are both made equal to the shared ones, so HALF exists in the project
    // but importing it would change nothing.
    WriteFile(Own("HALF"), Read(Shared("HALF")));
    WriteFile(OwnWires("HALF"), Read(*SaveSystem::GetPathToGlobalWireSaveFile("HALF")));
    importer->Import({Shared("FULL")});
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_TRUE(fs::exists(Own("FULL")));
}

TEST_F(ImportReplaceTest, WithNothingToAskTheImportIsRefused) {
    // Without a dialog the user cannot be asked, so the import ends in an error and does not
    // overwrite HALF.
    importer->replaceConfirmation = nullptr;
    importer->Import({Shared("FULL")});
    EXPECT_EQ(Read(Own("HALF")), "the project's own HALF");
    EXPECT_FALSE(fs::exists(Own("FULL")));
    EXPECT_FALSE(ImportErrors().empty());
}

TEST_F(ImportTest, TheImportControlPicksOneChipFileFromTheSharedFolder) {
    Share("HALF", 1, {"AND"});
    importer->OpenFileBrowser();
    ASSERT_EQ(platform->fileDialog.Requests().size(), 1u);
    const FileDialogRequest& request = platform->fileDialog.Requests()[0];
    EXPECT_EQ(request.title, "Load Chip Save File");
    EXPECT_EQ(request.confirmLabel, "Load");
    EXPECT_EQ(request.extension, "txt");
    EXPECT_EQ(fs::path(request.startFolder), SaveSystem::GlobalDirectoryPath());

    ASSERT_TRUE(platform->fileDialog.CancelPending());
    EXPECT_TRUE(ProjectChips().empty());

    importer->OpenFileBrowser();
    // The answer runs the import at once: the project is checked without a frame in between.
    ASSERT_TRUE(platform->fileDialog.AnswerPending({Shared("HALF")}));
    EXPECT_EQ(ProjectChips(), Names{"HALF"});
}

}  // namespace
}  // namespace chipsmith
