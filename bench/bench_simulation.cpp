// Steps of the simulation driver over circuits whose inputs change at every step (a counter).
// Reports steps per second and pin receipts per second; compare the nested and flat rows of
// the same circuit for the cost of packaging.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/headless/HeadlessPlatform.h"
#include "workspace/chips/Propagation.h"
#include "support/circuit/LogicCircuits.h"
#include "support/circuit/Workspace.h"

// Every allocation of the process is counted, to show that a step allocates nothing once warm.
static uint64_t allocations = 0;

// The replacements pair malloc with free, which GCC cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace chipsmith {
namespace {

using namespace circuit;

// Runs steps of `ws`, setting the bar inputs from a counter before each one.
template <typename SetInputs>
void RunSteps(benchmark::State& state, Workspace& ws, SetInputs&& setInputs) {
    uint64_t counter = 0;
    ws.Step();  // warm the buffers
    const uint64_t receiptsBefore = Propagation::receipts;
    const uint64_t allocationsBefore = allocations;
    for (auto _ : state) {
        setInputs(++counter);
        ws.Step();
    }
    const double receipts = static_cast<double>(Propagation::receipts - receiptsBefore);
    state.counters["allocs/step"] =
        static_cast<double>(allocations - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["receipts/s"] = benchmark::Counter(receipts, benchmark::Counter::kIsRate);
    state.counters["receipts/step"] = receipts / static_cast<double>(state.iterations());
}

void BM_NotChain(benchmark::State& state) {
    HeadlessPlatform platform;
    Workspace ws(platform.engine);
    BarCircuit bars = MakeBars(ws, 1, 1);
    Board board{ws.implementation, &ws.chips->allChips};
    Pin* net = bars.inputs[0]->outputPins[0];
    for (int64_t i = 0; i < state.range(0); ++i) {
        NotGate* gate = board.Keep(MakeNot(board.holder, board.style));
        Wire(net, gate->inputPins[0]);
        net = gate->outputPins[0];
    }
    bars.Connect({net});
    RunSteps(state, ws, [&](uint64_t k) { bars.SetInputs(0, 1, k); });
}
BENCHMARK(BM_NotChain)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotChain)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Two 64-bit operands that change in most bits from step to step.
void SetAdderInputs(BarCircuit& bars, uint64_t k) {
    bars.SetInputs(0, 64, k * 0x9E3779B97F4A7C15ull);
    bars.SetInputs(64, 64, ~k * 0xC2B2AE3D27D4EB4Full);
    bars.SetInputs(128, 1, k & 1);
}

void BM_Adder64Flat(benchmark::State& state) {
    HeadlessPlatform platform;
    Workspace ws(platform.engine);
    BarCircuit bars = MakeBars(ws, 129, 65);
    Board board{ws.implementation, &ws.chips->allChips};
    const auto in = bars.InputNets();
    const std::vector<Pin*> a(in.begin(), in.begin() + 64), b(in.begin() + 64, in.begin() + 128);
    bars.Connect(RippleAdder(board, a, b, in[128], FlatFullAdder));
    RunSteps(state, ws, [&](uint64_t k) { SetAdderInputs(bars, k); });
}
BENCHMARK(BM_Adder64Flat)->Unit(benchmark::kMicrosecond);

void BM_Adder64Nested(benchmark::State& state) {
    HeadlessPlatform platform;
    Workspace ws(platform.engine);
    NestedLibrary library(ws.library);
    BarCircuit bars = MakeBars(ws, 129, 65);
    Board board{ws.implementation, &ws.chips->allChips};
    bars.Connect(Use(board, *library.adder64, bars.InputNets()));
    RunSteps(state, ws, [&](uint64_t k) { SetAdderInputs(bars, k); });
}
BENCHMARK(BM_Adder64Nested)->Unit(benchmark::kMicrosecond);

void Multiplier(benchmark::State& state, FullAdderMaker fullAdder) {
    HeadlessPlatform platform;
    Workspace ws(platform.engine);
    NestedLibrary library(ws.library);
    BarCircuit bars = MakeBars(ws, 32, 32);
    Board board{ws.implementation, &ws.chips->allChips};
    const auto in = bars.InputNets();
    const std::vector<Pin*> a(in.begin(), in.begin() + 16), b(in.begin() + 16, in.end());
    bars.Connect(ArrayMultiplier(board, a, b, fullAdder, &library));
    RunSteps(state, ws, [&](uint64_t k) {
        bars.SetInputs(0, 16, k * 40503u);
        bars.SetInputs(16, 16, ~k * 2654435761u);
    });
}

void BM_Multiplier16Flat(benchmark::State& state) { Multiplier(state, FlatFullAdder); }
void BM_Multiplier16Nested(benchmark::State& state) { Multiplier(state, NestedFullAdder); }
BENCHMARK(BM_Multiplier16Flat)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Multiplier16Nested)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipsmith

BENCHMARK_MAIN();
