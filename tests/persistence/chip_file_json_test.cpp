/*
 * Checks that chip and wire-layout records turn into JSON text and back unchanged, and that text
 * or values which cannot be handled are refused with one logged line saying where the trouble is.
 * The builders at the top make the records by hand. Write tests compare the produced text with a
 * fixture file and read tests parse that same fixture, so each direction is held against the file
 * and not against the other direction. Refusals are observed through a LogCapture set up before
 * the calls it is meant to watch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "persistence/ChipFileJson.h"
#include "persistence/PersistenceTestSupport.h"
#include "support/LogCapture.h"
#include "support/ShippedKeys.h"

namespace chipsmith {
namespace {

// The parent is a position in savedComponentChips and the output a position among that component's
// outputs. A pin fed by nothing has -1 for both, as In B of the AND in Nand().
SavedInputPin Pin(std::string name, int32_t parent, int32_t output, bool cyclic = false) {
    SavedInputPin pin;
    pin.name = std::move(name);
    pin.parentChipIndex = parent;
    pin.parentChipOutputIndex = output;
    // The JSON member is spelt isCylic too, as a row of the bad documents shows, so this spelling
    // belongs to the file format.
    pin.isCylic = cyclic;
    return pin;
}

SavedComponentChip Component(std::string chipName, double x, double y, std::vector<SavedInputPin> inputs,
                             std::vector<std::string> outputs) {
    SavedComponentChip c;
    c.chipName = std::move(chipName);
    c.posX = x;
    c.posY = y;
    c.inputPins = std::move(inputs);
    c.outputPinNames = std::move(outputs);
    return c;
}

SavedWire Wire(int32_t parent, int32_t output, int32_t child, int32_t input, std::vector<Vec2> points) {
    SavedWire w;
    w.parentChipIndex = parent;
    w.parentChipOutputIndex = output;
    w.childChipIndex = child;
    w.childChipInputIndex = input;
    w.anchorPoints = std::move(points);
    return w;
}

// The record of chip_nand.txt.
SavedChip Nand() {
    SavedChip chip;
    chip.name = "NAND";
    chip.creationIndex = 3;
    chip.colour = {0.2f, 0.4f, 0.8f, 1};
    chip.nameColour = Color::White();
    chip.componentNameList = {"SIGNAL IN", "SIGNAL OUT", "AND", "NOT"};
    // Order matters, because pins refer to components by position, counted from 0: SIGNAL OUT
    // listens to 4, the NOT, which listens to 3, the AND, whose In A listens to 0, the first
    // SIGNAL IN. The names bring in a quote that must be escaped and a two-byte character. That
    // literal is split after \x9C because a hex escape swallows every hex digit that follows, and
    // B and E are such digits.
    chip.savedComponentChips = {
        Component("SIGNAL IN", -6.25, 1, {}, {"A"}),
        Component("SIGNAL IN", -6.25, -1, {}, {"B \"bit\""}),
        Component("SIGNAL OUT", 6.25, 0.6999, {Pin("\xC3\x9C" "BERTRAG", 4, 0)}, {}),
        Component("AND", -1.2345, 0, {Pin("In A", 0, 0), Pin("In B", -1, -1)}, {"Out"}),
        Component("NOT", 2, -2, {Pin("In", 3, 0, true)}, {"Out"}),
    };
    return chip;
}

// The record of layout_nand.txt.
SavedWireLayout NandLayout() {
    SavedWireLayout layout;
    // One wire has bends and the other none, so that an empty anchorPoints list is covered as
    // well.
    layout.serializableWires = {
        Wire(0, 0, 3, 0, {{-6, 1}, {-3.5f, 1}, {-3.5f, 0.7f}, {-1.75f, 0.7f}}),
        Wire(3, 1, 4, 0, {}),
    };
    return layout;
}

SavedChip EmptyWorkspace() {
    SavedChip chip;
    chip.colour = Color::Black();
    chip.nameColour = Color::White();
    return chip;
}

// The unfinished workspace, on an area four windows wide and two high.
SavedChip WorkspaceWithArea() {
    SavedChip chip = EmptyWorkspace();
    // One window is therefore 13 by 7.4, since 4 x 13 = 52 and 2 x 7.4 = 14.8; the workArea rows
    // of the bad documents use the same size.
    chip.workArea = SavedWorkArea{52, 14.8};
    return chip;
}

TEST(ChipFileJsonWrite, ChipFilesMatchTheirFixturesMemberForMember) {
    // Whole texts are compared, so member order, spacing and number format all count. A change to
    // any of them fails here even if the file would still read back to the same record.
    EXPECT_EQ(ChipFileJson::ToJson(Nand()), ReadFixture("chip_nand.txt"));
    EXPECT_EQ(ChipFileJson::ToJson(WorkspaceWithArea()), ReadFixture("chip_workspace_area.txt"));
    EXPECT_EQ(ChipFileJson::ToJson(EmptyWorkspace()), ReadFixture("chip_empty.txt"));
}

TEST(ChipFileJsonWrite, WireLayoutFilesMatchTheirFixtures) {
    EXPECT_EQ(ChipFileJson::ToJson(NandLayout()), ReadFixture("layout_nand.txt"));
    EXPECT_EQ(ChipFileJson::ToJson(SavedWireLayout{}), ReadFixture("layout_empty.txt"));
}

TEST(ChipFileJsonWrite, CompactTextIsOneLineInTheSameOrder) {
    SavedWireLayout layout;
    // 0.1f has no exact binary form and must come out as the short 0.1, not as the digits of its
    // widened double; -3 must keep a decimal part and come out as -3.0.
    layout.serializableWires = {Wire(1, 0, 2, 1, {{0.1f, -3}})};
    EXPECT_EQ(ChipFileJson::ToJson(layout, false),
              R"({"serializableWires":[{"parentChipIndex":1,"parentChipOutputIndex":0,"childChipIndex":2,)"
              R"("childChipInputIndex":1,"anchorPoints":[{"x":0.1,"y":-3.0}]}]})");
}

TEST(ChipFileJsonWrite, TextThatCannotBeWrittenFailsWithTheErrorLogged) {
    // Each record starts from a good one and is spoiled in a single place, so its error can only
    // come from there. The byte 0xFF occurs nowhere in UTF-8, and JSON has no notation for NaN or
    // infinity.
    SavedChip badName = Nand();
    badName.name = "AB\xFF";
    SavedChip badPosition = Nand();
    badPosition.savedComponentChips[1].posY = std::numeric_limits<double>::quiet_NaN();
    SavedChip badColour = Nand();
    badColour.colour.g = std::numeric_limits<float>::infinity();
    SavedWireLayout badPoint = NandLayout();
    badPoint.serializableWires[0].anchorPoints[2].x = std::numeric_limits<float>::quiet_NaN();

    struct Case {
        std::optional<std::string> text;
        const char* mentions;
    };
    LogCapture errors{LogLevel::Error};
    // The calls run while the array is being filled, and a braced list is evaluated from left to
    // right, so log line i belongs to case i. Keep the capture above this array.
    const Case cases[] = {{ChipFileJson::ToJson(badName), "UTF-8"},
                          {ChipFileJson::ToJson(badPosition), "component position"},
                          {ChipFileJson::ToJson(badColour), "colour"},
                          {ChipFileJson::ToJson(badPoint), "anchor point"}};
    // This has to stop the test on a mismatch, because the loop indexes errors.lines by case
    // number and would run past the end of a shorter list.
    ASSERT_EQ(errors.lines.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(cases[i].text) << i;
        EXPECT_NE(errors.lines[i].find(cases[i].mentions), std::string::npos) << errors.lines[i];
    }
    EXPECT_EQ(errors.lines[1], "Could not write the chip file of \"NAND\": a component position is not a finite number");
    ASSERT_EQ(errors.sentences.size(), std::size(cases)) << "each error can be shown translated";
    for (const Sentence& sentence : errors.sentences) ExpectShippedKeys(sentence);
}

TEST(ChipFileJsonRead, FixturesReadBackToTheRecordsTheyWereWrittenFrom) {
    LogCapture errors{LogLevel::Error};
    // A failed read yields no record and so can never equal the expected one; the log check at the
    // end also catches an error logged beside a good result.
    EXPECT_EQ(ChipFileJson::ReadSavedChip(ReadFixture("chip_nand.txt"), "chip_nand.txt"), Nand());
    EXPECT_EQ(ChipFileJson::ReadSavedChip(ReadFixture("chip_empty.txt"), "chip_empty.txt"), EmptyWorkspace());
    EXPECT_EQ(ChipFileJson::ReadSavedChip(ReadFixture("chip_workspace_area.txt"), "chip_workspace_area.txt"),
              WorkspaceWithArea());
    EXPECT_EQ(ChipFileJson::ReadSavedWireLayout(ReadFixture("layout_nand.txt"), "layout_nand.txt"), NandLayout());
    EXPECT_EQ(ChipFileJson::ReadSavedWireLayout(ReadFixture("layout_empty.txt"), "layout_empty.txt"),
              SavedWireLayout{});
    EXPECT_TRUE(errors.lines.empty());
}

TEST(ChipFileJsonRead, OrderUnknownAndMissingMembersAndAByteOrderMarkAreTolerated) {
    // Whatever is not assigned here must come back with the record's own default.
    SavedChip expected;
    expected.name = "INV";
    expected.colour = {0, 0.25f, 0, 0.5f};
    expected.savedComponentChips = {Component("NOT", 0, 3, {Pin("In", 0, 0, true), Pin("", 0, 0)}, {"Out"})};

    SavedWireLayout expectedLayout;
    expectedLayout.serializableWires = {Wire(0, 0, 1, 0, {{0, 2}}), SavedWire{}};

    LogCapture errors{LogLevel::Error};
    EXPECT_EQ(ChipFileJson::ReadSavedChip(ReadFixture("chip_tolerant.txt"), "chip_tolerant.txt"), expected);
    EXPECT_EQ(ChipFileJson::ReadSavedWireLayout(ReadFixture("layout_tolerant.txt"), "layout_tolerant.txt"),
              expectedLayout);
    // The extreme case of missing members: an object without any is still a valid chip.
    EXPECT_EQ(ChipFileJson::ReadSavedChip("{}", "empty"), SavedChip{});
    EXPECT_TRUE(errors.lines.empty());
}

TEST(ChipFileJsonRead, NumbersAtTheEdgesOfTheirRangeAreKept) {
    // The limits are inclusive. 1000000000 is accepted here while 1000000001 is refused among the
    // bad documents, and -100000 passes while -100000.01 does not. Wire indexes may span the whole
    // of int32_t at this stage.
    const auto chip = ChipFileJson::ReadSavedChip(
        R"({"creationIndex": 1000000000, "savedComponentChips": [{"posX": -100000, "posY": 100000}]})", "high");
    const auto layout = ChipFileJson::ReadSavedWireLayout(
        R"({"serializableWires": [{"childChipIndex": 2147483647, "parentChipIndex": -2147483648,
            "anchorPoints": [{"x": 100000, "y": -100000}]}]})",
        "high");
    ASSERT_TRUE(chip && layout);
    EXPECT_EQ(chip->creationIndex, 1000000000);
    EXPECT_EQ(chip->savedComponentChips.at(0).posX, -100000);
    EXPECT_EQ(layout->serializableWires.at(0).childChipIndex, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(layout->serializableWires.at(0).parentChipIndex, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(layout->serializableWires.at(0).anchorPoints.at(0), (Vec2{100000, -100000}));
}

struct BadDocument {
    const char* text;
    const char* message;  // what the log line says after the source
};

class ChipFileJsonBadChip : public ::testing::TestWithParam<BadDocument> {};

TEST_P(ChipFileJsonBadChip, FailsNamingTheFileAndTheMember) {
    LogCapture errors{LogLevel::Error};
    // The path serves as a label for the message; the text to parse is handed over directly.
    EXPECT_FALSE(ChipFileJson::ReadSavedChip(GetParam().text, "/p/ADD.txt"));
    ASSERT_EQ(errors.lines.size(), 1u);
    // rfind with position 0 can only match at the very start, so this is a prefix test. A row may
    // therefore give just the beginning of its message, as the one for 2147483648 does by leaving
    // out the limits.
    EXPECT_EQ(errors.lines[0].rfind(std::string("Could not read chip file /p/ADD.txt: ") + GetParam().message, 0), 0u)
        << errors.lines[0];
    ASSERT_EQ(errors.sentences.size(), 1u) << "the error can be shown translated";
    ExpectShippedKeys(errors.sentences[0]);
}

// The rows go from text that is not JSON, through a wrong outermost value, to members of a wrong
// type or range. Paths count from 0: in [{}, {"posX": true}] the first element is fine and the
// error names savedComponentChips[1].posX. 9e2222 is well-formed JSON but larger than any double,
// so it has its own message and is refused even in a member the reader does not know. 1e39 fits a
// double but not a float, whose largest value is about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Documents, ChipFileJsonBadChip,
    ::testing::Values(
        BadDocument{"", "the document is not JSON"}, BadDocument{"{\"name\": \"A\"", "the document is not JSON"},
        BadDocument{"{\"name\": \"\xFF\"}", "the document is not JSON"},
        BadDocument{"[1, 2]", "the document is not an object"}, BadDocument{"{\"name\": 5}", "name is not a string"},
        BadDocument{"{\"creationIndex\": 1.5}", "creationIndex is not an integer"},
        BadDocument{"{\"creationIndex\": \"1\"}", "creationIndex is not an integer"},
        BadDocument{"{\"creationIndex\": 1000000001}", "creationIndex is out of range (not within 0 to 1,000,000,000)"},
        BadDocument{"{\"creationIndex\": -1}", "creationIndex is out of range (not within 0 to 1,000,000,000)"},
        BadDocument{"{\"creationIndex\": 2147483648}", "creationIndex is out of range"},
        BadDocument{"{\"note\": 9e2222}", "the document holds a number out of range"},
        BadDocument{"9e2222", "the document holds a number out of range"},
        BadDocument{"{\"savedComponentChips\": [{\"posY\": -100000.01}]}",
                    "savedComponentChips[0].posY is out of range (beyond ±100,000)"},
        BadDocument{"{\"colour\": [1, 0, 0]}", "colour is not an object"},
        BadDocument{"{\"nameColour\": {\"r\": 1e39}}", "nameColour.r is out of range"},
        BadDocument{"{\"componentNameList\": [\"AND\", 3]}", "componentNameList[1] is not a string"},
        BadDocument{"{\"savedComponentChips\": {}}", "savedComponentChips is not an array"},
        BadDocument{"{\"savedComponentChips\": [{}, {\"posX\": true}]}", "savedComponentChips[1].posX is not a number"},
        BadDocument{"{\"savedComponentChips\": [{\"inputPins\": [{\"isCylic\": 1}]}]}",
                    "savedComponentChips[0].inputPins[0].isCylic is not true or false"},
        BadDocument{"{\"savedComponentChips\": [{\"inputPins\": [7]}]}",
                    "savedComponentChips[0].inputPins[0] is not an object"},
        BadDocument{"{\"workArea\": [13, 7.4]}", "workArea is not an object"},
        BadDocument{"{\"workArea\": {\"w\": -1, \"h\": 7.4}}", "workArea.w is out of range (not within 0 to 100,000)"},
        BadDocument{"{\"workArea\": {\"w\": 13, \"h\": \"7\"}}", "workArea.h is not a number"}));

TEST(ChipFileJsonRead, ABadWireLayoutFailsNamingTheFileAndTheMember) {
    LogCapture errors{LogLevel::Error};
    // Both failures go to one capture and are compared as a list, so their order is that of the
    // two calls. "null" is valid JSON, hence the complaint about the missing object and not about
    // syntax.
    EXPECT_FALSE(ChipFileJson::ReadSavedWireLayout(R"({"serializableWires": [{"anchorPoints": [{"x": "1"}]}]})",
                                                   "/p/WireLayout/ADD.txt"));
    EXPECT_FALSE(ChipFileJson::ReadSavedWireLayout("null", "/p/WireLayout/B.txt"));
    EXPECT_EQ(errors.lines, (std::vector<std::string>{
                                "Could not read wire-layout file /p/WireLayout/ADD.txt: "
                                "serializableWires[0].anchorPoints[0].x is not a number",
                                "Could not read wire-layout file /p/WireLayout/B.txt: the document is not an object"}));
}

}  // namespace
}  // namespace chipsmith
