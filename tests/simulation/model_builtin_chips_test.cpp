#include <gtest/gtest.h>

#include <vector>

#include "ModelFixture.h"

namespace chipsmith::model {
namespace {

struct GateCase {
    std::vector<int> input;
    int output;
};

struct GateTable {
    ChipKind kind;
    std::vector<GateCase> cases;
};

// Each gate between input signals and an output signal, one step per case.
TEST(ModelBuiltinChips, GatesComputeOnPlainIntegers) {
    const GateTable tables[] = {
        {ChipKind::And,
         {{{0, 0}, 0}, {{0, 1}, 0}, {{1, 0}, 0}, {{1, 1}, 1}, {{1, -1}, 1}, {{-1, 1}, 1}, {{0, -1}, 0},
          {{-1, 0}, 0}, {{-1, -1}, -1}, {{2, 1}, 0}, {{2, -1}, 2}}},
        {ChipKind::Not, {{{0}, 1}, {{1}, 0}, {{-1}, 2}, {{2}, -1}}},
        // {data, enable}: only an enable of exactly 1 passes the data, whatever it is
        {ChipKind::TriState,
         {{{0, 1}, 0}, {{1, 1}, 1}, {{-1, 1}, -1}, {{2, 1}, 2}, {{1, 0}, -1}, {{0, 0}, -1}, {{1, -1}, -1},
          {{0, -1}, -1}, {{1, 2}, -1}}},
    };
    for (const GateTable& table : tables) {
        SCOPED_TRACE(std::string(PrimitiveName(table.kind)));
        Bench bench;
        const size_t inputs = table.cases[0].input.size();
        std::vector<uint32_t> signals;
        std::vector<Net> nets;
        for (size_t i = 0; i < inputs; ++i) {
            signals.push_back(bench.Input());
            nets.push_back(OutputOf(signals.back()));
        }
        const uint32_t out = bench.Output(OutputOf(bench.Add(table.kind, nets)));
        bench.Start();
        for (const GateCase& c : table.cases) {
            for (size_t i = 0; i < inputs; ++i) bench.Set(signals[i], c.input[i]);
            bench.circuit().Step();
            EXPECT_EQ(bench.Shown(out), c.output) << ::testing::PrintToString(c.input);
        }
    }
}

TEST(ModelBuiltinChips, TwoNotsTurnHighImpedanceIntoTwoAndBack) {
    Bench bench;
    const uint32_t in = bench.Input();
    const uint32_t first = bench.Add(ChipKind::Not, {OutputOf(in)});
    const uint32_t second = bench.Add(ChipKind::Not, {OutputOf(first)});
    bench.Start();
    bench.Set(in, -1);
    bench.circuit().Step();
    EXPECT_EQ(bench.OutputPin(first), 2);
    EXPECT_EQ(bench.OutputPin(second), -1);
}

// The reader after the RAND counts two receipts in a step whose processing draws (the output
// is driven twice) and one otherwise; the bits come from the script, so the output is known.
TEST(ModelBuiltinChips, RandDrawsOnlyWhenItsInputGoesFromLowToHigh) {
    struct Step {
        int input;
        bool draws;
    };
    const Step sequence[] = {{0, false}, {1, true},   {1, false}, {0, false}, {-1, false}, {2, false},
                             {1, true},  {-1, false}, {1, false}, {0, false}, {1, true}};
    for (const std::vector<int>& script : {std::vector<int>{1, 0, 1}, {0, 0, 1}, {1, 1, 0}}) {
        SCOPED_TRACE(::testing::PrintToString(script));
        Bench bench;
        bench.bits = ScriptedBits(script);
        const uint32_t in = bench.Input();
        const uint32_t rand = bench.Add(ChipKind::Rand, {OutputOf(in)});
        const uint32_t reader = bench.Add(ChipKind::Not, {OutputOf(rand)});
        bench.Start();
        int bit = 0;
        size_t drawn = 0;
        for (const Step& s : sequence) {
            bench.Set(in, s.input);
            bench.circuit().Step();
            if (s.draws) bit = script[drawn++];
            EXPECT_EQ(bench.bits.draws(), drawn) << "input " << s.input;
            EXPECT_EQ(bench.Count(reader), s.draws ? 2 : 1) << "input " << s.input;
            EXPECT_EQ(bench.OutputPin(rand), bit) << "input " << s.input;
        }
    }
}

// High impedance neither re-arms nor changes the bit: a high input after it draws nothing.
TEST(ModelBuiltinChips, RandWithHighImpedanceKeepsBothItsArmingAndItsBit) {
    Bench bench;
    bench.bits = ScriptedBits({1, 0});
    const uint32_t in = bench.Input();
    const uint32_t rand = bench.Add(ChipKind::Rand, {OutputOf(in)});
    bench.Start();
    for (int input : {1, -1, 1}) {
        bench.Set(in, input);
        bench.circuit().Step();
        EXPECT_EQ(bench.OutputPin(rand), 1) << "input " << input;
    }
    EXPECT_EQ(bench.bits.draws(), 1u);
}

// Nothing else sends a constant's value in the workspace, so it drives every frame itself,
// steps or not.
TEST(ModelBuiltinChips, AConstantDrivesItsOutputEveryFrame) {
    for (auto [kind, inverted] : {std::pair{ChipKind::High, 0}, std::pair{ChipKind::Low, 1}}) {
        SCOPED_TRACE(std::string(PrimitiveName(kind)));
        Bench bench;
        const uint32_t gate = bench.Add(ChipKind::Not, {OutputOf(bench.Add(kind))});
        bench.Start().minStepTime = 100;
        bench.Frames(3, 1 / 60.f);
        EXPECT_EQ(bench.circuit().stepNumber(), 0);
        EXPECT_EQ(bench.Count(gate), 3);
        EXPECT_EQ(bench.OutputPin(gate), inverted);
    }
}

// Steps at frames 5, 10, 15 and 20; before the first, the frames count for step 0, in which the
// gate processes at the constant's first drive.
TEST(ModelBuiltinChips, AGateFedByAConstantProcessesOnceInEveryStep) {
    Bench bench;
    const uint32_t gate = bench.Add(ChipKind::Not, {OutputOf(bench.Add(ChipKind::High))});
    const uint32_t out = bench.Output(OutputOf(gate));
    bench.Start();
    std::vector<int> processed;
    ChipState before = bench.circuit().RootChip(out);
    for (int frame = 1; frame <= 20; ++frame) {
        bench.circuit().Frame({frame / 60.0, 1 / 60.f, {}});
        const ChipState& now = bench.circuit().RootChip(out);
        if (now.lastFrame != before.lastFrame || now.received != before.received) processed.push_back(frame);
        before = now;
        EXPECT_EQ(bench.Shown(out), 0);  // every processing saw 1
    }
    EXPECT_EQ(processed, (std::vector<int>{1, 5, 10, 15, 20}));
}

// A bus of three inputs in use; -2 leaves an input unconnected, which is ignored although it
// reads low. The bus shows the value it drives, -1 when nothing drives it.
TEST(ModelBuiltinChips, TheLastConnectedBusInputThatDrivesDecides) {
    const GateCase cases[] = {
        {{0, -1, 1}, 1}, {{1, 0, -1}, 0}, {{-1, -1, -1}, -1}, {{-2, -2, -2}, -1},
        {{1, 2, -1}, 0}, {{1, -2, -2}, 1}, {{-2, 1, 0}, 0},   {{0, 1, -2}, 1},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        Bench bench;
        const uint32_t bus = bench.Add(ChipKind::Bus);
        std::vector<std::pair<uint32_t, int>> drivers;
        for (uint32_t i = 0; i < c.input.size(); ++i) {
            if (c.input[i] == -2) continue;
            drivers.emplace_back(bench.Input(), c.input[i]);
            bench.Connect(OutputOf(drivers.back().first), bus, i);
        }
        const uint32_t first = bench.Output(OutputOf(bus, 0));
        const uint32_t second = bench.Output(OutputOf(bus, 1));
        bench.Start();
        EXPECT_EQ(bench.circuit().BusValue(bus), -1);  // before any step
        for (auto [signal, value] : drivers) bench.Set(signal, value);
        bench.circuit().Step();
        EXPECT_EQ(bench.Shown(first), c.output);
        EXPECT_EQ(bench.Shown(second), c.output);
        EXPECT_EQ(bench.circuit().BusValue(bus), c.output);
    }
}

}  // namespace
}  // namespace chipsmith::model
