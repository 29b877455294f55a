#pragma once

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "support/circuit/CircuitBuilder.h"
#include "support/circuit/ProbeChip.h"
#include "support/circuit/Workspace.h"

namespace chipsmith {

// A headless scene with the driver and an empty workspace; steps are run by hand unless a test
// runs frames.
class SimulationTest : public ::testing::Test {
protected:
    SimulationTest() { Simulation::debugMode = false; }
    ~SimulationTest() override { Simulation::debugMode = false; }

    HeadlessPlatform platform;
    circuit::Workspace ws{platform.engine};

    Node* holder() { return ws.implementation; }

    circuit::ProbeChip* Probe(const std::string& name, int inputs, int outputs = 1) {
        return ws.Add(circuit::MakeChip<circuit::ProbeChip>(holder(), name, inputs, outputs));
    }
    // Starts a new step without the driver's feeding of inputs.
    static void NextStep() { ++Simulation::simulationFrame; }
};

}  // namespace chipsmith
