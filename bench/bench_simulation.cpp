// Steps of the circuit model's interpreter over circuits whose inputs change at every step (see
// ModelCircuits.h). Reports steps per second and pin receipts per second; compare the nested and
// flat rows of the same circuit for the cost of packaging. Before timing, each circuit is
// stepped over a few chosen and generated operands and its outputs compared with the right
// answer, and the last timed step is checked the same way: a wrong answer fails the row and
// makes the program exit with 1.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "ModelCircuits.h"
#include "simulation/Circuit.h"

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

namespace chipsmith::bench {
namespace {

bool anyRowFailed = false;

void Fail(benchmark::State& state, const std::string& message) {
    anyRowFailed = true;
    state.SkipWithError(message.c_str());
}

// RAND chips draw from here; none of these circuits has one.
class NoBits : public RandomBits {
public:
    int Draw() override { return 0; }
};

struct Operands {
    uint64_t a = 0;
    uint64_t b = 0;
    uint64_t carry = 0;
};

// What the outputs show: up to 64 bits, and a carry out above them.
struct Answer {
    uint64_t low = 0;
    uint64_t high = 0;
    bool operator==(const Answer&) const = default;
};

// How each circuit takes its operands and what it must answer. Step k's operands change in
// most bits from those of step k - 1.
struct NotChainWork {
    uint32_t gates;
    Operands At(uint64_t k) const { return {k & 1u, 0, 0}; }
    std::vector<Operands> Chosen() const { return {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}; }
    void Set(Circuit& circuit, const Operands& x) const { SetNumber(circuit, 0, 1, x.a); }
    Answer Read(const Circuit& circuit) const { return {ReadNumber(circuit, 0, 1), 0}; }
    Answer Expected(const Operands& x) const { return {x.a ^ (gates & 1u), 0}; }
};

struct AdderWork {
    Operands At(uint64_t k) const { return {k * 0x9E3779B97F4A7C15ull, ~k * 0xC2B2AE3D27D4EB4Full, k & 1u}; }
    // A carry rippling through all 64 bits, and steps that change every bit.
    std::vector<Operands> Chosen() const {
        return {{0, 0, 0}, {~0ull, 0, 1}, {0, 0, 0}, {~0ull, ~0ull, 1}, {0x8000000000000000ull, 0x8000000000000000ull, 0}};
    }
    void Set(Circuit& circuit, const Operands& x) const {
        SetNumber(circuit, 0, kAdderBits, x.a);
        SetNumber(circuit, kAdderBits, kAdderBits, x.b);
        SetNumber(circuit, 2 * kAdderBits, 1, x.carry);
    }
    Answer Read(const Circuit& circuit) const {
        return {ReadNumber(circuit, 0, kAdderBits), ReadNumber(circuit, kAdderBits, 1)};
    }
    Answer Expected(const Operands& x) const {
        const uint64_t partial = x.a + x.b;
        const uint64_t sum = partial + x.carry;
        return {sum, (partial < x.a || sum < partial) ? 1u : 0u};
    }
};

struct MultiplierWork {
    static constexpr uint64_t kMask = (uint64_t{1} << kMultiplierBits) - 1;
    Operands At(uint64_t k) const { return {(k * 40503u) & kMask, (~k * 2654435761u) & kMask, 0}; }
    std::vector<Operands> Chosen() const {
        return {{0, 0, 0}, {kMask, kMask, 0}, {1, kMask, 0}, {kMask, 1, 0}, {0x8000, 0x8000, 0}, {0, kMask, 0}};
    }
    void Set(Circuit& circuit, const Operands& x) const {
        SetNumber(circuit, 0, kMultiplierBits, x.a);
        SetNumber(circuit, kMultiplierBits, kMultiplierBits, x.b);
    }
    Answer Read(const Circuit& circuit) const { return {ReadNumber(circuit, 0, 2 * kMultiplierBits), 0}; }
    Answer Expected(const Operands& x) const { return {x.a * x.b, 0}; }
};

template <typename Work>
std::string Mismatch(const Work& work, const Circuit& circuit, const Operands& x, const char* when) {
    const Answer got = work.Read(circuit);
    const Answer want = work.Expected(x);
    if (got == want) return {};
    std::ostringstream out;
    out << std::hex << when << ": a=0x" << x.a << " b=0x" << x.b << " carry=" << x.carry << " gave 0x" << got.high
        << ":" << got.low << ", not 0x" << want.high << ":" << want.low;
    return out.str();
}

// A step of the driver: the interpreter's step alone, or a whole frame that is due for one
// (the step, the clock and the drives of the root's constants and keyboards).
enum class Drive { Step, Frame };

template <typename Work>
void RunSteps(benchmark::State& state, const ChipDefinition& definition, const Work& work, Drive drive = Drive::Step) {
    NoBits bits;
    Sentence error;
    const std::unique_ptr<Circuit> circuit = Circuit::Create(definition, bits, error);
    if (!circuit) {
        Fail(state, error.Plain());
        return;
    }
    double time = 0;
    const auto step = [&] {
        if (drive == Drive::Step) {
            circuit->Step();
        } else {
            time += 0.1;  // past the minimum step time
            circuit->Frame({time, 0.1f, {}});
        }
    };

    // The checks also warm the work stack.
    std::vector<Operands> checks = work.Chosen();
    for (uint64_t k = 1; k <= 8; ++k) checks.push_back(work.At(k));
    for (const Operands& x : checks) {
        work.Set(*circuit, x);
        step();
        if (const std::string wrong = Mismatch(work, *circuit, x, "before timing"); !wrong.empty()) {
            Fail(state, wrong);
            return;
        }
    }

    uint64_t k = 8;
    const uint64_t receiptsBefore = circuit->receipts();
    const uint64_t allocationsBefore = allocations;
    for (auto _ : state) {
        work.Set(*circuit, work.At(++k));
        step();
    }
    const auto steps = static_cast<double>(state.iterations());
    const auto receipts = static_cast<double>(circuit->receipts() - receiptsBefore);
    state.counters["allocs/step"] = static_cast<double>(allocations - allocationsBefore) / steps;
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["receipts/s"] = benchmark::Counter(receipts, benchmark::Counter::kIsRate);
    state.counters["receipts/step"] = receipts / steps;
    state.counters["gates"] = static_cast<double>(definition.primitiveCount());
    if (const std::string wrong = Mismatch(work, *circuit, work.At(k), "last timed step"); !wrong.empty())
        Fail(state, wrong);
}

void BM_NotChain(benchmark::State& state) {
    const auto gates = static_cast<uint32_t>(state.range(0));
    const auto definition = NotChainCircuit(gates);
    RunSteps(state, *definition, NotChainWork{gates});
}
BENCHMARK(BM_NotChain)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotChain)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_Adder64Flat(benchmark::State& state) {
    const auto definition = AdderCircuit(nullptr);
    RunSteps(state, *definition, AdderWork{});
}
BENCHMARK(BM_Adder64Flat)->Unit(benchmark::kMicrosecond);

void BM_Adder64Nested(benchmark::State& state) {
    const NestedLibrary library;
    const auto definition = AdderCircuit(&library);
    RunSteps(state, *definition, AdderWork{});
}
BENCHMARK(BM_Adder64Nested)->Unit(benchmark::kMicrosecond);

void BM_Multiplier16Flat(benchmark::State& state) {
    const auto definition = MultiplierCircuit(nullptr);
    RunSteps(state, *definition, MultiplierWork{});
}
BENCHMARK(BM_Multiplier16Flat)->Unit(benchmark::kMicrosecond);

void BM_Multiplier16Nested(benchmark::State& state) {
    const NestedLibrary library;
    const auto definition = MultiplierCircuit(&library);
    RunSteps(state, *definition, MultiplierWork{});
}
BENCHMARK(BM_Multiplier16Nested)->Unit(benchmark::kMicrosecond);

// The same step through Frame: what the driver's per-frame work over the root adds.
void BM_Multiplier16FlatFrame(benchmark::State& state) {
    const auto definition = MultiplierCircuit(nullptr);
    RunSteps(state, *definition, MultiplierWork{}, Drive::Frame);
}
BENCHMARK(BM_Multiplier16FlatFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace chipsmith::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return chipsmith::bench::anyRowFailed ? 1 : 0;
}
