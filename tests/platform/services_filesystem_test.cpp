/*
 * Runs the file helpers against real files in a temporary folder, and the name patterns against a
 * table of cases that needs no disk. Each test with files starts in an empty folder and captures
 * error lines. It calls a helper and then checks the returned value, what is left on disk and
 * often the number of lines logged, because a failing call is expected to return false, nothing or
 * an empty list and to log one error. Listings taken after a write also show that no temporary
 * file was left.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/services/FileSystem.h"
#include "support/LogCapture.h"
#include "support/ShippedKeys.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// One row of the table: whether the whole of name, not just a part, fits pattern.
struct PatternCase {
    const char* name;
    const char* pattern;
    bool matches;
};

class PatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(PatternTest, MatchesLikeAShellGlob) {
    EXPECT_EQ(FileSystem::MatchesPattern(GetParam().name, GetParam().pattern), GetParam().matches);
}

// The rows with a*bcd need a star that can try again. In abcbcd the first b is followed by cb, not
// cd, so the star has to grow and take bc before the rest fits; in abcbce no length works. A star
// may also take nothing, as in .txt, but ? needs one character, so a*?c fails on ac.
INSTANTIATE_TEST_SUITE_P(
    Globs, PatternTest,
    ::testing::Values(PatternCase{"AND.txt", "*.txt", true}, PatternCase{"AND.txt.tmp", "*.txt", false},
                      PatternCase{".txt", "*.txt", true}, PatternCase{"a.TXT", "*.txt", false},
                      PatternCase{"anything", "*", true}, PatternCase{"", "*", true}, PatternCase{"", "?", false},
                      PatternCase{"ab", "a?", true}, PatternCase{"a", "a?", false},
                      PatternCase{"a\xC3\xA9", "a?", true},  // ? is one character, not one byte
                      PatternCase{"abcbcd", "a*bcd", true}, PatternCase{"abcbce", "a*bcd", false},
                      PatternCase{"x.y.z", "*.*.*", true}, PatternCase{"x.y", "*.*.*", false},
                      PatternCase{"abc", "abc", true}, PatternCase{"abcd", "abc", false},
                      PatternCase{"abc", "a**c", true}, PatternCase{"ac", "a*?c", false}));

// Every test works in a fresh folder of its own and logs what failed.
class FileSystemTest : public ::testing::Test {
protected:
    fs::path root;
    LogCapture errors{LogLevel::Error};

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep runs at the same time from sharing a folder.
        root = fs::temp_directory_path() /
               ("chipsmith-fs-" + std::to_string(getpid()) + "-" + info->name());
        // Clears what a run that broke off may have left under the same name.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        fs::remove_all(root);
    }

    // The parent folder has to exist: a stream that fails to open reports nothing here.
    void Touch(const fs::path& p, const std::string& text = "x") { std::ofstream(p) << text; }
    // Keeps the order of the paths, so a comparison also checks how the listing was sorted.
    std::vector<std::string> Names(const std::vector<fs::path>& paths) {
        std::vector<std::string> out;
        for (auto& p : paths) out.push_back(p.filename().string());
        return out;
    }
};

TEST_F(FileSystemTest, ListsFilesByPatternSortedAndFoldersApart) {
    fs::create_directories(root / "WireLayout");
    fs::create_directories(root / "B.txt");  // a folder, even though its name matches
    Touch(root / "c.txt");
    Touch(root / "a.txt");
    Touch(root / "b.json");
    Touch(root / "WireLayout" / "inner.txt");

    // inner.txt is missing from the list because only the folder itself is searched, not those
    // below it.
    EXPECT_EQ(Names(FileSystem::ListFiles(root, "*.txt")), (std::vector<std::string>{"a.txt", "c.txt"}));
    EXPECT_EQ(Names(FileSystem::ListFiles(root)), (std::vector<std::string>{"a.txt", "b.json", "c.txt"}));
    EXPECT_EQ(Names(FileSystem::ListDirectories(root)), (std::vector<std::string>{"B.txt", "WireLayout"}));
    // Entries come back with the folder in front, ready to be opened.
    EXPECT_EQ(FileSystem::ListFiles(root, "*.txt")[0], root / "a.txt");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(FileSystemTest, ListingAMissingFolderGivesNothingAndLogs) {
    EXPECT_TRUE(FileSystem::ListFiles(root / "missing").empty());
    EXPECT_TRUE(FileSystem::ListDirectories(root / "missing").empty());
    // One line from each of the two calls.
    EXPECT_EQ(errors.lines.size(), 2u);
}

TEST_F(FileSystemTest, WriteThenReadGivesTheSameText) {
    // The third text has a zero byte in the middle, so its length of 8 is given; without it the
    // string would end at nul. Line ends must come back as they were written, with \r\n not turned
    // into \n.
    const std::string texts[] = {"", "line\nline\r\n", std::string("nul\0byte", 8), "\xC3\xA9t\xC3\xA9"};
    for (const std::string& text : texts) {
        ASSERT_TRUE(FileSystem::WriteAllText(root / "f.txt", text));
        // An empty optional isn't equal to any string, so a failed read can't pass for the empty
        // text.
        EXPECT_EQ(FileSystem::ReadAllText(root / "f.txt"), text);
    }
    EXPECT_EQ(Names(FileSystem::ListFiles(root)), (std::vector<std::string>{"f.txt"}));  // no temporary left
}

TEST_F(FileSystemTest, FailedWriteKeepsWhatWasThere) {
    EXPECT_FALSE(FileSystem::WriteAllText(root / "missing" / "f.txt", "x"));
    // Writing doesn't create missing parent folders, and the failed attempt leaves none behind.
    EXPECT_FALSE(FileSystem::Exists(root / "missing"));

    // A folder in the way: the rename fails, the folder and its contents stay, no temporary.
    fs::create_directories(root / "taken");
    Touch(root / "taken" / "keep.txt", "kept");
    EXPECT_FALSE(FileSystem::WriteAllText(root / "taken", "new"));
    EXPECT_EQ(FileSystem::ReadAllText(root / "taken" / "keep.txt"), "kept");
    // The folder taken isn't a file and isn't listed, so an empty list means that no temporary
    // stayed.
    EXPECT_EQ(Names(FileSystem::ListFiles(root)), std::vector<std::string>{});
    EXPECT_EQ(errors.lines.size(), 2u);
}

TEST_F(FileSystemTest, ReadingWhatIsNotAFileFails) {
    EXPECT_EQ(FileSystem::ReadAllText(root / "missing.txt"), std::nullopt);
    // A folder exists but has no text to give, so it fails like a missing file.
    EXPECT_EQ(FileSystem::ReadAllText(root), std::nullopt);
    EXPECT_EQ(errors.lines.size(), 2u);
}

// Each failure is logged as a sentence a window can translate, its line in English as before;
// the system's words for the error are no words of ours: they go in as its last argument.
TEST_F(FileSystemTest, FailuresAreSentencesWithTheSystemsWordsPassedOn) {
    EXPECT_TRUE(FileSystem::ListFiles(root / "missing").empty());
    EXPECT_EQ(FileSystem::ReadAllText(root / "missing.txt"), std::nullopt);
    EXPECT_FALSE(FileSystem::WriteAllText(root / "missing" / "f.txt", "x"));
    EXPECT_FALSE(FileSystem::DeleteFile(root / "missing.txt"));
    // The loop below uses one index for both lists, so they must be equally long.
    ASSERT_EQ(errors.sentences.size(), errors.lines.size());
    ASSERT_EQ(errors.lines.size(), 4u);
    // Asks the system for its wording, which differs between platforms, instead of writing it out.
    const std::string absent = std::make_error_code(std::errc::no_such_file_or_directory).message();
    // Lines follow the order of the calls, so index 1 belongs to ReadAllText.
    EXPECT_EQ(errors.lines[1], "Could not read " + (root / "missing.txt").string() + ": " + absent);
    for (size_t i = 0; i < errors.lines.size(); ++i) {
        const Sentence& sentence = errors.sentences[i];
        EXPECT_EQ(sentence.Plain(), errors.lines[i]);
        EXPECT_FALSE(sentence.key.empty()) << errors.lines[i];
        // All four calls fail for the same reason, a path that doesn't exist, so one text fits the
        // last argument of each.
        EXPECT_EQ(sentence.arguments.back(), absent) << errors.lines[i];
        ExpectShippedKeys(sentence);
    }
}

TEST_F(FileSystemTest, DeleteRecursiveRemovesTheWholeTree) {
    fs::create_directories(root / "Project" / "WireLayout");
    Touch(root / "Project" / "A.txt");
    Touch(root / "Project" / "WireLayout" / "A.txt");
    EXPECT_TRUE(FileSystem::DeleteRecursive(root / "Project"));
    EXPECT_FALSE(FileSystem::Exists(root / "Project"));
    EXPECT_TRUE(FileSystem::IsDirectory(root));
    EXPECT_TRUE(errors.lines.empty());

    // Deleting what isn't there is a failure here, whereas the standard remove_all would just
    // report that it removed nothing.
    EXPECT_FALSE(FileSystem::DeleteRecursive(root / "Project"));
    EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(FileSystemTest, DeleteFileRemovesFilesOnly) {
    Touch(root / "a.txt");
    fs::create_directories(root / "dir");
    EXPECT_TRUE(FileSystem::DeleteFile(root / "a.txt"));
    EXPECT_FALSE(FileSystem::Exists(root / "a.txt"));
    EXPECT_FALSE(FileSystem::DeleteFile(root / "a.txt"));
    // Even an empty folder is refused, although the standard remove would delete it.
    EXPECT_FALSE(FileSystem::DeleteFile(root / "dir"));
    EXPECT_TRUE(FileSystem::IsDirectory(root / "dir"));
    // One error for the file that was already gone and one for the folder.
    EXPECT_EQ(errors.lines.size(), 2u);
}

TEST_F(FileSystemTest, CreateDirectoriesMakesParentsAndAcceptsExisting) {
    EXPECT_TRUE(FileSystem::CreateDirectories(root / "SaveData" / "Global" / "WireLayout"));
    EXPECT_TRUE(FileSystem::IsDirectory(root / "SaveData" / "Global" / "WireLayout"));
    // A folder that exists counts as success and logs nothing, so callers needn't check first.
    EXPECT_TRUE(FileSystem::CreateDirectories(root / "SaveData"));
    Touch(root / "file");
    // A file in the folder's place, or further up its path as in the next call, makes the folder
    // impossible. Each attempt logs one error.
    EXPECT_FALSE(FileSystem::CreateDirectories(root / "file"));
    EXPECT_FALSE(FileSystem::CreateDirectories(root / "file" / "below"));
    EXPECT_EQ(errors.lines.size(), 2u);
}

}  // namespace
}  // namespace chipsmith
