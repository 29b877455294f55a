/*
 * Puts damaged or extreme files into a project and checks that each ends either in a normal load
 * or in an error notice that gives the reason. Small text builders produce chip documents with one
 * part to spoil, and MalformedCases() collects them in a table of files and expected words. The
 * first test writes each row into an emptied project folder and restarts the application; the
 * second sends a few bad texts through reopening and importing. What counts is the notice in the
 * window, so an error that was merely logged would fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/projects/ChipImporter.h"
#include "editor/projects/ChipReopener.h"
#include "editor/projects/load_support.h"
#include "editor/workspace/Workbench.h"
#include "persistence/ChipFileJson.h"
#include "platform/services/FileSystem.h"

namespace chipsmith {
namespace {

namespace fs = std::filesystem;

// An inverter whose first component stands at (x, 0).
std::string Inverter(const std::string& name = "INV", const std::string& x = "0", const std::string& index = "0",
                     const std::string& extra = "") {
    // The arguments are pasted into the text as they are, so x and index can be something no
    // number type could hold, such as NaN or 2147483647 followed by more digits. extra lands right
    // after the creation index and must bring its own leading comma, as in , "note": 1. Component
    // 2 is the NOT: it listens to component 0 and feeds SIGNAL OUT.
    return R"({"name": ")" + name + R"(", "creationIndex": )" + index + extra +
           R"(, "savedComponentChips": [{"chipName": "SIGNAL IN", "posX": )" + x +
           R"(, "outputPinNames": ["A"]}, {"chipName": "SIGNAL OUT", "inputPins": [{"name": "B", "parentChipIndex": 2, "parentChipOutputIndex": 0}]}, {"chipName": "NOT", "inputPins": [{"name": "IN", "parentChipIndex": 0, "parentChipOutputIndex": 0}], "outputPinNames": ["OUT"]}]})";
}
std::string UsesOnly(const std::string& name, const std::string& part, int index) {
    // The component has no pins; its name alone is enough to make one chip depend on another,
    // which is all the cycle rows need.
    return R"({"name": ")" + name + R"(", "creationIndex": )" + std::to_string(index) +
           R"(, "savedComponentChips": [{"chipName": ")" + part + R"("}]})";
}
// The workspace has an empty name, so its file is called just .txt, both in the project folder and
// under WireLayout.
const std::string kEmptyWorkspace = R"({"name": "", "creationIndex": 1, "savedComponentChips": []})";

struct PlacedFile {
    std::string path;  // under the project folder
    std::string text;
};
struct MalformedCase {
    const char* what;
    std::vector<PlacedFile> files;
    // What the error notice says about the file, after its path; empty when the project loads.
    std::string shown;
};

// A nesting bomb: B0 holds ten NOT gates, each next chip ten of the one before, so sixteen small
// files describe 10^16 gates.
std::vector<PlacedFile> NestingBomb() {
    std::vector<PlacedFile> files;
    std::string inner = "NOT";
    for (int level = 0; level < 16; ++level) {
        const std::string name = "B" + std::to_string(level);
        // The parts follow the two signal components, so each begins with a comma and the first of
        // them is component 2, the one SIGNAL OUT listens to. Their inputs are left unconnected
        // with -1. B6 comes to 10^7 gates, the limit itself, so B7 with 10^8 is the first to be
        // refused.
        std::string parts;
        for (int k = 0; k < 10; ++k)
            parts += R"(, {"chipName": ")" + inner + R"(", "inputPins": [{"parentChipIndex": -1, "parentChipOutputIndex": -1}], "outputPinNames": ["O"]})";
        files.push_back({name + ".txt", R"({"name": ")" + name + R"(", "creationIndex": )" + std::to_string(level) +
                                            R"(, "savedComponentChips": [{"chipName": "SIGNAL IN", "outputPinNames": ["I"]}, {"chipName": "SIGNAL OUT", "inputPins": [{"parentChipIndex": 2, "parentChipOutputIndex": 0}]})" +
                                            parts + "]}"});
        inner = name;
    }
    return files;
}

std::vector<MalformedCase> MalformedCases() {
    const std::string inv = Inverter();
    // C3 opens a two-byte UTF-8 sequence that 28 cannot continue. 4294967296 is 2^32, an integer
    // that is out of range, while a number beyond 64 bits is reported as not an integer at all. 50
    // << 20 is 52,428,800 bytes and loads; (64 << 20) + 1 is one byte over the limit. That last
    // file is all spaces, so its message also shows that size is judged before syntax.
    return {
        {"empty", {{"X.txt", ""}}, "X.txt: the document is not JSON"},
        {"truncated", {{"X.txt", inv.substr(0, inv.size() / 2)}}, "X.txt: the document is not JSON"},
        {"not UTF-8", {{"X.txt", "{\"name\": \"\xC3\x28\"}"}}, "X.txt: the document is not JSON"},
        {"not a finite number", {{"X.txt", Inverter("INV", "NaN")}}, "X.txt: the document is not JSON"},
        {"a list", {{"X.txt", "[]"}}, "X.txt: the document is not an object"},
        {"wrong type", {{"X.txt", R"({"name": ["INV"]})"}}, "X.txt: name is not a string"},
        {"six bytes", {{"X.txt", "9e2222"}}, "X.txt: the document holds a number out of range"},
        {"huge number in an unknown member", {{"X.txt", Inverter("INV", "0", "0", R"(, "note": [1, 9e2222])")}},
         "X.txt: the document holds a number out of range"},
        {"huge number in the workspace's wire layout",
         {{".txt", kEmptyWorkspace}, {"WireLayout/.txt", R"({"serializableWires": [], "v": -9e2222})"}},
         "WireLayout/.txt: the document holds a number out of range"},
        {"position beyond 100,000", {{"X.txt", Inverter("INV", "100000.5")}},
         "X.txt: savedComponentChips[0].posX is out of range (beyond ±100,000)"},
        {"position beyond a float", {{"X.txt", Inverter("INV", "-1e39")}},
         "X.txt: savedComponentChips[0].posX is out of range (beyond ±100,000)"},
        {"position at the limit", {{"X.txt", Inverter("INV", "-100000")}}, ""},
        {"anchor point beyond 100,000",
         {{".txt", kEmptyWorkspace},
          {"WireLayout/.txt", R"({"serializableWires": [{"anchorPoints": [{"x": 1, "y": 3e5}]}]})"}},
         "WireLayout/.txt: serializableWires[0].anchorPoints[0].y is out of range (beyond ±100,000)"},
        {"creation index that would overflow", {{"X.txt", Inverter("INV", "0", "2147483647")}},
         "X.txt: creationIndex is out of range (not within 0 to 1,000,000,000)"},
        {"negative creation index", {{"X.txt", Inverter("INV", "0", "-1")}},
         "X.txt: creationIndex is out of range (not within 0 to 1,000,000,000)"},
        {"creation index at the limit", {{"X.txt", Inverter("INV", "0", "1000000000")}}, ""},
        {"integer beyond 32 bits",
         {{"X.txt", R"({"name": "X", "savedComponentChips": [{"chipName": "NOT", "inputPins": [{"parentChipIndex": 4294967296}]}]})"}},
         "X.txt: savedComponentChips[0].inputPins[0].parentChipIndex is out of range"},
        {"integer beyond 64 bits",
         {{"X.txt", R"({"name": "X", "savedComponentChips": [{"chipName": "NOT", "inputPins": [{"parentChipIndex": 99999999999999999999999}]}]})"}},
         "X.txt: savedComponentChips[0].inputPins[0].parentChipIndex is not an integer"},
        {"negative component index",
         {{"X.txt", R"({"name": "X", "savedComponentChips": [{"chipName": "NOT", "inputPins": [{"parentChipIndex": -7}]}]})"}},
         "names component -7"},
        {"a cycle of chips", {{"A.txt", UsesOnly("A", "B", 0)}, {"B.txt", UsesOnly("B", "A", 1)}},
         "Failed to load sub component: B While loading A"},
        {"a chip that holds itself", {{"A.txt", UsesOnly("A", "A", 0)}}, "Failed to load sub component: A While loading A"},
        {"a nesting bomb of 10^16 gates", NestingBomb(),
         "Failed to load B7: it holds more than 10000000 chips once the packaged chips inside it are expanded"},
        {"nested 100,000 deep", {{"X.txt", "{\"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}"}},
         "X.txt: the document nests arrays and objects more than 64 deep"},
        {"50 MB", {{"X.txt", Inverter("INV", "0", "0", R"(, "note": ")" + std::string(50 << 20, 'n') + "\"")}}, ""},
        {"over 64 MB", {{"X.txt", std::string((64 << 20) + 1, ' ')}}, "X.txt: the file is larger than 64 MB"},
    };
}

class MalformedFiles : public LoadFixture {};

// Each file is put into the project and the application started again: the project loads, or
// the window shows a clear error naming the file and the member, and nothing aborts.
TEST_F(MalformedFiles, EndInAClearErrorOrALoadNeverAnAbort) {
    for (const MalformedCase& c : MalformedCases()) {
        SCOPED_TRACE(c.what);
        // Each row starts from an empty project, or a bad file of the row before would raise the
        // notice again. WireLayout is made anew because some rows place a file in it.
        fs::remove_all(ProjectFolder());
        fs::create_directories(ProjectFolder() / "WireLayout");
        for (const PlacedFile& file : c.files) WriteFile(ProjectFolder() / file.path, file.text);
        // The capture must exist before Restart(), where the files are loaded, and a new one for
        // each row keeps earlier errors out.
        LogCapture errors{LogLevel::Error};
        Restart();
        if (c.shown.empty()) {
            // The message after << is evaluated only when the check fails, so front() is never
            // called on an empty list.
            EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
            EXPECT_FALSE(notice().IsShown());
            // The rows that load all consist of a single Inverter() with its usual name; a new row
            // with an empty shown must keep to that or this list has to change.
            EXPECT_EQ(LoadedChipButtons(), std::vector<std::string>{"INV"});
            continue;
        }
        ASSERT_TRUE(notice().IsShown());
        const std::string text = NoticeText();
        EXPECT_NE(text.find("Could not load the project Test"), std::string::npos) << text;
        // When the expected text starts with a file, the notice must hold its full path: from
        // "X.txt: name is not a string" the part before the first colon, X.txt, is joined to the
        // project folder. Rows such as "names component -7" contain no ".txt:" and skip this
        // check.
        const bool namesFile = c.shown.find(".txt:") == std::string::npos ||
                               text.find((ProjectFolder() / c.shown.substr(0, c.shown.find(':'))).string()) !=
                                   std::string::npos;
        EXPECT_TRUE(namesFile) << text;
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    }
}

// The same reader stands behind reopening a chip and importing one: a hostile file there is
// an error shown in the window too.
TEST_F(MalformedFiles, AreRefusedWhenReopenedOrImported) {
    // Each text fails for a different reason: syntax, a number too large for a double, a position
    // beyond 100,000, and 70 nested arrays where 64 is the limit. The position row stops before
    // the limits in brackets, since the text is searched for and not compared whole.
    const std::pair<std::string, std::string> files[] = {
        {"", "the document is not JSON"},
        {"9e2222", "the document holds a number out of range"},
        {Inverter("INV", "2e5"), "savedComponentChips[0].posX is out of range"},
        {std::string(70, '[') + std::string(70, ']'), "the document nests arrays and objects more than 64 deep"},
    };
    const fs::path shared = dataFolder / "SaveData" / "Global";
    for (const auto& [text, shown] : files) {
        SCOPED_TRACE(shown);
        WriteFile(ProjectFolder() / "H.txt", text);
        workbench().node().GetComponent<ChipReopener>()->DisplayAll({(ProjectFolder() / "H.txt").string()});
        ASSERT_TRUE(notice().IsShown());
        EXPECT_NE(NoticeText().find("Could not reopen the chip file H.txt"), std::string::npos) << NoticeText();
        EXPECT_NE(NoticeText().find((ProjectFolder() / "H.txt").string() + ": " + shown), std::string::npos)
            << NoticeText();
        // The notice has to be closed between the steps; otherwise the next IsShown() could be
        // satisfied by the one left over from reopening and would prove nothing about the import.
        notice().Dismiss();

        // The same text now goes into the shared folder, and the notice is expected to give that
        // path and not the project's, although both files are called H.txt.
        WriteFile(shared / "H.txt", text);
        workbench().node().GetComponent<ChipImporter>()->Import({(shared / "H.txt").string()});
        ASSERT_TRUE(notice().IsShown());
        EXPECT_NE(NoticeText().find("Could not import H.txt"), std::string::npos) << NoticeText();
        EXPECT_NE(NoticeText().find((shared / "H.txt").string() + ": " + shown), std::string::npos) << NoticeText();
        notice().Dismiss();
        fs::remove(ProjectFolder() / "H.txt");
    }
}

}  // namespace
}  // namespace chipsmith
