/*
 * Checks what surrounds the circuit in the workspace: theme colours, pin name labels, the
 * on-screen log and the fill of the Done button. The tests find these parts in the built scene by
 * type or node path, work them through sliders, clicks and keys, and read the outcome from
 * materials, settings and active flags. Several checks first let a frame run, so that components
 * can react to the change. Creating a chip swaps the chip editor, and editor() then gives the new
 * one.
 */
#include <gtest/gtest.h>

#include "editor/bars/ChipEditorOptions.h"
#include "editor/bars/ChipInterfaceEditor.h"
#include "editor/bars/PinNameDisplay.h"
#include "editor/bars/PinNameDisplayManager.h"
#include "editor/chips/Chip.h"
#include "editor/chips/ChipSignal.h"
#include "editor/controls/DebugConsole.h"
#include "editor/controls/FillAnimation.h"
#include "editor/controls/ThemeColor.h"
#include "editor/dialogs/CreateMenu.h"
#include "editor/tools/ChipInteraction.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/ComponentEditBounds.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/Controls.h"
#include "support/WorkspaceFixture.h"

namespace chipsmith {
namespace {

// The view and theme controls as the workspace scene holds and wires them.
class WorkspaceChrome : public WorkspaceFixture {
protected:
    Node& ui() { return *engine().scene.Find("UI Manager"); }
    // The path must lead to a node with a Button, as the result is dereferenced unchecked. The
    // search is not asked for hidden nodes, so the panel's own buttons are looked up only after
    // the panel is opened.
    Button& UIButton(const std::string& path) { return *engine().scene.Find(path)->GetComponent<Button>(); }
    ThemeColor& theme() { return *engine().scene.FindObjectOfType<ThemeColor>(); }
    // Gives the material of the first renderer on the node or below it, hidden ones included, or
    // null when there is none. Callers compare the pointer with the theme's own material: sharing
    // one object, not merely an equal colour, is what lets a theme change reach the node.
    const Material* SharedOf(Node& node) {
        auto* renderer = node.GetComponentInChildren<MeshRenderer>(true);
        return renderer ? renderer->sharedMaterial().get() : nullptr;
    }
    // Counts the active labels, since the list may also hold hidden ones and its size would say
    // nothing about what is shown.
    int ShownLabels(const PinNameDisplayManager& names) {
        int shown = 0;
        for (PinNameDisplay* d : names.pinNameDisplays) shown += d->node().ActiveSelf() ? 1 : 0;
        return shown;
    }
};

TEST_F(WorkspaceChrome, TheThemeLivesOnARootOfItsOwnAndColoursTheEditorsMaterials) {
    ThemeColor& t = theme();
    EXPECT_EQ(t.node().Parent(), nullptr);
    EXPECT_EQ(t.node().Components().size(), 1u);
    ASSERT_TRUE(t.rSlider && t.gSlider && t.bSlider);

    Node& area = editor().chipInteraction->chipArea->node();
    EXPECT_EQ(SharedOf(area), t.chipEditBackground.get());
    EXPECT_EQ(area.GetComponent<ComponentEditBounds>()->material.get(), t.chipEditBounds.get());
    EXPECT_EQ(SharedOf(editor().inputsEditor->node()), t.ioBar.get());
    EXPECT_EQ(SharedOf(editor().outputsEditor->node()), t.ioBar.get());
    Chip* chip = PlaceChip("AND", {0, 0});
    ASSERT_NE(chip, nullptr);
    Node* outline = chip->node().Find("Outline");
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(SharedOf(*outline), t.chipPackage.get());
    // The plate frames the body on every side.
    const Vec3 body = chip->node().Find("Body")->LocalScale(), plate = outline->LocalScale();
    EXPECT_GT(plate.x, body.x);
    EXPECT_GT(plate.y, body.y);

    // Three different values, so that a mix-up of the channels would show in the colours below.
    t.rSlider->SetValue(0.5f);
    t.gSlider->SetValue(0.4f);
    t.bSlider->SetValue(0.3f);
    user.Frames(2);
    const Color bg = engine().graphics.MainCamera()->backgroundColor;
    EXPECT_NEAR(bg.r, 0.5f, 1e-6f);
    EXPECT_NEAR(bg.g, 0.4f, 1e-6f);
    EXPECT_NEAR(bg.b, 0.3f, 1e-6f);
    const Color work = t.chipEditBackground->color;
    // The other surfaces take the slider value with a small offset: red 0.5 gives about 0.4906
    // here, blue 0.3 gives about 0.3155 on the bars, and green 0.4 gives about 0.3811 on the chip
    // package.
    EXPECT_NEAR(work.r, 0.5f - 0.009434f, 1e-6f);
    EXPECT_EQ(work.a, 0);
    // With ordinary alpha blending the zero alpha above would make the area invisible, so this
    // flag matters as much as the colour.
    EXPECT_TRUE(t.chipEditBackground->opaque);
    EXPECT_NEAR(t.ioBar->color.b, 0.3f + 0.0155472f, 1e-6f);
    EXPECT_NEAR(t.chipPackage->color.g, 0.4f - 0.018868f, 1e-6f);
}

TEST_F(WorkspaceChrome, TheThemeButtonOpensTheSlidersWithSaveAndReset) {
    // The panel starts hidden, hence the search that includes inactive nodes.
    Node* panel = engine().scene.Find("/UI Manager/Theme Panel", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    ClickUI(UIButton("/UI Manager/Theme"));
    ASSERT_TRUE(panel->ActiveSelf());

    ThemeColor& t = theme();
    t.rSlider->SetValue(0.25f);
    t.gSlider->SetValue(0.5f);
    t.bSlider->SetValue(0.75f);
    ClickUI(UIButton("/UI Manager/Theme Panel/Save"));
    // The fallback of -1 equals none of the expected values, so a key that was not written fails
    // the check.
    EXPECT_FLOAT_EQ(engine().settings().GetFloat("r", -1), 0.25f);
    EXPECT_FLOAT_EQ(engine().settings().GetFloat("g", -1), 0.5f);
    EXPECT_FLOAT_EQ(engine().settings().GetFloat("b", -1), 0.75f);

    ClickUI(UIButton("/UI Manager/Theme Panel/Reset"));
    // Reset writes the settings itself as well as moving the sliders; no second click on Save
    // comes between.
    for (const char* key : {"r", "g", "b"}) EXPECT_FLOAT_EQ(engine().settings().GetFloat(key, -1), ThemeColor::kResetValue);
    EXPECT_FLOAT_EQ(t.gSlider->value(), ThemeColor::kResetValue);

    ClickUI(UIButton("/UI Manager/Theme"));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(WorkspaceChrome, ThePinNamesFollowTheModeTogglesAndTheNextChipEditor) {
    auto* names = engine().scene.FindObjectOfType<PinNameDisplayManager>();
    ASSERT_NE(names, nullptr);
    auto* options = engine().scene.FindObjectOfType<ChipEditorOptions>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(names->editorDisplayOptions, options);
    EXPECT_EQ(names->chipEditor.get(), &editor());
    ASSERT_NE(PlaceChip("AND", {0, 0}), nullptr);
    EXPECT_EQ(ShownLabels(*names), 0);  // Alt and hover at start: nothing without Alt

    // The toggles exclude one another: switching on index 3 switches off index 0.
    ClickUI(*options->pinDisplayToggles[3]);
    EXPECT_EQ(options->activePinNameDisplayMode, ChipEditorOptions::PinNameDisplayMode::AlwaysAll);
    EXPECT_FALSE(options->pinDisplayToggles[0]->isOn());
    user.Frame();
    EXPECT_EQ(ShownLabels(*names), 3);  // A, B and OUT

    ChipSignal* input = AddInput(1.0f);
    ChipSignal* output = AddOutput(-1.0f);
    ASSERT_TRUE(input && output);
    // Index 0 is the AND placed above, the only chip in this editor. Its second input stays
    // unwired.
    Connect(*input->outputPins[0], *editor().chipInteraction->allChips[0]->inputPins[0]);
    Connect(*editor().chipInteraction->allChips[0]->outputPins[0], *output->inputPins[0]);
    CreateChip("GATE");
    user.Frame();
    EXPECT_EQ(names->chipEditor.get(), &editor());
    // The display has followed to the new editor, which is still empty, so there is nothing to
    // label.
    EXPECT_EQ(ShownLabels(*names), 0);
    ASSERT_NE(PlaceChip("GATE", {0, 0}), nullptr);
    user.Frame();
    // The mode was not chosen again, so it outlived the change of editor. GATE has one pin for
    // each signal of its circuit, one input and one output; the unwired input of the inner AND
    // adds none.
    EXPECT_EQ(ShownLabels(*names), 2);
}

TEST_F(WorkspaceChrome, F12ShowsAndHidesTheOnScreenLog) {
    // The console's node is inactive until F12 is pressed, so the search has to include inactive
    // objects.
    auto* console = engine().scene.FindObjectOfType<DebugConsole>(true);
    ASSERT_NE(console, nullptr);
    Node& node = console->node();
    EXPECT_FALSE(node.ActiveSelf());
    user.PressKey(Key::F12);
    ASSERT_TRUE(node.ActiveSelf());
    Log::Info("a line for the on-screen log");
    user.Frame();
    EXPECT_NE(node.GetComponent<Label>()->text.find("a line for the on-screen log"), std::string::npos);
    EXPECT_GT(node.GetComponent<Label>()->backgroundColor.a, 0);  // readable over the workspace
    user.PressKey(Key::F12);
    EXPECT_FALSE(node.ActiveSelf());
}

TEST_F(WorkspaceChrome, TheDoneButtonFillsWhilePressedAndEmptiesWhenTheMenuOpensAgain) {
    Button& done = *createMenu().doneButton;
    ASSERT_NE(done.material, nullptr);
    auto* controller = done.node().GetComponent<FillAnimation>();
    ASSERT_NE(controller, nullptr);
    // The animation must drive the very material the button draws with; a copy would fill without
    // being seen.
    EXPECT_EQ(controller->mat, done.material);
    EXPECT_GT(done.material->GetFloat("_Speed"), 0);
    EXPECT_TRUE(done.material->Fill().Empty());

    ASSERT_NE(PlaceChip("AND", {0, 0}), nullptr);
    ClickUI(*createMenu().menuOpenButton);
    user.Type("FILLED");
    PressUI(done);
    // The fill is switched on by the press alone, before the release that completes the click.
    EXPECT_EQ(done.material->GetInt("_On"), 1);
    platform.Release();
    user.Wait(1.0f);  // 40 steps, one a frame at most
    EXPECT_GE(done.material->GetFloat("_Fill"), FillAnimation::kEnd);
    // The chip was made by that same press and release, so the animation does not get in the way
    // of the click.
    EXPECT_NE(ChipButton("FILLED"), nullptr);

    ClickUI(*createMenu().menuOpenButton);
    // The switch drops at once on reopening, while the fill shrinks step by step, which is why the
    // range checked next is still wide.
    EXPECT_EQ(done.material->GetInt("_On"), 0);
    // Nearly all filled, sweeping out to the right.
    EXPECT_LT(done.material->Fill().from, 0.2f);
    EXPECT_FLOAT_EQ(done.material->Fill().to, 1);
}

}  // namespace
}  // namespace chipsmith
