// The compiled step against the interpreter: generated circuits run side by side, one circuit
// interpreting every step and one replaying its recorded schedule, and their whole state (pin
// values, chip records, screens and segment displays) must agree after every frame.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ModelFixture.h"

namespace chipsmith::model {
namespace {

// Random bits from a seeded generator: two of them with one seed draw the same bits.
class SeededBits : public RandomBits {
public:
    explicit SeededBits(uint32_t seed) : engine_(seed) {}
    int Draw() override { return static_cast<int>(engine_() & 1); }

private:
    std::mt19937 engine_;
};

struct Shape {
    bool rand = false;  // RAND chips, which keep the circuit on the interpreter
    int levels = 3;     // packaged chips nested this deep
    // No constant, keyboard or clock in the root, whose frames would then drive nothing and
    // leave one replay to follow another unlooked at.
    bool quietRoot = false;
};

// Definitions built bottom up: each level packages random logic over the levels below, with
// fan-out, wires back to earlier chips (feedback, marked cyclic), unconnected inputs, tri-states,
// buses, constants, keyboards, clocks and displays.
class Generator {
public:
    Generator(uint32_t seed, Shape shape) : random_(seed), shape_(shape) {}

    std::unique_ptr<ChipDefinition> Root() {
        std::vector<const ChipDefinition*> below;
        for (int level = 0; level < shape_.levels; ++level) {
            const int variants = 1 + Pick(2);
            std::vector<const ChipDefinition*> made;
            for (int v = 0; v < variants; ++v)
                made.push_back(&library_.Keep(Build("L" + std::to_string(level) + "V" + std::to_string(v), below)));
            below.insert(below.end(), made.begin(), made.end());
        }
        return Build("", below);
    }

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Pick(100) < percent; }

    std::unique_ptr<ChipDefinition> Build(const std::string& name, const std::vector<const ChipDefinition*>& below) {
        DefinitionBuilder builder(name);
        const int inputs = 1 + Pick(4);
        const int outputs = 1 + Pick(3);
        for (int i = 0; i < inputs; ++i) builder.AddPrimitive(ChipKind::InputSignal);
        std::vector<uint32_t> outputSignals;
        for (int k = 0; k < outputs; ++k) outputSignals.push_back(builder.AddPrimitive(ChipKind::OutputSignal));
        const int chips = 4 + Pick(30);
        for (int c = 0; c < chips; ++c) {
            const int roll = Pick(100);
            if (!below.empty() && roll < 25) {
                builder.AddCustom(*below[static_cast<size_t>(Pick(static_cast<int>(below.size())))]);
            } else if (roll < 45) {
                builder.AddPrimitive(ChipKind::And);
            } else if (roll < 58) {
                builder.AddPrimitive(ChipKind::Not);
            } else if (roll < 66) {
                builder.AddPrimitive(ChipKind::TriState);
            } else if (roll < 72) {
                builder.AddPrimitive(ChipKind::Bus, {static_cast<uint16_t>(1 + Pick(3)), static_cast<uint16_t>(1 + Pick(3))});
            } else if (roll < 84 && name.empty() && shape_.quietRoot) {
                builder.AddPrimitive(ChipKind::And);
            } else if (roll < 77) {
                builder.AddPrimitive(Chance(50) ? ChipKind::High : ChipKind::Low);
            } else if (roll < 80) {
                builder.AddPrimitive(ChipKind::Keyboard);
            } else if (roll < 84) {
                builder.AddPrimitive(ChipKind::Clock);
            } else if (roll < 88) {
                builder.AddPrimitive(ChipKind::SegmentDisplay);
            } else if (roll < 91) {
                builder.AddPrimitive(ChipKind::Screen);
            } else if (shape_.rand && roll < 97) {
                builder.AddPrimitive(ChipKind::Rand);
            } else {
                builder.AddPrimitive(ChipKind::And);
            }
        }
        // Every input fed from a random output, most from an earlier chip, some from a later one
        // (a loop once marked), some left unconnected.
        struct Output {
            uint32_t component;
            uint32_t index;
        };
        std::vector<Output> sources;
        const uint32_t count = builder.ComponentCount();
        for (uint32_t c = 0; c < count; ++c)
            for (uint32_t k = 0; k < builder.Pins(c).outputs; ++k) sources.push_back({c, k});
        for (uint32_t c = 0; c < count; ++c) {
            for (uint32_t j = 0; j < builder.Pins(c).inputs; ++j) {
                if (sources.empty() || Chance(8)) continue;
                const Output from = sources[static_cast<size_t>(Pick(static_cast<int>(sources.size())))];
                if (from.component == c && Chance(70)) continue;
                builder.Connect(from.component, from.index, c, j);
            }
        }
        builder.MarkCycles();
        return builder.Build();
    }

