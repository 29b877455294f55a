#pragma once

#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"
#include "support/User.h"

namespace chipsmith {

// Base of behaviour tests: a headless platform with its scene, and a user acting on it.
class UserFixture : public ::testing::Test {
protected:
    HeadlessPlatform platform;
    User user{platform};

    Engine& engine() { return platform.engine; }
};

}  // namespace chipsmith
