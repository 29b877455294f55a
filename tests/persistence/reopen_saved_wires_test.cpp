/*
 * Checks that the wires saved with a chip can be drawn again over chips already in the scene and
 * then handed on with them. A chip is wired by simulated clicks and saved, and a holder gets the
 * parts it was made of. Load copies the holder below the saved editor's node and adds the wires to
 * the editor's shared allWires list; CaptureLoadedChip then moves the copied chips to a target.
 * The second test gives Load an empty holder, where it has to fail.
 */
#include <gtest/gtest.h>

#include "interaction/PinAndWireInteraction.h"
#include "interaction/Wire.h"
#include "persistence/SavedChipEditor.h"
#include "persistence/load_support.h"
#include "workspace/chips/Chip.h"
#include "workspace/chips/ChipSignal.h"
#include "workspace/chips/Pin.h"
#include "workspace/ChipEditor.h"
#include "workspace/Manager.h"

namespace chipsmith {
namespace {

// SavedChipEditor draws a chip's saved wires, bends included, over a copy of its chips.
class SavedWires : public LoadFixture {
protected:
    // Throws when no name matches, so a misspelled chip ends the test here rather than handing
    // back a reference to nothing.
    const Chip& Builtin(const std::string& name) {
        for (const Chip* chip : manager().builtinChips)
            if (chip->chipName == name) return *chip;
        throw std::runtime_error("no built-in chip " + name);
    }
};

TEST_F(SavedWires, LoadDrawsTheSavedWiresOverACopyOfTheChipsAndCaptureHandsThemOver) {
    // BENT: input, output and a NOT; the input's wire bends at (-3, 2).
    ChipSignal* in = AddInput(1.0f);
    ChipSignal* out = AddOutput(-1.0f);
    Chip* gate = PlaceChip("NOT", {0, 0});
    ASSERT_TRUE(in && out && gate);
    // Three clicks make the wire: the input's pin, the bend in empty space and the gate's pin.
    // They become the three anchor points checked after the load.
    for (Vec2 p : {in->outputPins[0]->node().Position().XY(), Vec2{-3, 2}, gate->inputPins[0]->node().Position().XY()}) {
        user.MoveTo(p);
        user.Frame();
        user.Click(p);
    }
    Connect(*gate->outputPins[0], *out->inputPins[0]);
    CreateChip("BENT");

    // The chips of BENT in component order, held by a node of their own.
    Node* holder = engine().scene.CreateRoot("Holder");
    for (const char* name : {"SIGNAL IN", "SIGNAL OUT", "NOT"}) Instantiate(Builtin(name).node(), holder);
    Node* editorNode = engine().scene.CreateRoot("Saved Chip Editor");
    auto* savedEditor = editorNode->AddComponent<SavedChipEditor>();
    // The component is made in code, so it has no template until one is given; this has to happen
    // before Load draws wires.
    savedEditor->wireTemplate = editor().pinAndWireInteraction->wireTemplate;

    ASSERT_TRUE(savedEditor->Load("BENT", *holder));
    Node* copy = savedEditor->loadedChipHolder.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), editorNode);
    auto& wires = editor().pinAndWireInteraction->allWires;
    // Two wires in all, so the ones drawn by hand before CreateChip are no longer in the list and
    // the indices below mean loaded wires.
    ASSERT_EQ(wires.size(), 2u);
    EXPECT_EQ(wires[0]->anchorPoints.size(), 3u);
    EXPECT_NEAR(wires[0]->anchorPoints[1].x, -3, 1e-3f);
    EXPECT_NEAR(wires[0]->anchorPoints[1].y, 2, 1e-3f);
    // Registered wires live with the editor's other wires.
    EXPECT_EQ(wires[0]->node().Parent(), editor().pinAndWireInteraction->wireHolder);
    // The wire is tied to the copied NOT, not to the one in holder, which keeps its own chips.
    EXPECT_EQ(wires[0]->ChipInputPin()->chip->node().Parent(), copy);
    EXPECT_GT(wires[1]->depth, wires[0]->depth);

    Node* target = engine().scene.CreateRoot("Target");
    // Counted before the capture, because afterwards the children belong to target.
    const size_t moved = copy->ChildCount();
    savedEditor->CaptureLoadedChip(*target);
    EXPECT_EQ(target->ChildCount(), moved);
    EXPECT_EQ(wires[0]->ChipInputPin()->chip->node().Parent(), target);
    EXPECT_FALSE(savedEditor->loadedChipHolder);
}

TEST_F(SavedWires, AWireOfAChipThatIsNotThereStopsTheLoad) {
    ChipSignal* in = AddInput(1.0f);
    ChipSignal* out = AddOutput(1.0f);
    ASSERT_TRUE(in && out);
    Connect(*in->outputPins[0], *out->inputPins[0]);
    CreateChip("PAIR");

    Node* holder = engine().scene.CreateRoot("Holder");  // empty: no chip for the wire
    auto* savedEditor = engine().scene.CreateRoot("Saved Chip Editor")->AddComponent<SavedChipEditor>();
    savedEditor->wireTemplate = editor().pinAndWireInteraction->wireTemplate;
    // Starts after the chip was saved, so what it collects comes from the load.
    LogCapture errors{LogLevel::Error};
    EXPECT_FALSE(savedEditor->Load("PAIR", *holder));
    EXPECT_FALSE(errors.lines.empty());
    // A load that fails leaves no wire behind in the shared list.
    EXPECT_TRUE(editor().pinAndWireInteraction->allWires.empty());
}

}  // namespace
}  // namespace chipsmith
