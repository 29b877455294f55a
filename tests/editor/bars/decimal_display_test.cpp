/*
 * Checks the decimal readouts that the bars show beside groups of signals. A table of cases tests
 * the conversion from signal states to a number on its own; the other tests follow the readouts
 * through frames as groups are created, picked, toggled and deleted. Signals get their states by
 * direct assignment, so no circuit has to run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarsFixture.h"
#include "platform/graphics/TextLabel.h"

namespace chipsmith {
namespace {

// One row of states with both readings expected for it; the group is created with as many signals
// as there are states.
struct ValueCase {
    const char* name;
    std::vector<int> states;  // top signal first
    int unsignedValue;
    int twosComplementValue;
};

class DecimalValue : public BarsFixture, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(DecimalValue, ReadsTheGroupWithTheTopSignalAsTheMostSignificantBit) {
    const ValueCase& c = GetParam();
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, static_cast<int>(c.states.size()), 0);
    for (size_t i = 0; i < group.size(); ++i) group[i]->currentState = c.states[i];

    // Setting the flag on the first signal is enough to choose the reading for the whole group.
    group[0]->useTwosComplement = false;
    EXPECT_EQ(DecimalDisplay::SignalGroup::Value(group), c.unsignedValue);
    group[0]->useTwosComplement = true;
    EXPECT_EQ(DecimalDisplay::SignalGroup::Value(group), c.twosComplementValue);
}

// In "FourBits" the states 1, 0, 1, 1 give 8 + 2 + 1 = 11, or -8 + 2 + 1 = -5 when the top bit
// counts as negative. In "HighZBelowTheTop" the -1 shifted by one place is -2, which with the
// lowest 1 gives -1. In "HighZAtTheTop" the same -2 is negated in two's complement and becomes 2.
INSTANTIATE_TEST_SUITE_P(
    Groups, DecimalValue,
    ::testing::Values(ValueCase{"FourBits", {1, 0, 1, 1}, 11, -5},
                      ValueCase{"EightHigh", {1, 1, 1, 1, 1, 1, 1, 1}, 255, -1},
                      ValueCase{"AllLow", {0, 0, 0}, 0, 0},
                      ValueCase{"TopBitOnly", {1, 0, 0, 0, 0, 0, 0, 0}, 128, -128},
                      // High impedance enters as -1 shifted to its place, setting every bit above.
                      ValueCase{"HighZBelowTheTop", {0, -1, 1}, -1, -1},
                      ValueCase{"HighZAtTheTop", {-1, 0}, -2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

class DecimalReadout : public BarsFixture {
protected:
    // Returns the display's own list, not a copy, so references taken from it are good only until
    // groups are added or removed.
    std::vector<DecimalDisplay::SignalGroup>& Groups(ChipInterfaceEditor& bar) { return Display(bar).displayGroups; }
};

TEST_F(DecimalReadout, AGroupShowsItsValueOnTheBarLevelWithItsMiddle) {
    std::vector<ChipSignal*> group = CreateGroup(*inputsBar, 4, 1);
    ASSERT_EQ(Groups(*inputsBar).size(), 1u);
    const auto& shown = Groups(*inputsBar)[0];
    EXPECT_EQ(shown.signals, group);
    ASSERT_NE(shown.text, nullptr);
    EXPECT_EQ(shown.text->node().Parent(), &inputsBar->node());

    group[0]->useTwosComplement = false;
    // Signals 0, 2 and 3 are high, the pattern 1011, which reads as 11 when unsigned.
    for (int i : {0, 2, 3}) group[static_cast<size_t>(i)]->currentState = 1;
    user.Frame();
    EXPECT_TRUE(shown.text->node().ActiveInHierarchy());
    EXPECT_EQ(shown.text->text, "11");
    const Vec3 at = shown.text->node().Position();
    EXPECT_NEAR(at.x, inputsBar->node().Position().x, 1e-4f);
    EXPECT_NEAR(at.y, 1, 1e-4f);
    EXPECT_NEAR(at.z, -0.5f, 1e-4f);
}

TEST_F(DecimalReadout, ASingleSignalHasNoReadout) {
    CreateGroup(*inputsBar, 1, 0);
    CreateGroup(*outputsBar, 1, 0);
    EXPECT_TRUE(Groups(*inputsBar).empty());
    EXPECT_TRUE(Groups(*outputsBar).empty());
}

TEST_F(DecimalReadout, PickingAGroupHidesItsReadoutUntilThePickEndsAndThenShowsTheChosenReading) {
    std::vector<ChipSignal*> group = CreateGroup(*outputsBar, 2, 0);
    std::vector<ChipSignal*> untouched = CreateGroup(*outputsBar, 3, -2.5f);
    group[0]->currentState = 1;
    ASSERT_EQ(Groups(*outputsBar).size(), 2u);
    // Taken once both groups exist, since a change of the groups can replace the labels.
    TextLabel* label = Groups(*outputsBar)[0].text;
    TextLabel* otherLabel = Groups(*outputsBar)[1].text;
    user.Frame();
    // The states are 1 and 0, so the top bit alone counts: -2, because a new group reads as two's
    // complement until the toggle is clicked.
    EXPECT_EQ(label->text, "-2");

    user.Click(InBar(*outputsBar, Y(group[1])));
    EXPECT_FALSE(label->node().ActiveInHierarchy());
    EXPECT_TRUE(otherLabel->node().ActiveInHierarchy());
    ClickControl(*outputsBar->twosComplementToggle);
    // Moving the pointer away from the group doesn't end the pick, so the readout has to stay
    // hidden.
    user.MoveTo(InBar(*outputsBar, 3));
    user.Frame();
    EXPECT_FALSE(label->node().ActiveInHierarchy());

    EndPick();
    EXPECT_TRUE(label->node().ActiveInHierarchy());
    EXPECT_EQ(label->text, "2");
}

TEST_F(DecimalReadout, DeletingAGroupRemovesItsReadout) {
    CreateGroup(*inputsBar, 2, 2);
    std::vector<ChipSignal*> doomed = CreateGroup(*inputsBar, 2, -2);
    ASSERT_EQ(Groups(*inputsBar).size(), 2u);
    // These references turn false when their nodes are destroyed, where plain pointers would be
    // left dangling.
    std::vector<Ref<Node>> labels;
    for (auto& g : Groups(*inputsBar)) labels.emplace_back(&g.text->node());

    // Picking one signal selects its whole group, so the delete button removes both signals and
    // their shared readout.
    user.Click(InBar(*inputsBar, Y(doomed[0])));
    ClickControl(*inputsBar->deleteButton);
    ASSERT_EQ(Groups(*inputsBar).size(), 1u);
    EXPECT_NE(Groups(*inputsBar)[0].signals.front(), doomed[0]);
    user.Frame();
    EXPECT_FALSE(labels[0]);  // every label is rebuilt
    EXPECT_FALSE(labels[1]);
}

TEST_F(DecimalReadout, SignalsOfAReopenedChipHaveNoReadout) {
    inputsBar->CreateReopenedSignal(1, -6);
    inputsBar->CreateReopenedSignal(0.7f, -6);
    // Refreshing the handles after both signals exist must not gather them into a group with a
    // readout.
    inputsBar->RefreshCreatedHandles();
    EXPECT_TRUE(Groups(*inputsBar).empty());
}

}  // namespace
}  // namespace chipsmith
