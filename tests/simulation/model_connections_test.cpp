/*
 * Builds small AND-gate netlists with a DefinitionBuilder and checks which connections it accepts
 * and what the built definition records. A wire is read from both ends: the input pin names its
 * driver, and the output pin lists its children. No circuit is run here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ModelFixture.h"

namespace chipsmith::model {
namespace {

// Connections name an output and an input, so a pair of the same direction cannot be asked
// for; what the builder refuses is a pin that does not exist and a second driver for an input.
TEST(ModelConnections, AnOutputDrivesInputsAndAnInputHasOneDriver) {
    DefinitionBuilder b("");
    const uint32_t a = b.AddPrimitive(ChipKind::And);
    const uint32_t c = b.AddPrimitive(ChipKind::And);
    struct Case {
        const char* name;
        uint32_t driver, output, component, input;
        bool connects;
    };
    // The cases share one builder and run in order. The second is refused because the first has
    // already given c's input 0 a driver, and the last needs the input 1 that the refused third
    // case left free.
    const Case cases[] = {
        {"output to input", a, 0, c, 0, true},
        {"a second driver", c, 0, c, 0, false},
        {"an output that does not exist", a, 1, c, 1, false},
        {"an input that does not exist", a, 0, c, 2, false},
        {"a chip that does not exist", a, 0, 7, 0, false},
        {"its own input", c, 0, c, 1, true},
    };
    for (const Case& k : cases) EXPECT_EQ(b.Connect(k.driver, k.output, k.component, k.input), k.connects) << k.name;
    const auto def = b.Build();
    const uint32_t out = def->component(a).OutputPin(0);
    EXPECT_EQ(def->pin(def->component(c).InputPin(0)).driver, out);
    EXPECT_EQ(def->pin(def->component(c).InputPin(1)).driver, def->component(c).OutputPin(0));
    EXPECT_EQ(def->pin(def->component(a).InputPin(0)).driver, ChipDefinition::kNone);
    // One child, although a's output was named in several refused attempts: a refusal must leave
    // no entry behind.
    EXPECT_EQ(std::vector<uint32_t>(def->children(out).begin(), def->children(out).end()),
              std::vector<uint32_t>{def->component(c).InputPin(0)});
}

TEST(ModelConnections, ChildrenKeepTheOrderInWhichTheyWereConnected) {
    DefinitionBuilder b("");
    const uint32_t a = b.AddPrimitive(ChipKind::And);
    const uint32_t c = b.AddPrimitive(ChipKind::And);
    // Input 1 goes first on purpose, so a list sorted by pin would not match.
    ASSERT_TRUE(b.Connect(a, 0, c, 1));
    ASSERT_TRUE(b.Connect(a, 0, c, 0));
    ASSERT_TRUE(b.Connect(a, 0, a, 0));
    const auto def = b.Build();
    const auto children = def->children(def->component(a).OutputPin(0));
    EXPECT_EQ(std::vector<uint32_t>(children.begin(), children.end()),
              (std::vector<uint32_t>{def->component(c).InputPin(1), def->component(c).InputPin(0),
                                     def->component(a).InputPin(0)}));
}

}  // namespace
}  // namespace chipsmith::model