    std::mt19937 random_;
    Shape shape_;
    Library library_;
};

std::string Difference(const Circuit& a, const Circuit& b) {
    if (a.stepNumber() != b.stepNumber()) return "step number";
    if (a.receipts() != b.receipts()) return "receipts " + std::to_string(a.receipts()) + " vs " + std::to_string(b.receipts());
    const auto va = a.AllPinValues();
    const auto vb = b.AllPinValues();
    for (size_t p = 0; p < va.size(); ++p)
        if (va[p] != vb[p]) return "pin " + std::to_string(p) + ": " + std::to_string(va[p]) + " vs " + std::to_string(vb[p]);
    const auto ca = a.AllChips();
    const auto cb = b.AllChips();
    for (size_t c = 0; c < ca.size(); ++c) {
        const ChipState& x = ca[c];
        const ChipState& y = cb[c];
        if (x.received != y.received || x.lastFrame != y.lastFrame || x.lastInit != y.lastInit || x.aux != y.aux)
            return "chip " + std::to_string(c) + ": {" + std::to_string(x.received) + "," + std::to_string(x.lastFrame) +
                   "," + std::to_string(x.lastInit) + "," + std::to_string(x.aux) + "} vs {" +
                   std::to_string(y.received) + "," + std::to_string(y.lastFrame) + "," + std::to_string(y.lastInit) +
                   "," + std::to_string(y.aux) + "}";
    }
    if (!std::equal(a.AllPixels().begin(), a.AllPixels().end(), b.AllPixels().begin())) return "screen pixels";
    if (!std::equal(a.AllSegments().begin(), a.AllSegments().end(), b.AllSegments().begin())) return "segments";
    return {};
}

// Runs the generated circuit of `seed` on both engines, several frames per step as the editor
// does (some with keys held or typed, some in debug mode), rebuilt halfway as after an edit, and
// returns the first difference; `outcome` tells whether the compiled circuit ended up replaying.
struct Outcome {
    bool replayed = false;    // the compiled circuit's steps replay a schedule
    bool compilable = false;  // it holds no RAND
};

std::string RunBoth(uint32_t seed, Shape shape, int steps, Outcome& outcome) {
    Generator generator(seed, shape);
    const std::unique_ptr<ChipDefinition> root = generator.Root();
    SeededBits bitsA(seed);
    SeededBits bitsB(seed);
    Sentence error;
    std::unique_ptr<Circuit> reference = Circuit::Create(*root, bitsA, error);
    std::unique_ptr<Circuit> compiled = Circuit::Create(*root, bitsB, error);
    if (!reference || !compiled) return "not created: " + error.Plain();
    reference->engine = Circuit::Engine::Interpreter;
    reference->clockCycleDuration = compiled->clockCycleDuration = 0.12f;
    std::mt19937 random(seed * 7919u + 1);
    double time = 0;
    for (int step = 0; step < steps; ++step) {
        if (step == steps / 2) {
            // As the editor does after an edit: new circuits that take over the running ones'
            // state, the compiled one recording its schedule afresh.
            std::vector<uint32_t> previousOf(root->components().size());
            for (uint32_t c = 0; c < previousOf.size(); ++c) previousOf[c] = c;
            std::unique_ptr<Circuit> nextReference = Circuit::Create(*root, bitsA, error);
            std::unique_ptr<Circuit> nextCompiled = Circuit::Create(*root, bitsB, error);
            nextReference->CarryOver(*reference, previousOf);
            nextCompiled->CarryOver(*compiled, previousOf);
            nextReference->engine = Circuit::Engine::Interpreter;
            reference = std::move(nextReference);
            compiled = std::move(nextCompiled);
        }
        for (size_t i = 0; i < reference->InputCount(); ++i) {
            const int value = static_cast<int>(random() % 3) - (random() % 5 == 0 ? 1 : 0);
            reference->SetInputValue(i, value);
            compiled->SetInputValue(i, value);
        }
        // Now and then a stretch in debug mode, stepped by hand too, as the editor allows.
        const bool debug = random() % 8 == 0;
        reference->debugMode = compiled->debugMode = debug;
        if (debug && random() % 2 == 0) {
            reference->DebugStep();
            compiled->DebugStep();
        }
        const int frames = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < frames; ++f) {
            const float delta = f == 0 ? 0.08f : 0.01f + 0.02f * static_cast<float>(random() % 3);
            time += delta;
            KeyboardInput keys;
            if (random() % 4 == 0) {
                keys.anyKeyHeld = true;
                if (random() % 2 == 0) keys.typed = static_cast<char32_t>('a' + random() % 26);
            }
            reference->Frame({time, delta, keys});
            compiled->Frame({time, delta, keys});
            const std::string where = "step " + std::to_string(step) + " frame " + std::to_string(f) + ": ";
            // The outputs are read every frame, as a run prints them; the whole state only now
            // and then, so that replays also follow replays nobody looked at.
            for (size_t k = 0; k < reference->OutputCount(); ++k)
                if (reference->OutputValue(k) != compiled->OutputValue(k) ||
                    reference->OutputLit(k) != compiled->OutputLit(k))
                    return where + "output " + std::to_string(k);
            if (random() % 3 != 0) continue;
            const std::string difference = Difference(*reference, *compiled);
            if (!difference.empty()) return where + difference;
        }
    }
    outcome = {compiled->ScheduleReady(), compiled->Compilable()};
    return {};
}

TEST(ModelCompiledStep, GeneratedCircuitsLeaveTheStateTheInterpreterLeaves) {
    int replayedCircuits = 0;
    for (uint32_t seed = 1; seed <= 500; ++seed) {
        Outcome outcome;
        const std::string difference =
            RunBoth(seed, {false, 1 + static_cast<int>(seed % 5), seed % 2 == 0}, 40, outcome);
        EXPECT_EQ(difference, "") << "seed " << seed;
        if (outcome.replayed) ++replayedCircuits;
    }
    EXPECT_EQ(replayedCircuits, 500);
}

TEST(ModelCompiledStep, CircuitsWithRandStayOnTheInterpreterAndAgree) {
    int withRand = 0;
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        Outcome outcome;
        const std::string difference = RunBoth(seed, {true, 2}, 30, outcome);
        EXPECT_EQ(difference, "") << "seed " << seed;
        if (outcome.compilable) continue;
        ++withRand;
        EXPECT_FALSE(outcome.replayed) << "seed " << seed;
    }
    EXPECT_GT(withRand, 50);
}

}  // namespace
}  // namespace chipsmith::model
