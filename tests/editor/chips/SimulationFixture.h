#pragma once

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/services/Log.h"
#include "support/circuit/CircuitBuilder.h"
#include "support/circuit/Workspace.h"

namespace chipsmith {

// A headless scene with the driver and an empty workspace; steps are run by hand unless a test
// runs frames.
class SimulationTest : public ::testing::Test {
protected:
    SimulationTest() {
        logSubscription_ = Log::onMessage().Add([this](LogLevel level, const std::string& m) {
            (level == LogLevel::Error ? errors : infos).push_back(m);
        });
    }
    ~SimulationTest() override {
        Log::onMessage().Remove(logSubscription_);
    }

    HeadlessPlatform platform;
    circuit::Workspace ws{platform.engine};

    Node* holder() { return ws.implementation; }

    std::vector<std::string> errors;
    std::vector<std::string> infos;

private:
    Subscription logSubscription_;
};

}  // namespace chipsmith
