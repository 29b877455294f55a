/*
 * Feeds a screen, a segment display and a keyboard through a Bench and checks the pixels, segments
 * and output bits they end up with. The screen and the display take their values from input
 * signals and change when the circuit steps, and both keep earlier state, so later checks in a
 * test count on the steps before them. The keyboard has no inputs: its tests pass the held key and
 * typed character to frames and read its outputs without a step.
 */
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ModelFixture.h"

namespace chipsmith::model {
namespace {

using Rgb = std::array<int, 3>;

// The screen's twelve inputs: x (4 bits), y (3 bits), red, green, blue, write, clear.
std::vector<int> ScreenInput(int x, int y, Rgb colour, int write, int clear) {
    // Lowest bit first: x = 3 gives 1, 1, 0, 0. Higher bits are dropped, while colour, write and
    // clear go in unchanged, so a test can send -1 as well.
    std::vector<int> in;
    for (int i = 0; i < 4; ++i) in.push_back((x >> i) & 1);
    for (int i = 0; i < 3; ++i) in.push_back((y >> i) & 1);
    in.insert(in.end(), colour.begin(), colour.end());
    in.push_back(write);
    in.push_back(clear);
    return in;
}

// A screen fed by twelve input signals; each Show is one step.
class ModelScreen : public ::testing::Test {
protected:
    ModelScreen() {
        std::vector<Net> nets;
        // Signal i feeds screen input i, which keeps the order of ScreenInput.
        for (int i = 0; i < 12; ++i) {
            inputs.push_back(bench.Input());
            nets.push_back(OutputOf(inputs.back()));
        }
        screen = bench.Add(ChipKind::Screen, nets);
        bench.Start();
    }
    void Show(const std::vector<int>& in) {
        for (size_t i = 0; i < in.size(); ++i) bench.Set(inputs[i], in[i]);
        bench.circuit().Step();
    }
    // Pixel entry i (0 top left), or nothing while it was never written.
    std::optional<Rgb> Pixel(int i) const {
        Rgb rgb{};
        if (!bench.circuit().ScreenPixel(screen, i, rgb.data())) return std::nullopt;
        return rgb;
    }
    size_t CountOf(std::optional<Rgb> value) const {
        size_t n = 0;
        // An empty optional equals only another empty one, so nullopt counts unwritten pixels and
        // a colour counts written ones. The member called screen does not get in the way, because
        // a name before :: is looked up among namespaces and types.
        for (int i = 0; i < screen::kPixels; ++i) n += Pixel(i) == value;
        return n;
    }

