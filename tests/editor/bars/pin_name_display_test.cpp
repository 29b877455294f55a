/*
 * Checks which pins get a name label in each display mode, with a gate and the signals of both
 * bars in the workspace. Each test selects a mode through its toggle, moves the pointer or raises
 * the pin events directly, lets a frame pass and reads the active labels in pool order. The
 * manager fills its labels anew in each frame, so a change of mode or pin shows only after one.
 * Later tests cover reuse of the labels, a destroyed pin and a replaced chip editor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BarsFixture.h"
#include "editor/bars/ChipEditorOptions.h"
#include "editor/bars/PinNameDisplay.h"
#include "editor/bars/PinNameDisplayManager.h"
#include "platform/graphics/TextLabel.h"
#include "platform/ui/Controls.h"

namespace chipsmith {
namespace {

using Mode = ChipEditorOptions::PinNameDisplayMode;

// The workspace with the mode toggles and the pin-name display.
class PinNames : public EditorBarsFixture {
protected:
    PinNames() {
        // Handed the options and the editor before it wakes, as the workspace scene does.
        Node* holder = engine().scene.CreateRoot("Pin Names");
        holder->SetActive(false);
        names = InterfaceEditorTemplates::BuildPinNameDisplay(*holder, *engine().scene.Find("Templates", true));
        options = InterfaceEditorTemplates::BuildPinNameOptions(*engine().scene.CreateRoot("Pin Name Toggles"));
        names->editorDisplayOptions = options;
        names->chipEditor = editor;
        // Activating the holder wakes the manager, so both references must be set before this
        // line.
        holder->SetActive(true);
        user.Frame();
    }

    // The mode's number is the index of its toggle, so the toggles must stand in the same order as
    // the modes.
    void SetMode(Mode mode) { options->pinDisplayToggles[static_cast<size_t>(mode)]->SetIsOn(true); }

    // The labels shown in the last frame, in pool order.
    std::vector<PinNameDisplay*> Shown() {
        std::vector<PinNameDisplay*> shown;
        for (PinNameDisplay* d : names->pinNameDisplays)
            if (d->node().ActiveInHierarchy()) shown.push_back(d);
        return shown;
    }
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (PinNameDisplay* d : Shown()) texts.push_back(d->nameUI->text);
        return texts;
    }
    // Leaves the key down. A test that needs it up again must release it itself.
    void HoldAlt() {
        platform.KeyDown(Key::LeftAlt);
        user.Frame();
    }

    ChipEditorOptions* options = nullptr;
    PinNameDisplayManager* names = nullptr;
};

using Texts = std::vector<std::string>;

TEST_F(PinNames, TheManagerFindsTheEditorAndTheOptionsOfTheScene) {
    EXPECT_EQ(names->chipEditor.get(), editor);
    EXPECT_EQ(names->editorDisplayOptions, options);
}

TEST_F(PinNames, InAltHoverModeAPinIsLabelledOnlyWhileAltIsHeldOverIt) {
    user.MoveTo(PinPos(gate->inputPins[0]));
    user.Frame();
    EXPECT_EQ(names->highlightedPin.get(), gate->inputPins[0]);
    EXPECT_TRUE(Shown().empty());

    HoldAlt();
    EXPECT_EQ(ShownTexts(), (Texts{"In0"}));
    platform.KeyUp(Key::LeftAlt);
    user.Frame();
    EXPECT_TRUE(Shown().empty());

    platform.KeyDown(Key::RightAlt);
    // Alt is held this time, so only the missing pin can be the reason that no label shows.
    user.MoveTo({0, -3});  // leaving the pin forgets it
    user.Frame();
    EXPECT_EQ(names->highlightedPin.get(), nullptr);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PinNames, InHoverModeThePinUnderThePointerIsAlwaysLabelled) {
    SetMode(Mode::Hover);
    user.MoveTo(PinPos(gate->outputPins[0]));
    user.Frame();
    EXPECT_EQ(ShownTexts(), (Texts{"Out0"}));
}

// When two pins lie close together, the exit of the first can arrive after the entry of the
// second. An exit therefore clears the highlight only if it names the pin that is highlighted now.
TEST_F(PinNames, ALateExitOfAnEarlierPinKeepsTheNewerOne) {
    names->OnMouseOverPin(gate->inputPins[0]);
    names->OnMouseOverPin(gate->inputPins[1]);
    names->OnMouseExitPin(gate->inputPins[0]);
    EXPECT_EQ(names->highlightedPin.get(), gate->inputPins[1]);
    names->OnMouseExitPin(gate->inputPins[1]);
    EXPECT_EQ(names->highlightedPin.get(), nullptr);
}

TEST_F(PinNames, AlwaysMainLabelsTheBarsSignalsExceptThePickedOnes) {
    ChipSignal* a = CreateGroup(*inputsBar, 1, 2).front();
    ChipSignal* b = CreateGroup(*inputsBar, 1, -2).front();
    ChipSignal* c = CreateGroup(*outputsBar, 1, 0).front();
    a->UpdateSignalName("A");
    b->UpdateSignalName("B");
    c->UpdateSignalName("SUM");
    SetMode(Mode::AlwaysMain);
    user.Frame();
    EXPECT_EQ(ShownTexts(), (Texts{"A", "B", "SUM"}));

    user.Click(InBar(*inputsBar, Y(a)));
    // The picked signal's name is already open in the panel's field, so its label is left out
    // until the pick ends.
    EXPECT_EQ(ShownTexts(), (Texts{"B", "SUM"}));
    EndPick();
    EXPECT_EQ(ShownTexts(), (Texts{"A", "B", "SUM"}));
}

TEST_F(PinNames, AlwaysAllWithAltOverAChipPinLabelsThatPinTwiceAtTheSamePlace) {
    ChipSignal* in = CreateGroup(*inputsBar, 1, 0).front();
    in->UpdateSignalName("");
    SetMode(Mode::AlwaysAll);
    user.MoveTo(PinPos(gate->inputPins[1]));
    user.Frame();
    HoldAlt();
    // The order is the gate's three pins, then the bar's signal with the fallback for its empty
    // name, then the pin under the pointer once more. That is why entries 1 and 4 are compared
    // below.
    EXPECT_EQ(ShownTexts(), (Texts{"In0", "In1", "Out0", "UNNAMED PIN", "In1"}));
    const auto shown = Shown();
    const Vec3 first = shown[1]->node().Position();
    const Vec3 again = shown[4]->node().Position();
    EXPECT_NEAR(first.x, again.x, 1e-5f);
    EXPECT_NEAR(first.y, again.y, 1e-5f);
}

TEST_F(PinNames, TheLabelPoolGrowsToTheLargestNeedAndSurplusLabelsAreOnlyDeactivated) {
    for (float y : {3.f, 1.f, -1.f}) CreateGroup(*outputsBar, 1, y);
    SetMode(Mode::AlwaysAll);
    user.Frame();
    // Three pins of the gate plus three output signals need six labels.
    ASSERT_EQ(Shown().size(), 6u);
    const std::vector<PinNameDisplay*> pool = names->pinNameDisplays;

    SetMode(Mode::Hover);
    user.Frame();
    EXPECT_TRUE(Shown().empty());
    // Compares the pointers, so the same six label objects must still be in the pool though none
    // is shown.
    EXPECT_EQ(names->pinNameDisplays, pool);

    SetMode(Mode::AlwaysMain);
    user.Frame();
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_EQ(names->pinNameDisplays, pool);  // nothing new made
}

TEST_F(PinNames, AHighlightedPinThatIsDestroyedIsNoLongerLabelled) {
    SetMode(Mode::Hover);
    names->OnMouseOverPin(gate->inputPins[0]);
    user.Frame();
    ASSERT_EQ(Shown().size(), 1u);
    // The list holds plain pointers to chips, so it is emptied before the gate goes. No exit event
    // is raised for the pin, and the manager has to notice its end by itself.
    chips->allChips.clear();
    Destroy(&gate->node());
    user.Frame();
    user.Frame();
    EXPECT_TRUE(Shown().empty());
}

TEST_F(PinNames, TheDisplayFollowsTheChipEditorThatReplacesTheOldOne) {
    Node* fresh = engine().scene.CreateRoot("Fresh Chip Editor");
    auto* freshWires = fresh->AddChild("Wires")->AddComponent<PinAndWireInteraction>();
    auto* freshEditor = fresh->AddComponent<ChipEditor>();
    freshEditor->pinAndWireInteraction = freshWires;
    Destroy(editor);
    names->Follow(freshEditor);  // what the workbench tells it of each editor it loads
    user.Frame();
    user.Frame();
    EXPECT_EQ(names->chipEditor.get(), freshEditor);

    SetMode(Mode::Hover);
    freshWires->onMouseOverPin.Invoke(gate->outputPins[0]);
    user.Frame();
    EXPECT_EQ(ShownTexts(), (Texts{"Out0"}));
    // The old wires outlive their editor here and can still raise events, so Follow must have
    // ended the manager's subscription to them.
    wires->onMouseOverPin.Invoke(gate->inputPins[0]);  // the old tool no longer reaches it
    EXPECT_EQ(names->highlightedPin.get(), gate->outputPins[0]);
}

}  // namespace
}  // namespace chipsmith
