/*
 * Tests a single name label and the mode toggles, each without the bars or the manager. The label
 * is copied from its template and set on pins of an AND gate, where its text, background size and
 * place are measured. The toggles are switched by call and by a click on the screen, and the
 * options object must report the mode of the one turned on last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/bars/ChipEditorOptions.h"
#include "editor/bars/InterfaceEditorTemplates.h"
#include "editor/bars/PinNameDisplay.h"
#include "platform/graphics/TextLabel.h"
#include "platform/ui/Controls.h"
#include "support/ScreenClick.h"
#include "support/UserFixture.h"
#include "support/circuit/CircuitBuilder.h"

namespace chipsmith {
namespace {

using Mode = ChipEditorOptions::PinNameDisplayMode;

class PinNameLabel : public UserFixture {
protected:
    PinNameLabel() {
        PinNameDisplay* tmpl = InterfaceEditorTemplates::BuildPinNameTemplate(*engine().scene.CreateRoot("Templates"));
        Node* copy = Instantiate(tmpl->node(), nullptr);
        // The template's copy starts switched off, so it is activated before use.
        copy->SetActive(true);
        label = copy->GetComponent<PinNameDisplay>();
        chip = circuit::MakeAnd(engine().scene.CreateRoot("Work"));
        // Away from the origin, so a label that ignored the chip's position would fail.
        chip->node().SetPosition({2, 1, 0});
    }
    PinNameDisplay* label = nullptr;
    AndGate* chip = nullptr;
};

TEST_F(PinNameLabel, SitsBesideItsPinOnThePinsOuterSideClearOfItsReach) {
    struct Case {
        Pin* pin;
        // -1 for a label left of its pin, 1 for one on the right.
        float side;
    };
    for (Case c : {Case{chip->inputPins[0], -1}, Case{chip->outputPins[0], 1}}) {
        c.pin->pinName = "CARRY";
        label->Set(*c.pin, "UNNAMED PIN");
        EXPECT_EQ(label->nameUI->text, "CARRY");
        const Vec2 text = label->nameUI->PreferredSize();
        const float w = text.x + label->backgroundPadding.x;
        EXPECT_NEAR(label->background->LocalScale().x, w, 1e-4f);
        EXPECT_NEAR(label->background->LocalScale().y, text.y + label->backgroundPadding.y, 1e-4f);

        const Vec3 pin = c.pin->node().Position();
        const Vec3 at = label->node().Position();
        // The label's position is its centre, so the edge facing the pin is half the width nearer.
        // Multiplying the gap by side makes it positive on both sides, and it must be 1.5 times
        // the pin's reach.
        const float nearEdge = c.side < 0 ? at.x + w / 2 : at.x - w / 2;
        EXPECT_NEAR((nearEdge - pin.x) * c.side, Pin::interactionRadius * 1.5f, 1e-4f);
        EXPECT_NEAR(at.y, pin.y, 1e-4f);
        EXPECT_NEAR(at.z, pin.z - 1, 1e-4f);
    }
}

TEST_F(PinNameLabel, APinWithoutANameIsCalledUnnamed) {
    chip->inputPins[1]->pinName.clear();
    // The fallback differs from the one used above, which shows that the text comes from the
    // caller.
    label->Set(*chip->inputPins[1], "BROCHE SANS NOM");
    EXPECT_EQ(label->nameUI->text, "BROCHE SANS NOM");
}

class PinNameModes : public UserFixture {
protected:
    PinNameModes() { options = InterfaceEditorTemplates::BuildPinNameOptions(*engine().scene.CreateRoot("Pin Name Toggles")); }
    Toggle& T(int i) { return *options->pinDisplayToggles[static_cast<size_t>(i)]; }
    ChipEditorOptions* options = nullptr;
};

TEST_F(PinNameModes, TheToggleTurnedOnLastDecidesTheMode) {
    EXPECT_EQ(options->activePinNameDisplayMode, Mode::AltHover);
    EXPECT_TRUE(T(0).isOn());
    // Jumps about and returns to 0, the mode set at the start, so that one is also reached by a
    // switch.
    for (int i : {2, 3, 1, 0, 3}) {
        T(i).SetIsOn(true);
        EXPECT_EQ(options->activePinNameDisplayMode, static_cast<Mode>(i));
        for (int j = 0; j < 4; ++j) EXPECT_EQ(T(j).isOn(), i == j) << "toggles form a group";
    }
}

TEST_F(PinNameModes, TurningAToggleOffChangesNothing) {
    T(2).SetIsOn(true);
    T(2).SetIsOn(false);
    EXPECT_EQ(options->activePinNameDisplayMode, Mode::AlwaysMain);
    EXPECT_TRUE(T(2).isOn());  // the group keeps one on

    // The same rule without the toggles: a call with false is ignored, even when it names another
    // mode.
    options->SetPinNameMode(false, Mode::Hover);
    EXPECT_EQ(options->activePinNameDisplayMode, Mode::AlwaysMain);
    options->SetPinNameMode(true, Mode::Hover);
    EXPECT_EQ(options->activePinNameDisplayMode, Mode::Hover);
}

TEST_F(PinNameModes, ClickingAToggleInTheInterfaceSelectsItsMode) {
    ClickScreen(platform, T(1).ScreenRect().Center());
    EXPECT_EQ(options->activePinNameDisplayMode, Mode::Hover);
}

}  // namespace
}  // namespace chipsmith