    Bench bench;
    std::vector<uint32_t> inputs;
    uint32_t screen = 0;
};

TEST_F(ModelScreen, WritingPaintsTheCellCountedFromTheTopLeft) {
    // Row y = 0 is the bottom one, so the entry is (7 - y) * 12 + x: here 7 * 12 + 3 = 87.
    Show(ScreenInput(3, 0, {1, 0, 0}, 1, 0));
    EXPECT_EQ(Pixel(87), (Rgb{1, 0, 0}));  // the fourth pixel of the bottom row
    Show(ScreenInput(11, 7, {1, 1, 1}, 1, 0));
    EXPECT_EQ(Pixel(11), (Rgb{1, 1, 1}));
    Show(ScreenInput(0, 7, {0, 1, 0}, 1, 0));
    EXPECT_EQ(Pixel(0), (Rgb{0, 1, 0}));
    EXPECT_EQ(CountOf(std::nullopt), 93u);
}

TEST_F(ModelScreen, ColumnsPastTheWidthAndWritesWithoutOneChangeNothing) {
    // Without a check on the width, x = 13, y = 2 would paint entry 73 in the row below, and x =
    // 12, y = 0 would give 96, one past the last pixel.
    for (const auto& in : {ScreenInput(13, 2, {1, 1, 0}, 1, 0), ScreenInput(12, 0, {1, 1, 0}, 1, 0),
                           ScreenInput(2, 2, {1, 1, 0}, 0, 0), ScreenInput(2, 2, {1, 1, 0}, -1, 0)})
        Show(in);
    EXPECT_EQ(CountOf(std::nullopt), 96u);
}

TEST_F(ModelScreen, ClearingWinsOverWriting) {
    Show(ScreenInput(1, 1, {0, 0, 1}, 1, 1));
    // Clearing leaves all 96 pixels written in white, the addressed one included, so the blue was
    // not painted.
    EXPECT_EQ(CountOf(Rgb{1, 1, 1}), 96u);
}

// x and y count only the bits that are exactly 1.
TEST_F(ModelScreen, CoordinatesCountOnlyExactOnes) {
    struct Case {
        std::vector<int> x, y;
        int pixel;
    };
    // In the third case x keeps its bits 1 and 8, giving 9, and y keeps just its 4, which is row 3
    // from the top: entry 9 + 3 * 12 = 45.
    const Case cases[] = {
        {{1, 1, 0, 0}, {0, 0, 0}, 3 + 7 * 12},
        {{0, 0, 0, 1}, {0, 0, 0}, 8 + 7 * 12},
        {{1, -1, 2, 1}, {2, -1, 1}, 9 + 3 * 12},
    };
    for (const Case& c : cases) {
        std::vector<int> in = c.x;
        in.insert(in.end(), c.y.begin(), c.y.end());
        in.insert(in.end(), {1, 1, 1, 1, 0});
        Show(in);
        EXPECT_EQ(Pixel(c.pixel), (Rgb{1, 1, 1})) << c.pixel;
    }
    EXPECT_EQ(CountOf(std::nullopt), 93u);
}

TEST(ModelSegmentDisplay, ZeroDarkensOneLightsAndAnythingElseKeepsASegment) {
    Bench bench;
    std::vector<uint32_t> inputs;
    std::vector<Net> nets;
    for (int i = 0; i < kSegments; ++i) {
        inputs.push_back(bench.Input());
        nets.push_back(OutputOf(inputs.back()));
    }
    const uint32_t display = bench.Add(ChipKind::SegmentDisplay, nets);
    bench.Start();
    const auto segments = [&] {
        std::vector<int> s;
        for (int i = 0; i < kSegments; ++i) s.push_back(bench.circuit().Segment(display, i));
        return s;
    };
    EXPECT_EQ(segments(), std::vector<int>(kSegments, -1));  // never set
    // The first round gives the segments values to keep. In the second, segments 1 and 2 get -1
    // and 2 and stay lit, segment 5 gets -1 and stays dark, and the others follow their 0 or 1.
    for (const std::vector<int>& in : {std::vector<int>{1, 1, 1, 1, 0, 0, 0}, {0, -1, 2, 1, 1, -1, 0}}) {
        for (int i = 0; i < kSegments; ++i) bench.Set(inputs[static_cast<size_t>(i)], in[static_cast<size_t>(i)]);
        bench.circuit().Step();
    }
    EXPECT_EQ(segments(), (std::vector<int>{0, 1, 1, 1, 1, 0, 0}));
}

// Frames without steps: the keyboard drives by itself in every frame.
class ModelKeyboard : public ::testing::Test {
protected:
    ModelKeyboard() { keyboard = bench.Add(ChipKind::Keyboard); }
    std::vector<int> Outputs() const {
        std::vector<int> v;
        for (uint32_t k = 0; k < kKeyboardBits; ++k) v.push_back(bench.OutputPin(keyboard, k));
        return v;
    }
    // A test runs five frames of 1/60 at most, far below 100, so no step falls due.
    void Start() { bench.Start().minStepTime = 100; }

    Bench bench;
    uint32_t keyboard = 0;
};

TEST_F(ModelKeyboard, ATypedCharacterDrivesItsCodeMostSignificantBitFirstWhileTheKeyIsHeld) {
    Start();
    bench.Frames(1, 1 / 60.f, {true, U'A'});
    EXPECT_EQ(Outputs(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 1}));
    bench.Frames(3, 1 / 60.f, {true, 0});  // still held, nothing typed
    EXPECT_EQ(Outputs(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 1}));
    bench.Frames(1, 1 / 60.f, {false, 0});
    EXPECT_EQ(Outputs(), std::vector<int>(8, 0));
}

TEST_F(ModelKeyboard, ACodeAboveTwoHundredFiftyFiveKeepsItsHighestEightBits) {
    Start();
    // 256 needs nine bits, and dropping the lowest leaves 128. Keeping the low eight instead would
    // give all zeros.
    bench.Frames(1, 1 / 60.f, {true, U'\u0100'});  // 256: 100000000
    EXPECT_EQ(Outputs(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ModelKeyboard, EachFrameDrivesAreReceiptsAtTheInputsFed) {
    std::vector<Net> nets;
    for (uint32_t k = 0; k < kKeyboardBits; ++k) nets.push_back(OutputOf(keyboard, k));
    const Bench::Probed reader = bench.AddProbe(kKeyboardBits, nets);
    Start();
    bench.Frames(1, 1 / 60.f);  // nothing held: zeros, which complete the reader
    // One receipt for each of the eight inputs, though no step has run.
    EXPECT_EQ(bench.Count(reader.chip), 8);
    for (uint32_t out : reader.outputs) EXPECT_TRUE(bench.Fed(out));
    EXPECT_EQ(bench.Shown(reader.outputs), std::vector<int>(8, 0));
}

}  // namespace
}  // namespace chipsmith::model
