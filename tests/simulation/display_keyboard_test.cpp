/*
 * Tests the chips that meet the user: a pixel screen, a segment display and a keyboard. The
 * displays are mostly given input vectors directly and judged by the materials their renderers end
 * up with, while the keyboard is driven by simulated key events and frames and judged by its
 * output pins. One test each wires the screen and the keyboard to other chips to check them
 * against the step protocol.
 */
#include "SimulationFixture.h"

#include "platform/graphics/Renderer.h"
#include "support/circuit/LogicCircuits.h"

namespace chipsmith {
namespace {

using namespace circuit;

// Builds the screen's twelve inputs: four bits of x and three of y, lowest bit first, then red,
// green, blue, write and clear. x = 3 becomes 1, 1, 0, 0. The cast to int drops fractions, so
// colour channels should be 0 or 1.
std::vector<int> ScreenInput(int x, int y, Color colour, int write, int clear) {
    std::vector<int> in;
    for (int i = 0; i < 4; ++i) in.push_back((x >> i) & 1);
    for (int i = 0; i < 3; ++i) in.push_back((y >> i) & 1);
    for (float channel : {colour.r, colour.g, colour.b}) in.push_back(static_cast<int>(channel));
    in.push_back(write);
    in.push_back(clear);
    return in;
}

class Screen : public SimulationTest {
protected:
    ScreenDisplay* screen = MakeScreen(holder());
    Color Pixel(size_t i) { return screen->pixels[i]->sharedMaterial()->color; }
    size_t CountOf(Color c) {
        size_t n = 0;
        for (size_t i = 0; i < screen->pixels.size(); ++i) n += Pixel(i) == c;
        return n;
    }
};

TEST_F(Screen, WritingPaintsTheCellCountedFromTheTopLeft) {
    screen->ProcessOutput(ScreenInput(3, 0, {1, 0, 0}, 1, 0));
    // Pixels are stored from the top row down, twelve to a row, while y counts up from the bottom:
    // (7 - 0) * 12 + 3 = 87. For (11, 7) the index is 0 * 12 + 11 = 11.
    EXPECT_EQ(Pixel(87), Color(1, 0, 0, 1));  // the fourth pixel of the bottom row
    screen->ProcessOutput(ScreenInput(11, 7, {1, 1, 1}, 1, 0));
    EXPECT_EQ(Pixel(11), Color::White());
    EXPECT_EQ(CountOf(Color::Black()), 94u);
}

TEST_F(Screen, ColumnsPastTheWidthAndWritesWithoutOneChangeNothing) {
    // Four bits can name columns up to 15, but only 0 to 11 exist. Unchecked, (13, 2) would land
    // in the row below, at 5 * 12 + 13 = 73, and (12, 0) at 96, just past the last pixel.
    for (const auto& in : {ScreenInput(13, 2, {1, 1, 0}, 1, 0), ScreenInput(12, 0, {1, 1, 0}, 1, 0),
                           ScreenInput(2, 2, {1, 1, 0}, 0, 0), ScreenInput(2, 2, {1, 1, 0}, -1, 0)})
        screen->ProcessOutput(in);
    EXPECT_EQ(CountOf(Color::Black()), 96u);
}

TEST_F(Screen, ClearingWinsOverWriting) {
    screen->ProcessOutput(ScreenInput(1, 1, {0, 0, 1}, 1, 1));
    // White in all 96 cells, including (1, 1), so the blue write was dropped and not painted after
    // the clear.
    EXPECT_EQ(CountOf(Color::White()), 96u);
}

TEST_F(Screen, BinaryToDecimalCountsOnlyExactOnes) {
    struct Case {
        std::vector<int> bits;
        int value;
    };
    // Lowest bit first, and -1 and 2 add nothing: {1, -1, 2, 1} is 1 + 8 = 9.
    for (const Case& c : {Case{{1, 1, 0, 0}, 3}, Case{{0, 0, 0, 1}, 8}, Case{{1, -1, 2, 1}, 9}, Case{{}, 0}})
        EXPECT_EQ(ScreenDisplay::BinaryToDecimal(c.bits), c.value);
}

TEST_F(Screen, TheScreenProcessesThroughTheStepProtocol) {
    ws.Add(screen);
    BarCircuit bars = MakeBars(ws, 12, 0);
    // One wire per input, so the screen paints only once all twelve receipts of the step are in.
    for (int i = 0; i < 12; ++i) Wire(bars.inputs[i]->outputPins[0], screen->inputPins[i]);
    const auto in = ScreenInput(0, 7, {0, 1, 0}, 1, 0);
    for (int i = 0; i < 12; ++i) bars.inputs[i]->currentState = in[i];
    ws.Step();
    EXPECT_EQ(Pixel(0), Color(0, 1, 0, 1));
}

TEST(SegmentDisplay, ZeroDarkensOneLightsAndAnythingElseKeepsASegment) {
    HeadlessPlatform platform;
    Node* root = platform.engine.scene.CreateRoot("root");
    SegmentDisplay* display = MakeSegmentDisplay(root);
    display->ProcessOutput(std::vector<int>{1, 1, 1, 1, 0, 0, 0});
    // The first input lit segments 0 to 3. Now 0 darkens segment 0, the -1 and 2 leave segments 1
    // and 2 lit, and the -1 leaves segment 5 dark.
    display->ProcessOutput(std::vector<int>{0, -1, 2, 1, 1, -1, 0});
    std::vector<bool> lit;
    for (Renderer* led : display->leds) lit.push_back(led->sharedMaterial() == display->on);
    EXPECT_EQ(lit, (std::vector<bool>{false, true, true, true, true, false, false}));
}

class KeyboardChip : public SimulationTest {
protected:
    Keyboard* keyboard = ws.Add(MakeKeyboard(holder()));
    // Keeps the driver from starting steps during the few frames of a test, so the outputs show
    // what the keyboard drives by itself.
    void SetUp() override { ws.simulation->minStepTime = 100; }
    std::vector<int> Outputs() {
        std::vector<int> v;
        for (Pin* pin : keyboard->outputPins) v.push_back(pin->currentState);
        return v;
    }
};

TEST_F(KeyboardChip, ATypedCharacterDrivesItsCodeMostSignificantBitFirstWhileTheKeyIsHeld) {
    // Both events are needed: the typed text supplies the character, and the held key keeps its
    // code on the outputs in later frames.
    platform.KeyDown(Key::A);
    platform.Type("A");
    platform.Frame();
    EXPECT_EQ(Outputs(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(keyboard->chars, (std::vector<std::string>{"0", "1", "0", "0", "0", "0", "0", "1"}));
    platform.Frames(3);  // still held, nothing typed
    EXPECT_EQ(Outputs(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 1}));
    platform.KeyUp(Key::A);
    platform.Frame();
    // Releasing the key drives zeros, not high impedance.
    EXPECT_EQ(Outputs(), std::vector<int>(8, 0));
}

TEST_F(KeyboardChip, ACodeAboveTwoHundredFiftyFiveKeepsItsHighestEightBits) {
    platform.KeyDown(Key::A);
    platform.Type("\xC4\x80");  // U+0100 = 256: 100000000
    platform.Frame();
    // 256 takes nine binary digits; the first eight are kept and the last is dropped, so the
    // outputs read 128.
    EXPECT_EQ(Outputs(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(KeyboardChip, EachFrameDrivesAreReceiptsAtTheInputsFed) {
    ProbeChip* reader = Probe("reader", 8, 0);
    for (int i = 0; i < 8; ++i) Wire(keyboard, i, reader, i);
    platform.Frame();  // nothing held: zeros, which complete the reader
    // Eight receipts, one for each input, give a single call.
    EXPECT_EQ(reader->calls, (std::vector<std::vector<int>>{std::vector<int>(8, 0)}));
}

}  // namespace
}  // namespace chipsmith
