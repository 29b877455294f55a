#include <gtest/gtest.h>

#include <vector>

#include "ModelFixture.h"

namespace chipsmith::model {
namespace {

// The clock-fed output is lit between steps; a step that does not feed an output darkens it.
TEST(ModelInterfaceSignals, AnOutputThatNothingReachesShowsOffAfterEveryStep) {
    Bench bench;
    const uint32_t unconnected = bench.Output();
    const uint32_t clocked = bench.Output(OutputOf(bench.Add(ChipKind::Clock)));
    bench.Start();
    EXPECT_FALSE(bench.Lit(unconnected));
    EXPECT_FALSE(bench.Lit(clocked));
    for (int step = 0; step < 2; ++step) {
        bench.Clock(1);
        ASSERT_TRUE(bench.Lit(clocked));
        bench.circuit().Step();
        EXPECT_FALSE(bench.Lit(unconnected));
        EXPECT_FALSE(bench.Lit(clocked));
        EXPECT_EQ(bench.Shown(clocked), 1);  // the value stays; only the indicator goes off
    }
}

// Several values within one step: each is stored and shown at once, and only 1 shows on.
TEST(ModelInterfaceSignals, AnOutputStoresEveryValueAndShowsOnlyOneAsOn) {
    Bench bench;
    const uint32_t out = bench.Output(OutputOf(bench.Add(ChipKind::Clock)));
    bench.Start().Step();
    for (int value : {1, 0, -1, 2, 1}) {
        bench.Clock(value);
        EXPECT_EQ(bench.Shown(out), value);
        EXPECT_EQ(bench.Lit(out), value == 1) << value;
    }
}

TEST(ModelInterfaceSignals, AToggledInputReachesTheCircuitAtTheNextStep) {
    Bench bench;
    const uint32_t in = bench.Input();
    const uint32_t out = bench.Output(OutputOf(in));
    bench.Start();
    bench.Set(in, 1 - bench.circuit().InputValue(0));
    EXPECT_EQ(bench.circuit().InputValue(0), 1);
    EXPECT_EQ(bench.Shown(out), 0);
    bench.circuit().Step();
    EXPECT_EQ(bench.Shown(out), 1);
    EXPECT_TRUE(bench.Lit(out));
}

}  // namespace
}  // namespace chipsmith::model
