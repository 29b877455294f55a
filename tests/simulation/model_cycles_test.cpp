#include <gtest/gtest.h>
#include <pthread.h>

#include <vector>

#include "ModelFixture.h"

namespace chipsmith::model {
namespace {

// Every input pin's mark, chip by chip in component order.
std::vector<bool> Marks(const DefinitionBuilder& b) {
    std::vector<bool> marks;
    for (uint32_t c = 0; c < b.ComponentCount(); ++c)
        for (uint32_t j = 0; j < b.Pins(c).inputs; ++j) marks.push_back(b.IsCyclic(c, j));
    return marks;
}

TEST(ModelCycles, ANotGateFeedingItselfIsMarkedAndOscillatesStepByStep) {
    Bench bench;
    const uint32_t gate = bench.Add(ChipKind::Not);
    bench.Connect(OutputOf(gate), gate, 0);
    EXPECT_EQ(bench.builder.MarkCycles(), std::vector<uint32_t>{gate});
    EXPECT_TRUE(bench.builder.IsCyclic(gate, 0));
    bench.Start();
    std::vector<int> outputs;
    for (int step = 0; step < 4; ++step) {
        bench.circuit().Step();
        outputs.push_back(bench.OutputPin(gate));
    }
    EXPECT_EQ(outputs, (std::vector<int>{1, 0, 1, 0}));
}

// The same two wires, a -> b and b -> a, with either gate first among the components.
TEST(ModelCycles, ALoopIsCutOnceAtTheChipThatComesFirst) {
    for (bool firstIsA : {true, false}) {
        SCOPED_TRACE(firstIsA ? "a first" : "b first");
        DefinitionBuilder b("");
        const uint32_t first = b.AddPrimitive(ChipKind::Not);
        const uint32_t second = b.AddPrimitive(ChipKind::Not);
        const uint32_t a = firstIsA ? first : second;
        const uint32_t other = firstIsA ? second : first;
        ASSERT_TRUE(b.Connect(a, 0, other, 0));
        ASSERT_TRUE(b.Connect(other, 0, a, 0));
        EXPECT_EQ(b.MarkCycles(), std::vector<uint32_t>{first});
        EXPECT_EQ(Marks(b), (std::vector<bool>{true, false}));
    }
}

TEST(ModelCycles, OnlyPinsLeadingBackIntoTheStartChipAreMarked) {
    // a -> b -> c -> a, and c -> d (outside the loop); b also feeds d
    DefinitionBuilder b("");
    const uint32_t a = b.AddPrimitive(ChipKind::And);
    const uint32_t bb = b.AddPrimitive(ChipKind::Not);
    const uint32_t c = b.AddPrimitive(ChipKind::Not);
    const uint32_t d = b.AddPrimitive(ChipKind::And);
    ASSERT_TRUE(b.Connect(a, 0, bb, 0));
    ASSERT_TRUE(b.Connect(bb, 0, c, 0));
    ASSERT_TRUE(b.Connect(c, 0, a, 1));
    ASSERT_TRUE(b.Connect(c, 0, d, 0));
    ASSERT_TRUE(b.Connect(bb, 0, d, 1));
    EXPECT_EQ(b.MarkCycles(), std::vector<uint32_t>{a});
    EXPECT_EQ(Marks(b), (std::vector<bool>{false, true, false, false, false, false}));
}

// Marks are worked out afresh: one left from a loop whose wire is gone is cleared.
TEST(ModelCycles, AMarkWhoseLoopIsGoneIsClearedAtTheNextRun) {
    DefinitionBuilder b("");
    const uint32_t a = b.AddPrimitive(ChipKind::Not);
    const uint32_t c = b.AddPrimitive(ChipKind::Not);
    ASSERT_TRUE(b.Connect(a, 0, c, 0));
    b.SetCyclic(a, 0, true);  // from when c also fed a
    EXPECT_TRUE(b.MarkCycles().empty());
    EXPECT_EQ(Marks(b), (std::vector<bool>{false, false}));
}

TEST(ModelCycles, InterfaceSignalsEndPathsAndInnerMarksAreKept) {
    Library library;
    const ChipDefinition& latch = Package(library, "LATCH", 1, 1, [](Inner& in) {
        const uint32_t gate = in.builder.AddPrimitive(ChipKind::Not);
        Wire(in.builder, OutputOf(gate), gate, 0);
        in.builder.SetCyclic(gate, 0, true);  // as restored from its file
        in.Drive(0, OutputOf(gate));
    });
    DefinitionBuilder b("");
    const uint32_t in = b.AddPrimitive(ChipKind::InputSignal);
    const uint32_t out = b.AddPrimitive(ChipKind::OutputSignal);
    const uint32_t chip = b.AddCustom(latch);
    ASSERT_TRUE(b.Connect(in, 0, chip, 0));
    ASSERT_TRUE(b.Connect(chip, 0, out, 0));
    EXPECT_TRUE(b.MarkCycles().empty());
    EXPECT_EQ(Marks(b), (std::vector<bool>{false, false}));
    const uint32_t gate = 2;  // after LATCH's two signals
    ASSERT_EQ(latch.component(gate).kind, ChipKind::Not);
    EXPECT_TRUE(latch.pin(latch.component(gate).InputPin(0)).cyclic);
}

// A recursive search needs a call frame per chip of the path, and a thread with a 64 KiB stack
// holds far fewer than the loop has chips. (Every chip starts a search, so the work grows with
// the square of the loop's length: the loop is only as long as that small stack needs.)
TEST(ModelCycles, TheSearchAlongAVeryLongLoopDoesNotRecurse) {
    constexpr uint32_t kLength = 4'000;
    constexpr size_t kStack = 64 * 1024;
    DefinitionBuilder b("");
    for (uint32_t i = 0; i < kLength; ++i) b.AddPrimitive(ChipKind::Not);
    for (uint32_t i = 0; i < kLength; ++i) ASSERT_TRUE(b.Connect(i, 0, (i + 1) % kLength, 0));
    struct Job {
        DefinitionBuilder* builder;
        std::vector<uint32_t> closed;
    } job{&b, {}};
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, kStack), 0);
    pthread_t thread;
    const auto run = [](void* arg) -> void* {
        auto* j = static_cast<Job*>(arg);
        j->closed = j->builder->MarkCycles();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &job), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    pthread_attr_destroy(&attributes);
    EXPECT_EQ(job.closed, std::vector<uint32_t>{0});
    EXPECT_TRUE(b.IsCyclic(0, 0));
    EXPECT_FALSE(b.IsCyclic(1, 0));
    EXPECT_FALSE(b.IsCyclic(kLength - 1, 0));
}

}  // namespace
}  // namespace chipsmith::model
