/*
 * Feeds the built-in chips fixed inputs and compares the values left on their output pins. The
 * plain value tests hand a vector straight to ProcessOutput, which bypasses receipts and step
 * counting; the wired tests send signals through pins or run frames of the headless platform. A
 * wired chip processes at most once in a step, so a test must start a new step before it can see a
 * second result. States are ints, not bits: -1 is high impedance, and 2 is what a NOT makes of it.
 */
#include "SimulationFixture.h"

#include "platform/graphics/Renderer.h"
#include "platform/services/Random.h"

namespace chipsmith {
namespace {

using circuit::ProbeChip;
using circuit::Wire;

struct GateCase {
    std::vector<int> input;
    int output;
};

class BuiltinChips : public SimulationTest {
protected:
    // The vector goes past the input pins, so one chip can be run again and again within a step.
    // The chip needs at least one output pin.
    int Run(Chip* chip, const std::vector<int>& input) {
        chip->ProcessOutput(input);
        return chip->outputPins[0]->currentState;
    }
};

TEST_F(BuiltinChips, AndIsTheBitwiseAndOfTwoIntegers) {
    AndGate* gate = circuit::MakeAnd(holder());
    // -1 has all its bits set and so returns the other operand: 2 AND -1 is 2. 2 and 1 share no
    // bit and give 0, although both are nonzero.
    const GateCase cases[] = {
        {{0, 0}, 0}, {{0, 1}, 0}, {{1, 0}, 0}, {{1, 1}, 1},
        {{1, -1}, 1}, {{-1, 1}, 1}, {{0, -1}, 0}, {{-1, 0}, 0}, {{-1, -1}, -1},
        {{2, 1}, 0}, {{2, -1}, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(gate, c.input), c.output) << c.input[0] << " AND " << c.input[1];
}

TEST_F(BuiltinChips, NotIsOneMinusTheInput) {
    NotGate* gate = circuit::MakeNot(holder());
    const GateCase cases[] = {{{0}, 1}, {{1}, 0}, {{-1}, 2}, {{2}, -1}};
    for (const auto& c : cases) EXPECT_EQ(Run(gate, c.input), c.output) << "NOT " << c.input[0];
}

TEST_F(BuiltinChips, TwoNotsTurnHighImpedanceIntoTwoAndBack) {
    ProbeChip* source = Probe("source", 0);
    NotGate* first = circuit::MakeNot(holder());
    NotGate* second = circuit::MakeNot(holder());
    Wire(source, 0, first, 0);
    Wire(first, 0, second, 0);
    // The gates have to see a step they have not processed yet. Both then run inside the
    // ReceiveSignal call below, the second on the first one's 1 - (-1) = 2.
    NextStep();
    source->outputPins[0]->ReceiveSignal(-1);
    EXPECT_EQ(first->outputPins[0]->currentState, 2);
    EXPECT_EQ(second->outputPins[0]->currentState, -1);
}

TEST_F(BuiltinChips, ATriStateBufferPassesItsDataOnlyWhenEnabledWithOne) {
    TriStateBuffer* buffer = circuit::MakeTriState(holder());
    // The enable must equal 1 exactly; -1 and 2 leave the output at high impedance just as 0 does.
    // Enabled data passes unchanged, even when it is -1 or 2.
    const GateCase cases[] = {  // {data, enable}
        {{0, 1}, 0}, {{1, 1}, 1}, {{-1, 1}, -1}, {{2, 1}, 2},
        {{1, 0}, -1}, {{0, 0}, -1}, {{1, -1}, -1}, {{0, -1}, -1}, {{1, 2}, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(buffer, c.input), c.output) << c.input[0] << " enabled by " << c.input[1];
}

// `output` acts as the arming flag: a 0 clears it, a 1 draws if it is clear and then sets it, and
// -1 or 2 leave it alone. So the 1 that follows 0, -1, 2 draws, while the 1 that follows 1, -1
// does not.
TEST_F(BuiltinChips, RandDrawsOnlyWhenItsInputGoesFromLowToHigh) {
    struct Case {
        int input;
        bool draws;
    };
    // The bits drawn are read back through `signal`, so the test holds for any seed.
    const Case sequence[] = {{0, false}, {1, true}, {1, false}, {0, false}, {-1, false}, {2, false}, {1, true},
                             {-1, false}, {1, false}, {0, false}, {1, true}};
    RandGate* gate = circuit::MakeRand(holder());
    ProbeChip* reader = Probe("reader", 1);
    Wire(gate, 0, reader, 0);
    for (uint32_t seed : {1u, 2u, 3u}) {
        Random::Seed(seed);
        // The seeds share one gate and the sequence ends on a 1, so the flag is put back before
        // the next pass.
        gate->output = false;
        for (const Case& c : sequence) {
            // The reader's receipt count restarts with the step; otherwise the receipts of earlier
            // cases would add up.
            NextStep();
            reader->calls.clear();
            const int before = gate->signal;
            gate->ProcessOutput(std::vector<int>{c.input});
            EXPECT_TRUE(gate->signal == 0 || gate->signal == 1);
            // A draw drives the output twice, so the reader counts two receipts.
            EXPECT_EQ(reader->numInputSignalsReceived, c.draws ? 2 : 1) << "input " << c.input;
            // A draw may give the same bit again, so a change of `signal` can be ruled out without
            // a draw but not demanded after one.
            if (!c.draws) {
                EXPECT_EQ(gate->signal, before);
            }
            EXPECT_EQ(gate->outputPins[0]->currentState, gate->signal);
        }
    }
}

TEST_F(BuiltinChips, RandWithHighImpedanceKeepsBothItsArmingAndItsBit) {
    RandGate* gate = circuit::MakeRand(holder());
    // Set and nonzero on purpose: a gate that cleared either on -1 would fail below.
    gate->output = true;
    gate->signal = 1;
    gate->ProcessOutput(std::vector<int>{-1});
    EXPECT_TRUE(gate->output);
    EXPECT_EQ(gate->outputPins[0]->currentState, 1);
}

// Nothing else sends a constant's value, so it drives every frame itself.
TEST_F(BuiltinChips, AConstantDrivesItsOutputEveryFrameAndShowsItsValue) {
    Constant* constant = ws.Add(circuit::MakeConstant(holder(), true));
    NotGate* gate = ws.Add(circuit::MakeNot(holder()));
    Wire(constant, 0, gate, 0);
    // A long minimum step time keeps the driver from starting steps between these frames, so the
    // three receipts add up in one count.
    ws.simulation->minStepTime = 100;
    platform.Frames(3);
    EXPECT_EQ(gate->numInputSignalsReceived, 3);
    EXPECT_EQ(gate->outputPins[0]->currentState, 0);
    EXPECT_EQ(constant->meshRenderer->material().color, constant->palette->onCol);

    constant->high = false;
    // Without a new step the gate would take the receipt but keep its old output 0.
    NextStep();
    platform.Frame();
    EXPECT_EQ(gate->outputPins[0]->currentState, 1);
    EXPECT_EQ(constant->meshRenderer->material().color, constant->palette->offCol);
}

TEST_F(BuiltinChips, AGateFedByAConstantProcessesOnceInEveryStep) {
    Constant* constant = ws.Add(circuit::MakeConstant(holder(), true));
    ProbeChip* reader = Probe("reader", 1);
    Wire(constant, 0, reader, 0);
    platform.Frames(20);  // steps at frames 5, 10, 15 and 20
    // Twenty frames bring twenty receipts, yet the reader processes at most once in a step, so it
    // records about one call for each of the four steps. The range leaves room for one call from
    // the frames before the first step.
    EXPECT_GE(reader->calls.size(), 4u);
    EXPECT_LE(reader->calls.size(), 5u);
    for (const auto& call : reader->calls) EXPECT_EQ(call, std::vector<int>{1});
}

class BusChip : public SimulationTest {
protected:
    Bus* bus = ws.Add(circuit::MakeBus(holder(), 3, 2));
    std::vector<ProbeChip*> drivers;

    // Rewires the bus to match `connected`, processes once and returns the merged value. `drivers`
    // must already hold a probe for each connected entry.
    int Merge(const std::vector<int>& connected) {
        // -2 marks an unconnected input
        for (size_t i = 0; i < connected.size(); ++i) {
            Pin* pin = bus->inputPins[i];
            // The wire from the previous case goes first, so that an input marked -2 is really
            // unconnected.
            if (pin->parentPin) Pin::RemoveConnection(pin->parentPin, pin);
            if (connected[i] != -2) Pin::MakeConnection(drivers[i]->outputPins[0], pin);
        }
        std::vector<int> input;
        // An unconnected input passes 0, the value it would read at init. The bus must therefore
        // tell it from a driven 0 by the wiring, not by the value.
        for (int v : connected) input.push_back(v == -2 ? 0 : v);
        bus->ProcessOutput(input);
        EXPECT_EQ(bus->outputPins[0]->currentState, bus->outputPins[1]->currentState);
        return bus->outputPins[0]->currentState;
    }
};

TEST_F(BusChip, TheLastConnectedInputThatDrivesDecides) {
    for (int i = 0; i < 3; ++i) drivers.push_back(Probe("driver", 0));
    // Later inputs win over earlier ones, and -1 and unconnected inputs are skipped: {0, 1, -2}
    // gives 1, since the last input has no wire. A 2 does count as driving but comes out as 0, so
    // {1, 2, -1} gives 0.
    const GateCase cases[] = {
        {{0, -1, 1}, 1}, {{1, 0, -1}, 0}, {{-1, -1, -1}, -1}, {{-2, -2, -2}, -1},
        {{1, 2, -1}, 0}, {{1, -2, -2}, 1}, {{-2, 1, 0}, 0}, {{0, 1, -2}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Merge(c.input), c.output) << c.input[0] << ", " << c.input[1] << ", " << c.input[2];
}

TEST_F(BusChip, TheBodyShowsOnOffAndHighImpedance) {
    struct Case {
        int value;
        Color Palette::* colour;
    };
    const Case cases[] = {{1, &Palette::onCol}, {0, &Palette::offCol}, {2, &Palette::offCol}, {-1, &Palette::highZCol}};
    for (const Case& c : cases) {
        bus->SetCol(c.value);
        EXPECT_EQ(bus->meshRenderer->material().color, (*bus->palette).*c.colour) << c.value;
    }
    // The zeros would show offCol if they were taken as driven.
    bus->ProcessOutput(std::vector<int>{0, 0, 0});  // nothing connected
    EXPECT_EQ(bus->meshRenderer->material().color, bus->palette->highZCol);
}

TEST_F(BusChip, AConnectionPinIsAFreePinMovedOntoTheBussLine) {
    // The bus stands away from the origin so that a position relative to it cannot pass for a
    // world position.
    bus->node().SetPosition({2, 3, 0});
    ProbeChip* driver = Probe("driver", 1, 1);
    Pin::MakeConnection(driver->outputPins[0], bus->inputPins[0]);

    // Asked with an output pin, the bus offers an input. Input 0 is taken, so the next one moves
    // to the requested x 5 while its y stays at the bus's 3.
    Pin* in = bus->GetBusConnectionPin(driver->outputPins[0], {5, 7});
    EXPECT_EQ(in, bus->inputPins[1]);
    EXPECT_EQ(in->node().Position(), Vec3(5, 3, 0));

    // Asked with an input pin, the bus offers an output. The requested x of -500 is held to 100
    // left of the bus: 2 - 100 = -98.
    Pin* out = bus->GetBusConnectionPin(driver->inputPins[0], {-500, -1});
    EXPECT_EQ(out, bus->outputPins[0]);
    EXPECT_EQ(out->node().Position(), Vec3(-98, 3, 0));
    // A null pin is treated like an input pin. Output 0 is offered again because being moved does
    // not make it taken; only a connection does.
    EXPECT_EQ(bus->GetBusConnectionPin(nullptr, {0, 0}), bus->outputPins[0]);
}

TEST_F(BusChip, WithNoFreePinItSaysSoAndMovesNothing) {
    ProbeChip* driver = Probe("driver", 2, 1);
    for (Pin* pin : bus->inputPins) Pin::MakeConnection(driver->outputPins[0], pin);
    for (Pin* pin : bus->outputPins) Pin::MakeConnection(pin, driver->inputPins[0]);
    // Input 0 stands for the pins that must stay put when the search fails.
    const Vec3 before = bus->inputPins[0]->node().Position();
    EXPECT_EQ(bus->GetBusConnectionPin(driver->outputPins[0], {9, 9}), nullptr);
    EXPECT_EQ(bus->GetBusConnectionPin(driver->inputPins[0], {9, 9}), nullptr);
    EXPECT_EQ(bus->inputPins[0]->node().Position(), before);
    EXPECT_EQ(infos, (std::vector<std::string>{"Ran out of pins", "Ran out of pins"}));
}

}  // namespace
}  // namespace chipsmith
