/*
 * Checks that a save replaces files whole or not at all, that an interrupted save of several files
 * is settled by recovery, and that a file outside the data folder keeps its text throughout. The
 * fixture builds a data folder and an outside folder for each test and makes the names of
 * temporaries count upwards, so a test can plant a link where the next one would go. No process is
 * killed: the recovery tests lay out the files that a stopped save would leave, call Recover and
 * look at the result. The last test covers the file lock, which must refuse a second holder and a
 * link in its place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/services/AtomicFile.h"
#include "platform/services/FileLock.h"
#include "support/LogCapture.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// A data folder with a file outside it that nothing may ever write, and temporary names the
// test can predict.
class AtomicFileTest : public ::testing::Test {
protected:
    fs::path base, root, outside;
    // Collects what is logged as an error, so a test can require none or an exact number.
    LogCapture errors{LogLevel::Error};
    // The number last given out as a name; the next one is one higher.
    int nextName = 0;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep runs at the same time apart. The removal that follows
        // clears what an earlier run with the same id may have left.
        base = fs::temp_directory_path() / ("chipsmith-atomic-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(base);
        root = base / "data";
        outside = base / "outside";
        fs::create_directories(root / "Global");
        fs::create_directories(outside);
        Put(outside / "victim.txt", "victim");
        // The lambda holds a pointer to this fixture, while the name source outlives it. TearDown
        // has to take it back, or a later write would call into a destroyed object.
        AtomicFile::SetNameSource([this] { return Hex(++nextName); });
    }
    void TearDown() override {
        AtomicFile::SetNameSource({});
        fs::remove_all(base);
    }

    // Pads to 16 lower-case hexadecimal digits: 13 gives fifteen zeros and a d.
    static std::string Hex(int n) {
        std::ostringstream out;
        out << std::hex << n;
        return std::string(16 - out.str().size(), '0') + out.str();
    }
    // Spells the name a temporary gets for number n; for 1 it is .chipsmith-0000000000000001.tmp.
    static fs::path Temporary(const fs::path& folder, int n) { return folder / (".chipsmith-" + Hex(n) + ".tmp"); }
    // The stream lives only for this statement, so the text is written out and the file closed
    // when Put returns.
    static void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // A file that can't be opened reads as an empty string, so the tests compare with text that
    // isn't empty.
    static std::string Get(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Every entry of a folder, links and hidden files too.
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no set order, so they are sorted to compare
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // A commit record as a save writes it, with its renames.
    static std::string Record(const std::vector<std::pair<fs::path, fs::path>>& renames) {
        // One header line, then for each rename the temporary and its target, each as its length
        // in bytes, a colon, the path and a newline: /a/b becomes 4:/a/b. The closing end shows
        // that the record was written whole.
        std::string text = "chipsmith commit record 1\n";
        for (const auto& [temporary, target] : renames)
            for (const fs::path& p : {temporary, target}) text += std::to_string(p.string().size()) + ":" + p.string() + "\n";
        return text + "end\n";
    }
};

TEST_F(AtomicFileTest, WritesThroughAFreshHiddenTemporaryAndLeavesNothingBehind) {
    // Fixes the mask, so the 0644 expected below doesn't depend on who runs the test. It belongs
    // to the whole process and is put back right after the writes.
    const mode_t previous = ::umask(022);
    ASSERT_TRUE(AtomicFile::Write(root / "A.txt", "new"));
    ASSERT_TRUE(AtomicFile::Write(root / "A.txt", "newer"));
    ::umask(previous);
    EXPECT_EQ(Get(root / "A.txt"), "newer");
    EXPECT_EQ(Entries(root), (std::vector<std::string>{"A.txt", "Global"}));
    struct stat info {};
    ASSERT_EQ(::stat((root / "A.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u) << "a user file's permissions";
    EXPECT_TRUE(AtomicFile::IsTemporaryName(Temporary(root, 1).filename().string()));
    EXPECT_FALSE(Temporary(root, 1).string().ends_with(".txt"));
    EXPECT_TRUE(errors.lines.empty());
}

// A symlink planted where the temporary would go, pointing at a file or at nothing, and one
// planted at the file itself: none is ever followed.
TEST_F(AtomicFileTest, APlantedSymlinkIsNeverFollowed) {
    fs::create_symlink(outside / "victim.txt", Temporary(root, 1));
    // Numbers 1 and 2 are the first two the counter gives, so Write has to pass over both.
    // Following the first would change the victim, following the second would create a file
    // outside.
    fs::create_symlink(outside / "created.txt", Temporary(root, 2));
    ASSERT_TRUE(AtomicFile::Write(root / "A.txt", "new"));
    EXPECT_EQ(Get(root / "A.txt"), "new");
    EXPECT_EQ(Get(outside / "victim.txt"), "victim");
    EXPECT_FALSE(fs::exists(outside / "created.txt"));
    // The planted link is still there: Write took another name and didn't clear the way.
    EXPECT_TRUE(fs::is_symlink(Temporary(root, 1)));

    fs::create_symlink(outside / "victim.txt", root / "B.txt");
    // Here the link is the target itself. It is replaced by a regular file, and what it pointed at
    // keeps its text.
    ASSERT_TRUE(AtomicFile::Write(root / "B.txt", "mine"));
    EXPECT_FALSE(fs::is_symlink(root / "B.txt"));
    EXPECT_EQ(Get(root / "B.txt"), "mine");
    EXPECT_EQ(Get(outside / "victim.txt"), "victim");

    // The temporaries of a save of several files, and its commit record, are made the same way.
    nextName = 10;
    fs::create_symlink(outside / "victim.txt", Temporary(root / "Global", 11));
    // The d stands for 13, the third number after 10: the record's turn when each of the two files
    // has taken one before it.
    fs::create_symlink(outside / "victim.txt", root / ".chipsmith-000000000000000d.commit");
    ASSERT_TRUE(AtomicFile::WriteAll({{root / "C.txt", "c"}, {root / "Global" / "C.txt", "c"}}, root));
    EXPECT_EQ(Get(root / "Global" / "C.txt"), "c");
    EXPECT_EQ(Get(outside / "victim.txt"), "victim");
}

TEST_F(AtomicFileTest, ASaveOfSeveralFilesWritesThemAllAndNoRecordStays) {
    Put(root / "A.txt", "old");
    ASSERT_TRUE(AtomicFile::WriteAll({{root / "A.txt", "a"}, {root / "Global" / "A.txt", "a2"}}, root));
    EXPECT_EQ(Get(root / "A.txt"), "a");
    EXPECT_EQ(Get(root / "Global" / "A.txt"), "a2");
    // Neither a temporary nor the commit record may remain beside the saved files.
    EXPECT_EQ(Entries(root), (std::vector<std::string>{"A.txt", "Global"}));
    EXPECT_EQ(Entries(root / "Global"), std::vector<std::string>{"A.txt"});
}

TEST_F(AtomicFileTest, ASaveThatCannotCompleteWritesNothing) {
    Put(root / "A.txt", "old");
    fs::create_directories(root / "Global" / "A.txt" / "inside");  // a folder in the way
    // A file can't be renamed over a folder, so the second target is out of reach. The first could
    // be written, but must stay old all the same.
    EXPECT_FALSE(AtomicFile::WriteAll({{root / "A.txt", "a"}, {root / "Global" / "A.txt", "a"}}, root));
    // Here the second target lies outside the data folder given as the last argument, which turns
    // down the save as a whole.
    EXPECT_FALSE(AtomicFile::WriteAll({{root / "A.txt", "a"}, {outside / "victim.txt", "a"}}, root));
    EXPECT_EQ(Get(root / "A.txt"), "old");
    EXPECT_EQ(Get(outside / "victim.txt"), "victim");
    EXPECT_EQ(Entries(root), (std::vector<std::string>{"A.txt", "Global"}));
    // One error for each of the two refused saves.
    EXPECT_EQ(errors.lines.size(), 2u);
}

// The states a kill can leave a save of two files in, and what the recovery makes of each.
TEST_F(AtomicFileTest, RecoveryRollsARecordForwardAndDeletesTemporariesWithoutOne) {
    const fs::path a = root / "A.txt", shared = root / "Global" / "A.txt";
    const fs::path ta = Temporary(root, 100), tshared = Temporary(root / "Global", 101);
    const fs::path record = root / ".chipsmith-00000000000000ff.commit";
    struct Case {
        const char* moment;
        bool recordWritten;
        bool firstRenamed;
        std::string expected;
    };
    // Without a record both files stay old. Once it exists both must become new, however many
    // renames were already done.
    for (const Case& c : {Case{"temporaries written", false, false, "old"}, Case{"record written", true, false, "new"},
                          Case{"first file renamed", true, true, "new"}}) {
        SCOPED_TRACE(c.moment);
        Put(a, c.firstRenamed ? "new" : "old");
        Put(shared, "old");
        // A rename takes the temporary's name away, so ta is laid out only while its rename is
        // still to come.
        if (!c.firstRenamed) Put(ta, "new");
        Put(tshared, "new");
        if (c.recordWritten) Put(record, Record({{ta, a}, {tshared, shared}}));
        // In the third case the record still lists a rename whose temporary is gone. Recovery has
        // to take it as done and go on to the second file.
        EXPECT_TRUE(AtomicFile::Recover(root, {root, root / "Global"}));
        EXPECT_EQ(Get(a), c.expected);
        EXPECT_EQ(Get(shared), c.expected) << "both copies agree";
        EXPECT_EQ(Entries(root), (std::vector<std::string>{"A.txt", "Global"}));
        EXPECT_EQ(Entries(root / "Global"), std::vector<std::string>{"A.txt"});
    }
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(AtomicFileTest, ARecordThatIsNotWholeOrReachesOutsideIsDroppedAndRenamesNothing) {
    const fs::path a = root / "A.txt";
    const fs::path ta = Temporary(root, 100);
    const fs::path outsideTemporary = Temporary(outside, 101);
    // ta and outsideTemporary exist each time a record is tried, so a missing file isn't what
    // stops the records that name them. The header line is 26 characters long, so the torn record
    // ends 4 characters into its first entry. The path through ".." begins with the data folder's
    // own path, so a look at its start alone wouldn't reveal where it leads.
    const std::string records[] = {
        Record({{ta, a}}).substr(0, 30),                          // torn
        Record({{ta, a}}) + "more",                               // something after the end
        Record({{outsideTemporary, outside / "victim.txt"}}),     // outside the data folder
        Record({{ta, root / ".." / "outside" / "victim.txt"}}),   // out through ".."
        Record({{ta, root / "Global" / "A.txt"}}),                // a temporary of another folder
        Record({{root / "B.txt", a}}),                            // not a temporary's name
    };
    for (const std::string& text : records) {
        SCOPED_TRACE(text);
        // Laid out anew for each record, since recovery removes ta and the record every time.
        Put(a, "old");
        Put(ta, "new");
        Put(outsideTemporary, "new");
        Put(root / ".chipsmith-00000000000000ff.commit", text);
        AtomicFile::Recover(root, {root});
        EXPECT_EQ(Get(a), "old");
        EXPECT_EQ(Get(outside / "victim.txt"), "victim");
        EXPECT_EQ(Entries(root), (std::vector<std::string>{"A.txt", "Global"}));
    }
    // A temporary that is a link is not renamed into place, and is removed as a link.
    fs::create_symlink(outside / "victim.txt", ta);
    // This record is whole and names proper paths; only the link in the temporary's place stands
    // in the way.
    Put(root / ".chipsmith-00000000000000ff.commit", Record({{ta, a}}));
    AtomicFile::Recover(root, {root});
    EXPECT_EQ(Get(a), "old");
    EXPECT_EQ(Get(outside / "victim.txt"), "victim");
    EXPECT_EQ(Entries(root), (std::vector<std::string>{"A.txt", "Global"}));
}

TEST_F(AtomicFileTest, ALockIsExclusiveUntilItsHolderLetsGo) {
    // Starts as true, so the check below proves that TryTake sets it to false.
    bool elsewhere = true;
    FileLock first = FileLock::TryTake(root / "lock", &elsewhere);
    ASSERT_TRUE(first.Held());
    EXPECT_FALSE(elsewhere);
    // The holder is in the same process and the lock is refused all the same. The flag tells a
    // lock that is held from one that can't be taken for another reason.
    EXPECT_FALSE(FileLock::TryTake(root / "lock", &elsewhere).Held());
    EXPECT_TRUE(elsewhere);
    EXPECT_FALSE(FileLock::Take(root / "lock", std::chrono::milliseconds(20)).Held());
    // Assigning an empty lock lets go of the held one, so the next attempt succeeds.
    first = FileLock();
    EXPECT_TRUE(FileLock::TryTake(root / "lock", &elsewhere).Held());

    fs::create_symlink(outside / "victim.txt", root / "linked");
    EXPECT_FALSE(FileLock::TryTake(root / "linked", &elsewhere).Held());
    // A link is refused, but not reported as a lock that someone else holds.
    EXPECT_FALSE(elsewhere);
    EXPECT_EQ(Get(outside / "victim.txt"), "victim");
}

}  // namespace
}  // namespace chipsmith
