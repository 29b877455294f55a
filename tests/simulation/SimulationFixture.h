#pragma once

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/Log.h"
#include "support/circuit/CircuitBuilder.h"
#include "support/circuit/ProbeChip.h"
#include "support/circuit/Workspace.h"

namespace chipsmith {

// A headless scene with the driver and an empty workspace; steps are run by hand unless a test
// runs frames.
class SimulationTest : public ::testing::Test {
protected:
    SimulationTest() {
        Simulation::debugMode = false;
        logSubscription_ = Log::onMessage().Add([this](LogLevel level, const std::string& m) {
            (level == LogLevel::Error ? errors : infos).push_back(m);
        });
    }
    ~SimulationTest() override {
        Simulation::debugMode = false;
        Log::onMessage().Remove(logSubscription_);
    }

    HeadlessPlatform platform;
    circuit::Workspace ws{platform.engine};

    Node* holder() { return ws.implementation; }

    circuit::ProbeChip* Probe(const std::string& name, int inputs, int outputs = 1) {
        return ws.Add(circuit::MakeChip<circuit::ProbeChip>(holder(), name, inputs, outputs));
    }
    // Starts a new step without the driver's feeding of inputs.
    static void NextStep() { ++Simulation::simulationFrame; }

    std::vector<std::string> errors;
    std::vector<std::string> infos;

private:
    Subscription logSubscription_;
};

}  // namespace chipsmith
