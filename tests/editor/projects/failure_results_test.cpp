#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/chips/ChipSignal.h"
#include "editor/projects/ChipImporter.h"
#include "editor/projects/ChipReopener.h"
#include "editor/projects/load_support.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/ChipPackage.h"
#include "editor/workspace/Workbench.h"
#include "editor/workspace/WorkspaceTable.h"
#include "persistence/ChipFileJson.h"
#include "persistence/SavedWireLayout.h"
#include "platform/services/Log.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// Logged by someone else while an operation runs: it has nothing to do with the operation.
constexpr const char* kUnrelated = "Somebody else's trouble";

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Whether loading, reopening, importing or packaging failed is what the operation says, not
// whether an error reached the log while it ran.
class FailureResults : public LoadFixture {
protected:
    // INV: one input, a NOT gate, one output, finished under that name.
    void MakeInverter() {
        ChipSignal* in = AddInput(0.0f);
        ChipSignal* out = AddOutput(0.0f);
        Chip* gate = PlaceChip("NOT", {0, 0});
        ASSERT_TRUE(in && out && gate);
        Connect(*in->outputPins[0], *gate->inputPins[0]);
        Connect(*gate->outputPins[0], *out->inputPins[0]);
        CreateChip("INV");
    }

    ChipReopener& reopener() { return *workbench().node().GetComponent<ChipReopener>(); }
};

TEST_F(FailureResults, AnErrorLoggedWhileTheProjectLoadsDoesNotFailTheLoad) {
    CopyProject("order");
    LogCapture errors{LogLevel::Error};
    engine().scene.LoadSceneNow(kWorkspaceSceneIndex);
    workbench().customChipCreated.Add([](Chip*) { Log::Error(kUnrelated); });
    user.Frame();  // the workbench's start loads the project

    EXPECT_TRUE(Has(errors.lines, kUnrelated)) << "the log still reports it";
    EXPECT_FALSE(notice().IsShown()) << NoticeText();
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV", "BUF", "ALL"}));
}

TEST_F(FailureResults, AnErrorLoggedWhileAChipIsReopenedDoesNotFailTheReopening) {
    MakeInverter();
    const fs::path table = *SaveSystem::GetPathToTableFile("INV");
    fs::create_directories(table.parent_path());
    WriteFile(table, "INV TABLE\n");
    workbench().table->changed.Add([] { Log::Error(kUnrelated); });  // the reopening reads the table in
    LogCapture errors{LogLevel::Error};
    reopener().DisplayAll({ProjectFile("INV").string()});

    EXPECT_TRUE(Has(errors.lines, kUnrelated));
    EXPECT_FALSE(notice().IsShown()) << NoticeText();
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 1u);
    EXPECT_EQ(editor().inputsEditor->signals.size(), 1u);
    EXPECT_EQ(workbench().table->text(), "INV TABLE\n");
}

// A real failure still fails, with its reason, whatever else was logged.
TEST_F(FailureResults, AReopeningThatFailsSaysWhy) {
    SavedChip ghost;
    ghost.name = "HAUNTED";
    ghost.savedComponentChips = {{"GHOST", 0, 0, {}, {}}};
    WriteFile(ProjectFolder() / "HAUNTED.txt", *ChipFileJson::ToJson(ghost));
    Log::Error(kUnrelated);
    const Result<ChipReopener::Reopening> reopened = reopener().DisplayChips(ProjectFolder() / "HAUNTED.txt");
    ASSERT_FALSE(reopened);
    EXPECT_EQ(reopened.failure().reason.key, "Reopen_Unknown_Component");
    EXPECT_EQ(reopened.failure().reason.Plain(),
              "Failed to reopen HAUNTED: its component GHOST is not a chip of this project that was loaded");

    // Through the edit control, the notice names the file and gives the reason.
    reopener().DisplayAll({(ProjectFolder() / "HAUNTED.txt").string()});
    ASSERT_TRUE(notice().IsShown());
    EXPECT_NE(NoticeText().find("Could not reopen the chip file HAUNTED.txt\nFailed to reopen HAUNTED: its component "
                                "GHOST is not a chip of this project that was loaded"),
              std::string::npos)
        << NoticeText();
}

TEST_F(FailureResults, AnErrorLoggedWhileAChipIsImportedDoesNotFailTheImport) {
    SavedChip leaf;
    leaf.name = "LEAF";
    leaf.savedComponentChips = {{"NOT", 0, 0, {{"IN", -1, -1, false}}, {"OUT"}}};
    leaf.componentNameList = {"NOT"};
    WriteFile(GlobalFile("LEAF"), *ChipFileJson::ToJson(leaf));
    WriteFile(GlobalWireFile("LEAF"), *ChipFileJson::ToJson(SavedWireLayout{}));
    // The import saves the workspace first, which packages it.
    workbench().customChipCreated.Add([](Chip*) { Log::Error(kUnrelated); });
    LogCapture errors{LogLevel::Error};
    workbench().node().GetComponent<ChipImporter>()->Import({GlobalFile("LEAF").string()});

    EXPECT_TRUE(Has(errors.lines, kUnrelated));
    EXPECT_FALSE(notice().IsShown()) << NoticeText();
    EXPECT_TRUE(fs::exists(ProjectFile("LEAF")));
    user.Frame();  // the editor is built anew, and its start loads the imported chip
    user.Frame();
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"LEAF"}));
}

// A chip that cannot be given a body is not packaged at all: no definition in the library, no
// template, no button; the circuit stays on the workspace to be finished again.
TEST_F(FailureResults, AChipThatCannotBePackagedLeavesNothingHalfBuilt) {
    ChipPackage& package = *workbench().chipPackageTemplate;
    Pin* pinTemplate = std::exchange(package.chipPinTemplate, nullptr);
    const size_t chipsBefore = workbench().library.chips().size();
    const size_t childrenBefore = workbench().node().ChildCount();
    std::vector<Chip*> announced;
    workbench().customChipCreated.Add([&](Chip* chip) { announced.push_back(chip); });
    LogCapture errors{LogLevel::Error};
    MakeInverter();

    ASSERT_TRUE(notice().IsShown());
    EXPECT_NE(NoticeText().find("The chip INV was saved but could not be packaged"), std::string::npos) << NoticeText();
    EXPECT_TRUE(Has(errors.lines, "ChipPackage: no pin template or definition"));
    EXPECT_EQ(workbench().library.chips().size(), chipsBefore);
    EXPECT_EQ(workbench().node().ChildCount(), childrenBefore);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(LoadedChipButtons().empty());
    EXPECT_EQ(editor().chipInteraction->allChips.size(), 1u);

    // With its parts back, the same circuit is finished.
    package.chipPinTemplate = pinTemplate;
    notice().Dismiss();
    CreateChip("INV");
    EXPECT_FALSE(notice().IsShown()) << NoticeText();
    EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{"INV"}));
    EXPECT_EQ(workbench().library.chips().size(), chipsBefore + 1);
}

}  // namespace
}  // namespace chipsmith
