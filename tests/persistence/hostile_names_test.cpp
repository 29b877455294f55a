#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/projects/ChipImporter.h"
#include "editor/projects/import_support.h"
#include "editor/projects/load_support.h"
#include "persistence/ChipFileJson.h"
#include "persistence/NameRule.h"
#include "support/HostileNames.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

void ExpectReason(const std::optional<std::string>& problem, const std::string& reason) {
    if (reason.empty()) {
        EXPECT_FALSE(problem) << *problem;
    } else {
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(reason), std::string::npos) << *problem;
    }
}

TEST(NameRule, RefusesEachHostileNameWithItsReason) {
    for (const HostileName& row : HostileNames()) {
        SCOPED_TRACE(row.name);
        ExpectReason(NameRule::ChipNameProblem(row.name), row.chipReason);
        ExpectReason(NameRule::ProjectNameProblem(row.name), row.projectReason);
        ExpectReason(NameRule::StoredNameProblem(row.name), row.storedReason);
    }
}

TEST(NameRule, TrimsSurroundingWhiteSpaceSilentlyAndNeedsSomethingLeft) {
    EXPECT_EQ(NameRule::Trimmed(" \t ADDER \n"), "ADDER");
    EXPECT_FALSE(NameRule::ChipNameProblem("  ADDER  "));
    ExpectReason(NameRule::ChipNameProblem(" CON "), "is the name of a device");
    ExpectReason(NameRule::ChipNameProblem(" \t "), "a name is needed");
    ExpectReason(NameRule::ProjectNameProblem(""), "a name is needed");
    ExpectReason(NameRule::ProjectNameProblem(" gLoBaL "), "is the name of the shared folder");
    // The workspace file's name, and NUL, on disk.
    EXPECT_FALSE(NameRule::StoredNameProblem(""));
    ExpectReason(NameRule::StoredNameProblem(std::string("A\0B", 3)), "NUL");
    ExpectReason(NameRule::StoredNameProblem("."), "names a folder");
}

TEST(NameRule, CountsCodePointsNotBytes) {
    std::string name;
    for (int i = 0; i < 64; ++i) name += "\xE5\x9B\x9E";  // 64 code points, 192 bytes
    EXPECT_FALSE(NameRule::ChipNameProblem(name));
    ExpectReason(NameRule::ChipNameProblem(name + "X"), "longer than 64");
}

// What a name field drops as it is typed: what no name may hold, one character at a time, and
// what passes the longest name; never what only a whole name is refused for.
TEST(NameRule, ATypedCharacterIsDroppedOnlyWhenNoNameCouldHoldIt) {
    const std::string longest(NameRule::kMaxCodePoints, 'X');
    const struct {
        std::string text;
        char32_t typed;
        std::string said;  // empty: taken
    } rows[] = {
        {"A", U'/', "\u201C/\u201D is not allowed in a name"},
        {"A", U'\\', "\u201C\\\u201D is not allowed in a name"},
        {"", U':', "\u201C:\u201D is not allowed in a name"},
        {"A", U'<', "\u201C<\u201D"}, {"A", U'>', "\u201C>\u201D"}, {"A", U'"', "\u201C\"\u201D"},
        {"A", U'|', "\u201C|\u201D"}, {"A", U'?', "\u201C?\u201D"}, {"A", U'*', "\u201C*\u201D"},
        {"A", U'\t', "A control character is not allowed in a name"},
        {"A", U'\x85', "A control character is not allowed in a name"},
        {longest, U'X', "A name holds at most 64 characters"},
        {longest, U' ', ""},  // trimmed away, it may never count
        {"  " + longest.substr(1) + "  ", U'X', ""},
        {"", U'A', ""}, {"CO", U'N', ""}, {"A", U'.', ""}, {"GLOBA", U'L', ""}, {"A", U'\u00E9', ""},
        {"A", U'\u56DE', ""}, {"A", U'-', ""}, {"A", U'(', ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text + " + U+" + std::to_string(static_cast<unsigned>(row.typed)));
        const std::optional<Sentence> refusal = NameRule::TypedCharacterRefusal(row.text, row.typed);
        if (row.said.empty()) {
            EXPECT_FALSE(refusal) << refusal->Plain();
        } else {
            ASSERT_TRUE(refusal);
            EXPECT_NE(refusal->Plain().find(row.said), std::string::npos) << refusal->Plain();
        }
    }
}

