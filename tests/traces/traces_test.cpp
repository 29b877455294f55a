/*
 * Follows recorded signal values through the three places that use them: the buffer that keeps the
 * latest steps, the plot drawn from it, and the writer that puts values into a VCD file. In each,
 * a step's values form one flat list, split among the probes by their member counts. Each test
 * builds its own buffer or writer, and the file test removes its file at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/testing/TracePlot.h"
#include "simulation/ChipKind.h"
#include "traces/TraceBuffer.h"
#include "traces/VcdWriter.h"

namespace chipsmith {
namespace {

// Five steps go into room for three, so steps 1 and 2 drop out and index 0 holds step 3. The
// probes have one and two members: step 4 records {0, 4, -4}, which reads back as {0} for the
// first and {4, -4} for the second.
TEST(TraceBuffer, KeepsTheLastStepsOldestFirstEveryProbeApart) {
    TraceBuffer buffer(3);
    buffer.SetProbes({1, 2});
    for (int step = 1; step <= 5; ++step) {
        const std::vector<int> values{step % 2, step, -step};
        buffer.Record(step, values);
    }
    ASSERT_EQ(buffer.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const int step = static_cast<int>(i) + 3;
        EXPECT_EQ(buffer.StepAt(i), step);
        EXPECT_EQ(buffer.Probe(i, 0)[0], step % 2);
        EXPECT_EQ(buffer.Probe(i, 1)[0], step);
        EXPECT_EQ(buffer.Probe(i, 1)[1], -step);
    }
    buffer.SetProbes({1});
    EXPECT_EQ(buffer.size(), 0u) << "new probes start a new recording";
}

// A group reads as a binary number with its first member highest, so {1, 0, 1} is 4 + 1 = 5. It
// shows Z only if every member is at high impedance; a mix with driven members gives x.
TEST(TraceBuffer, FormatsOneMemberAsItsValueAndAGroupAsTheNumberItMakes) {
    const struct {
        std::vector<int> members;
        const char* text;
    } cases[] = {
        {{1}, "1"},          {{0}, "0"},        {{kHighZ}, "Z"},          {{1, 0, 1}, "5"},
        {{0, 0, 0, 1}, "1"}, {{1, kHighZ}, "x"}, {{kHighZ, kHighZ}, "Z"}, {{1, 1, 1, 1, 1, 1, 1, 1}, "255"},
    };
    for (const auto& c : cases) EXPECT_EQ(TraceBuffer::Format(c.members), c.text) << c.text;
}

// The sketch's shapes of one kind.
std::vector<Sketch::Shape> OfKind(const std::vector<Sketch::Shape>& shapes, Sketch::Shape::Kind kind) {
    std::vector<Sketch::Shape> out;
    // Keeps the drawing order, which the checks on texts[0] and texts[1] depend on.
    for (const auto& s : shapes)
        if (s.kind == kind) out.push_back(s);
    return out;
}

// The signal is 0, 0, 1, 1 over steps 100 to 103. Four samples share 400 pixels, 100 each, so the
// rise at index 2 lies 200 pixels right of the labels.
TEST(TracePlot, ARiseIsAVerticalLineWhereItHappensAndTheCursorSitsOnItsSample) {
    TraceBuffer buffer(10);
    buffer.SetProbes({1});
    for (int step = 0; step < 4; ++step) {
        const std::vector<int> v{step >= 2 ? 1 : 0};
        buffer.Record(step + 100, v);
    }
    const Vec2 size{TracePlot::kLabelWidth + 400, 100};
    const TraceWindow window{0, 4, 3};
    std::vector<Sketch::Shape> shapes;
    TracePlot::Draw(buffer, {"A"}, window, size, shapes);
    const float riseX = TracePlot::kLabelWidth + 200;  // sample 2 of 4 over 400 pixels
    bool rise = false;
    // Screen y grows downwards, so a line going up starts at the larger y.
    for (const auto& line : OfKind(shapes, Sketch::Shape::Kind::Line))
        rise |= line.from.x == riseX && line.to.x == riseX && line.from.y > line.to.y;
    EXPECT_TRUE(rise) << "a line going up at the third sample";
    const auto texts = OfKind(shapes, Sketch::Shape::Kind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, "A");
    EXPECT_EQ(texts[1].text, "100") << "the axis counts the circuit's steps";

    // Left of the plot there is no sample, hence -1. Past the right edge the result is held at the
    // last sample, 3.
    EXPECT_EQ(TracePlot::SampleAt(TracePlot::kLabelWidth - 1, window, size), -1);
    EXPECT_EQ(TracePlot::SampleAt(TracePlot::kLabelWidth + 1, window, size), 0);
    EXPECT_EQ(TracePlot::SampleAt(riseX + 1, window, size), 2);
    EXPECT_EQ(TracePlot::SampleAt(size.x + 50, window, size), 3) << "past the end: the last sample";
}

// Only changes are written. Step 4 repeats step 3, so the text has no #4, and at step 5 the first
// member of Q stays 1 and is left out. Each member gets a wire of its own, and the group Q a
// vector as well, which goes from b10 to b11. The space in "A in" becomes an underscore.
TEST(VcdWriter, WritesProbesOfAnySourceGroupsAsMembersAndAVector) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "chipsmith-probes.vcd";
    std::string error;
    auto writer = VcdWriter::Open(path, {{"A in", 1}, {"Q", 2}}, "workspace", error);
    ASSERT_TRUE(writer) << error;
    writer->Write(3, std::vector<int>{0, 1, 0});
    writer->Write(4, std::vector<int>{0, 1, 0});
    writer->Write(5, std::vector<int>{kHighZ, 1, 1});
    // Closed before the file is read back, so that all of the text is there to compare.
    ASSERT_TRUE(writer->Close());
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "$version chipsmith-cli $end\n$timescale 100 ms $end\n$scope module workspace $end\n"
              "$var wire 1 ! A_in $end\n$var wire 1 \" Q [1] $end\n$var wire 1 # Q [0] $end\n"
              "$var wire 2 $ Q [1:0] $end\n$upscope $end\n$enddefinitions $end\n"
              "#3\n0!\n1\"\n0#\nb10 $\n#5\nz!\n1#\nb11 $\n");
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace chipsmith
