/*
 * Checks how SaveSystem turns project and chip names into paths, creates, lists and deletes the
 * folders behind them, and refuses names that would lead elsewhere. The project given to
 * SetActiveProject decides the project's own paths, while the Global ones lie beside the projects
 * and outlive them. SetActiveProject has to come before Init, which creates the folders of
 * whichever project is active. Logged errors gather in errors, so a test can ask for the number of
 * messages as well as for the refusal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/NameRule.h"
#include "persistence/SaveSystem.h"
#include "persistence/PersistenceTestSupport.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Adds nothing to the base and serves to give these tests a suite name of their own.
class SaveSystemTest : public DataFolderTest {};

TEST_F(SaveSystemTest, PathsFollowTheFolderLayout) {
    ASSERT_TRUE(SaveSystem::SetActiveProject("ALU"));
    const fs::path saveData = root / "SaveData";

    EXPECT_EQ(SaveSystem::GetNameOfProject(), "ALU");
    EXPECT_EQ(SaveSystem::SaveDataDirectoryPath(), saveData);
    EXPECT_EQ(SaveSystem::CurrentSaveProfileDirectoryPath(), saveData / "ALU");
    EXPECT_EQ(SaveSystem::CurrentSaveProfileWireLayoutDirectoryPath(), saveData / "ALU" / "WireLayout");
    EXPECT_EQ(SaveSystem::GlobalDirectoryPath(), saveData / "Global");
    EXPECT_EQ(SaveSystem::GlobalWireLayoutDirectoryPath(), saveData / "Global" / "WireLayout");

    // The path comes back as an optional. An empty optional equals no path, so a refused name
    // would fail these comparisons too.
    EXPECT_EQ(SaveSystem::GetPathToSaveFile("ADD"), saveData / "ALU" / "ADD.txt");
    EXPECT_EQ(SaveSystem::GetPathToWireSaveFile("ADD"), saveData / "ALU" / "WireLayout" / "ADD.txt");
    EXPECT_EQ(SaveSystem::GetPathToGlobalSaveFile("ADD"), saveData / "Global" / "ADD.txt");
    EXPECT_EQ(SaveSystem::GetPathToGlobalWireSaveFile("ADD"), saveData / "Global" / "WireLayout" / "ADD.txt");
    // Names are used as they stand: spaces, digits and non-ASCII letters included.
    EXPECT_EQ(SaveSystem::GetPathToSaveFile("7SEG DISP"), saveData / "ALU" / "7SEG DISP.txt");
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the B and E of the word would become part of \x9C.
    EXPECT_EQ(SaveSystem::GetPathToSaveFile("\xC3\x9C" "BERTRAG"), saveData / "ALU" / "\xC3\x9C" "BERTRAG.txt");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(SaveSystemTest, TheWorkspaceFileIsTheChipFileOfTheEmptyName) {
    ASSERT_TRUE(SaveSystem::SetActiveProject("ALU"));
    // The file name is the chip name with ".txt" added, so an empty name leaves just ".txt". This
    // is why the empty name has to stay allowed for chips although it is refused for projects.
    EXPECT_EQ(SaveSystem::GetPathToWorkspaceSaveFile(), root / "SaveData" / "ALU" / ".txt");
    EXPECT_EQ(SaveSystem::GetPathToSaveFile(""), SaveSystem::GetPathToWorkspaceSaveFile());
}

TEST_F(SaveSystemTest, InitCreatesTheFourFoldersAndChangesNothingWhenRunAgain) {
    ASSERT_TRUE(SaveSystem::SetActiveProject("ALU"));
    ASSERT_TRUE(SaveSystem::Init());
    // Looking at the two innermost folders is enough for all four, since neither can exist without
    // its parent.
    for (const fs::path& folder : {root / "SaveData" / "ALU" / "WireLayout", root / "SaveData" / "Global" / "WireLayout"})
        EXPECT_TRUE(fs::is_directory(folder)) << folder;

    // Files put in between the two runs would be gone or emptied if Init made the folders anew.
    WriteFile(root / "SaveData" / "ALU" / "ADD.txt", "chip");
    WriteFile(root / "SaveData" / "Global" / "WireLayout" / "ADD.txt", "layout");
    ASSERT_TRUE(SaveSystem::Init());
    EXPECT_EQ(*FileSystem::ReadAllText(root / "SaveData" / "ALU" / "ADD.txt"), "chip");
    EXPECT_EQ(*FileSystem::ReadAllText(root / "SaveData" / "Global" / "WireLayout" / "ADD.txt"), "layout");
    // Global is listed with the projects because it is a folder of the same directory.
    EXPECT_EQ(SaveSystem::GetSaveNames(), (Names{"ALU", "Global"}));
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(SaveSystemTest, InitStopsAtTheFirstFolderItCannotCreate) {
    ASSERT_TRUE(SaveSystem::SetActiveProject("ALU"));
    // The project's folder exists already, so the first failure falls on WireLayout. Global comes
    // after it in the order of creation and must then not be reached.
    fs::create_directories(root / "SaveData" / "ALU");
    WriteFile(root / "SaveData" / "ALU" / "WireLayout");  // a file where the folder belongs

    EXPECT_FALSE(SaveSystem::Init());
    EXPECT_FALSE(fs::exists(root / "SaveData" / "Global"));
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("WireLayout"), std::string::npos);
}

TEST_F(SaveSystemTest, InitRefusesToRunWithoutADataFolder) {
    AppPaths::SetPersistentDataPath({});
    EXPECT_FALSE(SaveSystem::Init());
    // A relative path on purpose: with an empty data path, "SaveData" would be created in the
    // working directory.
    EXPECT_FALSE(fs::exists("SaveData"));
    EXPECT_EQ(errors.lines, (Names{"The application's data folder is not set"}));
}

TEST_F(SaveSystemTest, SaveNamesAreTheProjectFoldersAndEmptyWithoutSaveData) {
    // Before the first Init there is no SaveData folder; that counts as having no projects, not as
    // an error.
    EXPECT_TRUE(SaveSystem::GetSaveNames().empty());
    EXPECT_TRUE(errors.lines.empty());

    // B is created before A, so the expected order A, B shows that the names come back sorted.
    ASSERT_TRUE(SaveSystem::SetActiveProject("B"));
    ASSERT_TRUE(SaveSystem::Init());
    ASSERT_TRUE(SaveSystem::SetActiveProject("A"));
    ASSERT_TRUE(SaveSystem::Init());
    WriteFile(root / "SaveData" / "notes.txt");  // files are not projects
    EXPECT_EQ(SaveSystem::GetSaveNames(), (Names{"A", "B", "Global"}));
}

TEST_F(SaveSystemTest, DeleteProjectRemovesTheProjectAndKeepsTheSharedCopies) {
    ASSERT_TRUE(SaveSystem::SetActiveProject("ALU"));
    ASSERT_TRUE(SaveSystem::Init());
    // The empty name adds the workspace file, so each of the four places holds an ordinary chip
    // and the unnamed one before the deletion.
    for (const char* name : {"ADD", ""}) {
        WriteFile(*SaveSystem::GetPathToSaveFile(name));
        WriteFile(*SaveSystem::GetPathToWireSaveFile(name));
        WriteFile(*SaveSystem::GetPathToGlobalSaveFile(name));
        WriteFile(*SaveSystem::GetPathToGlobalWireSaveFile(name));
    }

    EXPECT_TRUE(SaveSystem::DeleteProject("ALU"));
    EXPECT_FALSE(fs::exists(root / "SaveData" / "ALU"));
    EXPECT_TRUE(fs::exists(root / "SaveData" / "Global" / "ADD.txt"));
    EXPECT_TRUE(fs::exists(root / "SaveData" / "Global" / "WireLayout" / ".txt"));
    EXPECT_EQ(SaveSystem::GetSaveNames(), (Names{"Global"}));
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(SaveSystemTest, DeletingAProjectThatDoesNotExistFailsWithTheErrorLogged) {
    ASSERT_TRUE(SaveSystem::SetActiveProject("Untitled"));
    ASSERT_TRUE(SaveSystem::Init());
    EXPECT_FALSE(SaveSystem::DeleteProject("Missing"));
    EXPECT_EQ(errors.lines.size(), 1u);
    // The failed deletion leaves the other folders as they were, the active project's included.
    EXPECT_EQ(SaveSystem::GetSaveNames(), (Names{"Global", "Untitled"}));
}

// Names that would reach outside their one folder or file.
const std::vector<std::string> kUnsafeNames = {"a/b", "../ALU", "/", "a\\b", "..", ".", std::string("a\0b", 3)};

TEST_F(SaveSystemTest, UnsafeProjectNamesAreRefusedAndDeleteNothing) {
    ASSERT_TRUE(SaveSystem::SetActiveProject("ALU"));
    ASSERT_TRUE(SaveSystem::Init());
    fs::create_directories(root / "Outside");

    // Copied so that the empty name can be added for projects alone; the chip test below uses the
    // list without it.
    std::vector<std::string> names = kUnsafeNames;
    names.push_back("");  // would be the save-data folder itself
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Emptied in each round, so the count of two belongs to this name: one message for each of
        // the two calls that would act on it, SetActiveProject and DeleteProject.
        errors.lines.clear();
        EXPECT_FALSE(SaveSystem::IsSafeProjectName(name));
        EXPECT_FALSE(SaveSystem::SetActiveProject(name));
        // A refused name leaves the earlier project active.
        EXPECT_EQ(SaveSystem::GetNameOfProject(), "ALU");
        EXPECT_FALSE(SaveSystem::DeleteProject(name));
        EXPECT_EQ(errors.lines.size(), 2u);
    }
    // Seen from SaveData this name leads to root / "Outside", which exists, so a deletion that
    // followed it would really remove a folder.
    EXPECT_FALSE(SaveSystem::DeleteProject("../Outside"));
    EXPECT_TRUE(fs::is_directory(root / "Outside"));
    EXPECT_EQ(SaveSystem::GetSaveNames(), (Names{"ALU", "Global"}));
}

TEST_F(SaveSystemTest, UnsafeChipNamesGiveNoPath) {
    for (const std::string& name : kUnsafeNames) {
        SCOPED_TRACE(name);
        errors.lines.clear();
        EXPECT_FALSE(SaveSystem::IsSafeChipName(name));
        EXPECT_FALSE(SaveSystem::GetPathToSaveFile(name));
        EXPECT_FALSE(SaveSystem::GetPathToWireSaveFile(name));
        EXPECT_FALSE(SaveSystem::GetPathToGlobalSaveFile(name));
        EXPECT_FALSE(SaveSystem::GetPathToGlobalWireSaveFile(name));
        // One message for each of the four path functions; asking IsSafeChipName adds none.
        EXPECT_EQ(errors.lines.size(), 4u);
    }
    // Dots are refused only when the whole name is "." or "..". Three dots, a leading dot or a dot
    // in the middle make ordinary file names.
    for (const char* name : {"", "...", ".A", "A.B", "A B", "NAND(2)"}) EXPECT_TRUE(SaveSystem::IsSafeChipName(name)) << name;
}

// On a file system that ignores case, a project called "global" would share its folder with
// Global. The whole name has to match, so a letter less, a letter more or a space makes it an
// ordinary name.
TEST(SaveSystemNames, GlobalIsReservedInAnyMixOfCase) {
    for (const char* name : {"global", "GLOBAL", "Global", "gLoBaL"}) EXPECT_TRUE(NameRule::IsSharedFolderName(name)) << name;
    for (const char* name : {"", "globa", "globals", " global", "glob al", "Untitled"})
        EXPECT_FALSE(NameRule::IsSharedFolderName(name)) << name;
}

}  // namespace
}  // namespace chipsmith