// A chip of the shared folder carrying a hostile name, under a harmless file name: import
// refuses it with the reason and writes nothing into the project.
TEST_F(ImportTest, RefusesEveryHostileChipNameWithItsReason) {
    for (const HostileName& row : HostileNames()) {
        SCOPED_TRACE(row.name);
        SavedChip chip = MakeChip(row.name, 0, {"NOT"});
        const std::optional<std::string> text = ChipFileJson::ToJson(chip);
        // Text that is not UTF-8 cannot be in a JSON file at all. A name that is fine is shared
        // under its own file name, as saving would; the others under a harmless one.
        const bool fine = row.storedReason.empty() && row.chipReason.empty();
        const fs::path file = fine ? *SaveSystem::GetPathToGlobalSaveFile(row.name) : SaveSystem::GlobalDirectoryPath() / "H.txt";
        WriteFile(file, text ? *text : "{\"name\": \"" + row.name + "\"}");
        WriteFile(SaveSystem::GlobalWireLayoutDirectoryPath() / file.filename(), LayoutText(0));
        errors.lines.clear();  // the writer's refusal of text that is not UTF-8
        importer->Import({file.string()});
        const std::string reason = !row.storedReason.empty() ? (text ? row.storedReason : "is not JSON") : row.chipReason;
        if (reason.empty()) {
            EXPECT_EQ(ImportErrors(), Names{});
            for (const std::string& name : ProjectChips()) fs::remove(Own(name)), fs::remove(OwnWires(name));
            continue;
        }
        ASSERT_EQ(ImportErrors().size(), 1u);
        EXPECT_NE(ImportErrors()[0].find(reason), std::string::npos) << ImportErrors()[0];
        EXPECT_EQ(ProjectChips(), Names{});
    }
}

class HostileNamesOnDisk : public LoadFixture {};

// Chips made before the rule still load, whatever their name, unless the name cannot be a file
// here; a chip using one of them as a component loads with it.
TEST_F(HostileNamesOnDisk, LoadOrAreRefusedByTheRuleForNamesOnDisk) {
    for (const HostileName& row : HostileNames()) {
        SCOPED_TRACE(row.name);
        // A chip named like a built-in one meets the built-in chip at load, whatever the rule.
        if (row.chipReason.find("built-in") != std::string::npos) continue;
        fs::remove_all(ProjectFolder());
        fs::create_directories(ProjectFolder() / "WireLayout");
        SavedChip part;
        part.name = row.name;
        part.savedComponentChips.resize(1);
        part.savedComponentChips[0].chipName = "NOT";
        part.savedComponentChips[0].inputPins.resize(1);
        part.savedComponentChips[0].inputPins[0].parentChipIndex = -1;
        part.savedComponentChips[0].outputPinNames = {"OUT"};
        SavedChip user = part;
        user.name = "USER";
        user.creationIndex = 1;
        user.savedComponentChips[0] = SavedComponentChip{};
        user.savedComponentChips[0].chipName = row.name;  // a chip without pins
        const std::optional<std::string> partText = ChipFileJson::ToJson(part);
        if (!partText) continue;  // not UTF-8: no JSON file can hold it
        WriteFile(ProjectFolder() / "PART.txt", *partText);
        WriteFile(ProjectFolder() / "USER.txt", *ChipFileJson::ToJson(user));
        LogCapture errors{LogLevel::Error};
        Restart();
        if (row.storedReason.empty()) {
            EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
            EXPECT_EQ(LoadedChipButtons(), (std::vector<std::string>{row.name, "USER"}));
        } else {
            ASSERT_TRUE(notice().IsShown());
            EXPECT_NE(NoticeText().find("PART.txt: name cannot be a file name here: "), std::string::npos) << NoticeText();
            EXPECT_NE(NoticeText().find(row.storedReason), std::string::npos) << NoticeText();
        }
    }
}

}  // namespace
}  // namespace chipsmith
