/*
 * Checks that a project is held by one window at a time and that a save cut short is finished
 * later, either when the project is opened or ahead of the next save. The tests work on real files
 * below root. A second window is imitated by a FileLock held in this process, and a killed save by
 * the temporary and the commit record written by hand. The calls go through SaveSystem's static
 * functions, so what one test opens has to be closed before the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PersistenceTestSupport.h"
#include "persistence/SaveSystem.h"
#include "platform/services/FileLock.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

class ProjectLock : public DataFolderTest {
protected:
    void TearDown() override {
        // Comes before the base class's part, so that no project is still open when the data
        // folder is taken down.
        SaveSystem::CloseProject();
        DataFolderTest::TearDown();
    }
    fs::path SaveData() const { return root / "SaveData"; }
    // What another window holds while it has the project open.
    FileLock OtherWindow(const std::string& project) {
        // The lock file lies inside the project's folder, so the folder has to be there before the
        // lock is taken.
        fs::create_directories(SaveData() / project);
        FileLock lock = FileLock::TryTake(SaveData() / project / ".chipsmith.lock");
        EXPECT_TRUE(lock.Held());
        return lock;
    }
    // Builds the record in four lines: a heading, the temporary, the target and a closing "end".
    // Each path is preceded by its length, so a path "/a/b" is written as "4:/a/b".
    static std::string Record(const fs::path& temporary, const fs::path& target) {
        const auto entry = [](const fs::path& p) { return std::to_string(p.string().size()) + ":" + p.string() + "\n"; };
        return "chipsmith commit record 1\n" + entry(temporary) + entry(target) + "end\n";
    }
};

TEST_F(ProjectLock, AProjectOpenInAnotherWindowIsNotOpenedAgain) {
    // A project is open beforehand so that the refusal can be seen to leave it active.
    ASSERT_EQ(SaveSystem::OpenProject("Before"), std::nullopt);
    {
        // Lives until the end of this block: the same OpenProject call is refused inside it and
        // succeeds after it.
        FileLock other = OtherWindow("ALU");
        const std::optional<Sentence> refused = SaveSystem::OpenProject("ALU");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->Plain(), "ALU is open in another window");
        EXPECT_EQ(SaveSystem::GetNameOfProject(), "Before");
        EXPECT_FALSE(SaveSystem::DeleteProject("ALU"));
        EXPECT_TRUE(fs::exists(SaveData() / "ALU"));
    }
    EXPECT_EQ(SaveSystem::OpenProject("ALU"), std::nullopt);
    EXPECT_EQ(SaveSystem::GetNameOfProject(), "ALU");
    EXPECT_EQ(SaveSystem::OpenProject("ALU"), std::nullopt) << "this window may open its own project again";
    // Now this window holds it, and the one it left is free again.
    EXPECT_FALSE(FileLock::TryTake(SaveData() / "ALU" / ".chipsmith.lock").Held());
    // The FileLock returned here is a temporary that ends with the statement, so a successful
    // probe does not keep the project locked.
    EXPECT_TRUE(FileLock::TryTake(SaveData() / "Before" / ".chipsmith.lock").Held());
    SaveSystem::CloseProject();
    EXPECT_TRUE(FileLock::TryTake(SaveData() / "ALU" / ".chipsmith.lock").Held());
}

TEST_F(ProjectLock, OpeningCompletesAnInterruptedSaveAndDeletesStrayTemporaries) {
    SaveSystem::SetActiveProject("ALU");
    ASSERT_TRUE(SaveSystem::Init());
    // A save of ADD killed after its commit record: the shared copy was not renamed yet.
    const fs::path shared = SaveSystem::GlobalDirectoryPath() / "ADD.txt";
    const fs::path temporary = SaveSystem::GlobalDirectoryPath() / ".chipsmith-00000000000000aa.tmp";
    WriteFile(shared, "old");
    WriteFile(temporary, "new");
    WriteFile(SaveData() / ".chipsmith-00000000000000ab.commit", Record(temporary, shared));
    // And one killed before its record: its temporary is all that is left.
    const fs::path stray = SaveSystem::CurrentSaveProfileWireLayoutDirectoryPath() / ".chipsmith-00000000000000ac.tmp";
    WriteFile(stray, "half");

    ASSERT_EQ(SaveSystem::OpenProject("ALU"), std::nullopt);
    EXPECT_EQ(*FileSystem::ReadAllText(shared), "new");
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(stray));
    EXPECT_FALSE(fs::exists(SaveData() / ".chipsmith-00000000000000ab.commit"));
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(ProjectLock, ASaveCompletesAnInterruptedOneFirst) {
    SaveSystem::SetActiveProject("ALU");
    ASSERT_TRUE(SaveSystem::Init());
    const fs::path shared = SaveSystem::GlobalDirectoryPath() / "ADD.txt";
    const fs::path temporary = SaveSystem::GlobalDirectoryPath() / ".chipsmith-00000000000000aa.tmp";
    WriteFile(temporary, "interrupted");
    WriteFile(SaveData() / ".chipsmith-00000000000000ab.commit", Record(temporary, shared));

    const fs::path own = *SaveSystem::GetPathToSaveFile("ADD");
    // The record has to be carried out before the new files are put in place. The other way round,
    // "interrupted" would be renamed over the "newest" in the shared file.
    ASSERT_TRUE(SaveSystem::WriteTogether({{own, "newest"}, {shared, "newest"}}));
    EXPECT_EQ(*FileSystem::ReadAllText(shared), "newest") << "the older save never lands over the newer one";
    EXPECT_EQ(*FileSystem::ReadAllText(own), "newest");
    EXPECT_FALSE(fs::exists(temporary));
}

}  // namespace
}  // namespace chipsmith
