/*
 * Checks how the pointer is routed to controls and what the controls make of it. A test places
 * elements, moves the pointer or presses, and runs a frame; the frame is what turns the input into
 * enter, exit, press, click and drag events. The topmost active element under the point receives
 * them, and a press is remembered across frames until its release. The last two tests set slider
 * and dropdown values directly, with no screen involved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui_test_support.h"

namespace chipsmith::testing {
namespace {

TEST_F(UiTest, PointerOverUiCountsVisibleRaycastTargetsOnly) {
    Place<Panel>({100, 100, 100, 100});
    Place<Label>({300, 100, 100, 100});  // labels do not take the pointer by default
    auto* hidden = Place<Button>({500, 100, 100, 100});
    hidden->node().SetActive(false);

    struct Case {
        Vec2 point;
        bool over;
    };
    // Edges belong to the rect: both corners (100,100) and (200,200) of the panel count, and x 201
    // is the first miss. The points at x 350 and 550 lie on the label and on the inactive button.
    const Case cases[] = {{{150, 150}, true}, {{100, 100}, true}, {{200, 200}, true}, {{201, 150}, false},
                          {{350, 150}, false}, {{550, 150}, false}, {{0, 0}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(platform.engine.ui.PointerOverUI(c.point), c.over);
        platform.MovePointer(c.point);
        EXPECT_EQ(platform.engine.ui.PointerOverUI(platform.engine.input.pointer), c.over);
    }
}

TEST_F(UiTest, PointerOverOverrideAnswersInstead) {
    Place<Panel>({0, 0, 100, 100});
    std::vector<Vec2> asked;
    // The panel covers the point and would give true, so a false result shows that the override
    // replaces the element search rather than adding to it.
    platform.engine.ui.pointerOverOverride = [&](Vec2 p) {
        asked.push_back(p);
        return false;
    };
    platform.MovePointer({50, 50});
    EXPECT_FALSE(platform.engine.ui.PointerOverUI(platform.engine.input.pointer));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Vec2(50, 50));
}

TEST_F(UiTest, ElementAtPrefersHigherOrderThenLaterRegistration) {
    auto* low = Place<Panel>({0, 0, 100, 100});
    low->sortingOrder = 1;
    auto* popup = Place<Panel>({0, 0, 100, 100});
    popup->sortingOrder = 5;
    auto* popupButton = Place<Button>({10, 10, 20, 20}, &popup->node());  // order 0, takes its parent's 5
    auto* later = Place<Panel>({0, 0, 100, 100});
    later->sortingOrder = 1;

    // The button and its popup both count as order 5 here, so the tie goes to the button,
    // registered later. Once the popup is inactive, low and later tie at 1 and the same rule picks
    // later.
    EXPECT_EQ(platform.engine.ui.ElementAt({15, 15}), popupButton);
    EXPECT_EQ(platform.engine.ui.ElementAt({50, 50}), popup);
    popup->node().SetActive(false);
    EXPECT_EQ(platform.engine.ui.ElementAt({50, 50}), later);
    later->node().SetActive(false);
    EXPECT_EQ(platform.engine.ui.ElementAt({50, 50}), low);
    EXPECT_EQ(platform.engine.ui.ElementAt({150, 50}), nullptr);
}

// One frame of pointer input: where the pointer is, and the edges of the primary button.
struct Step {
    Vec2 pointer;
    bool press = false;
    bool release = false;
};

struct ClickCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
};

class ButtonClickTest : public UiTest, public ::testing::WithParamInterface<ClickCase> {};

// Inside the 100 by 40 button that the click tests place at (100, 100); kOff is outside it.
constexpr Vec2 kOn{150, 120};
constexpr Vec2 kOff{400, 400};

TEST_P(ButtonClickTest, ClicksWhenPressedAndReleasedOverIt) {
    auto* button = Place<Button>({100, 100, 100, 40});
    int clicks = 0, downs = 0;
    button->onClick.Add([&] { ++clicks; });
    button->onPointerDown.Add([&] { ++downs; });
    int expectedDowns = 0;
    for (const Step& s : GetParam().steps) {
        platform.MovePointer(s.pointer);
        if (s.press) {
            platform.Press();
            // Presses are expected from the geometry, not from the case table: one for each press
            // made over the button, whether or not a click follows.
            if (button->ScreenRect().Contains(s.pointer)) ++expectedDowns;
        }
        // Press and release may both precede the same frame, and that frame must still deliver a
        // full click, as DownAndUpInOneFrame requires.
        if (s.release) platform.Release();
        platform.Frame();
    }
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(downs, expectedDowns);
}

// A click needs both ends over the button, while the path between them is free: leaving and coming
// back before the release still gives 1.
INSTANTIATE_TEST_SUITE_P(
    Frames, ButtonClickTest,
    ::testing::Values(ClickCase{"DownAndUpOver", {{kOn, true}, {kOn, false, true}}, 1},
                      ClickCase{"DownAndUpInOneFrame", {{kOn, true, true}}, 1},
                      ClickCase{"UpElsewhere", {{kOn, true}, {kOff, false, true}}, 0},
                      ClickCase{"DownElsewhereUpOver", {{kOff, true}, {kOn, false, true}}, 0},
                      ClickCase{"LeavesAndComesBack", {{kOn, true}, {kOff}, {kOn}, {kOn, false, true}}, 1},
                      ClickCase{"HoverOnly", {{kOn}, {kOff}}, 0},
                      ClickCase{"TwoClicks", {{kOn, true}, {kOn, false, true}, {kOn, true}, {kOn, false, true}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, NonInteractableButtonReportsThePressButDoesNotClick) {
    auto* button = Place<Button>({100, 100, 100, 40});
    button->interactable = false;
    int clicks = 0, downs = 0;
    button->onClick.Add([&] { ++clicks; });
    button->onPointerDown.Add([&] { ++downs; });
    ClickAt(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    // Calling Click directly obeys interactable too, so code cannot get round a disabled button
    // this way.
    button->Click();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, ButtonBecomingNonInteractableWhilePressedDoesNotClick) {
    auto* button = Place<Button>({100, 100, 100, 40});
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    platform.MovePointer(kOn);
    platform.Press();
    platform.Frame();
    // The press was accepted a frame earlier, so interactable has to be looked at again on
    // release.
    button->interactable = false;
    platform.Release();
    platform.Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, CoveredButtonIsNotClicked) {
    auto* button = Place<Button>({100, 100, 100, 40});
    auto* cover = Place<Panel>({0, 0, 300, 300});
    // The raised panel takes the pointer although it has no click handler; the event does not fall
    // through to the button below.
    cover->sortingOrder = 1;
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    ClickAt(kOn);
    EXPECT_EQ(clicks, 0);
    cover->node().SetActive(false);
    ClickAt(kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonHiddenByItsOwnPressHandlerIsForgotten) {
    auto* button = Place<Button>({100, 100, 100, 40});
    int clicks = 0;
    // The button goes inactive during the press frame, so the release in the next frame must find
    // no pressed element left to click.
    button->onPointerDown.Add([&] { button->node().SetActive(false); });
    button->onClick.Add([&] { ++clicks; });
    ClickAt(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(platform.engine.ui.Pressed(), nullptr);
}

TEST_F(UiTest, PointerEnterAndExitFollowTheTopmostElement) {
    auto* a = Place<Button>({0, 0, 100, 100});
    auto* b = Place<Button>({50, 0, 100, 100});
    std::vector<std::string> log;
    a->onPointerEnter.Add([&] { log.push_back("enter a"); });
    a->onPointerExit.Add([&] { log.push_back("exit a"); });
    b->onPointerEnter.Add([&] { log.push_back("enter b"); });
    b->onPointerExit.Add([&] { log.push_back("exit b"); });
    // The second point stays on a and logs nothing. At x 60 the two overlap and b, registered
    // later, is on top, so a is left before b is entered although the pointer is still within a.
    for (Vec2 p : {Vec2{10, 10}, Vec2{20, 10}, Vec2{60, 10}, Vec2{300, 10}}) {
        platform.MovePointer(p);
        platform.Frame();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b", "exit b"}));
}

TEST_F(UiTest, ToggleFlipsOnClickAndNotifiesOnlyOnChange) {
    auto* toggle = Place<Toggle>({0, 0, 40, 40});
    std::vector<bool> seen;
    toggle->onValueChanged.Add([&](bool v) { seen.push_back(v); });
    ClickAt({20, 20});
    ClickAt({20, 20});
    toggle->SetIsOn(false);  // no change
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    toggle->interactable = false;
    ClickAt({20, 20});
    // The toggle starts off, so two clicks log true and false. The silent set turns it on without
    // an entry, and the last click is ignored because the toggle is no longer interactable.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, SliderFollowsThePointerWhileHeld) {
    auto* slider = Place<Slider>({100, 0, 200, 20});
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

    platform.MovePointer({150, 10});
    platform.Press();
    platform.Frame();
    // The press alone moves the value, before any drag: x 150 is 50 into a width of 200, a quarter
    // of the range 0 to 10.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    platform.MovePointer({500, 10});  // beyond the end: clamped, still dragging off the slider
    platform.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    platform.Release();
    platform.Frame();
    platform.MovePointer({100, 10});  // released: no more dragging
    platform.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10}));
}

TEST(SliderValue, IsClampedRoundedAndNormalized) {
    Slider s;
    s.minValue = -1;
    s.maxValue = 3;
    s.SetValue(7);
    EXPECT_FLOAT_EQ(s.value(), 3);
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 1);
    s.wholeNumbers = true;
    // Rounding gives 1, and the normalized value is then measured from the minimum: (1 - -1) / (3
    // - -1) = 0.5.
    s.SetValueWithoutNotify(0.6f);
    EXPECT_FLOAT_EQ(s.value(), 1);
    EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.5f);
    s.SetValue(-5);
    EXPECT_FLOAT_EQ(s.value(), -1);
}

TEST(DropdownValue, IsClampedToTheOptionsAndNotifiesOnChange) {
    Dropdown d;
    d.options = {"Input", "Output"};
    std::vector<int> seen;
    d.onValueChanged.Add([&](int v) { seen.push_back(v); });
    d.SetValue(1);
    d.SetValue(5);  // clamped to 1: no change
    // Clamped up to 0, the first option, which is a change from 1 and so is notified; the silent
    // set after it moves the value back without an entry.
    d.SetValue(-2);
    d.SetValueWithoutNotify(1);
    EXPECT_EQ(d.value(), 1);
    EXPECT_EQ(seen, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace chipsmith::testing
