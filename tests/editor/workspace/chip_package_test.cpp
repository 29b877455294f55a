/*
 * Checks how a workspace circuit becomes a packaged chip, and how packages of custom and builtin
 * chips are sized, coloured and copied. The circuit is described as a definition, stored in the
 * library and handed to a copy of the package template, which then receives its name, pins and
 * CustomChip component. Tests compare the layout with hand-computed sizes, run a copy of a
 * packaged chip in an emptied workspace, and make packaging fail to see that nothing was changed.
 * The fixture's platform, workspace and templates depend on one another in that order.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/ChipTemplates.h"
#include "editor/chips/CustomChip.h"
#include "editor/workspace/ChipEditor.h"
#include "editor/workspace/ChipPackage.h"
#include "editor/workspace/WorkspaceCircuit.h"
#include "persistence/ChipLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextLabel.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/physics/Collider2D.h"
#include "simulation/ChipDefinition.h"
#include "support/circuit/Workspace.h"

namespace chipsmith {
namespace {

// The packaging of a chip under construction, with the real package template. Text measures
// 0.15 wide and 0.3 tall per character at the name's font size (headless metrics).
class ChipPackageTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the workspace needs the platform's engine
    // and the templates need the workspace's library node, so moving one of these lines up would
    // use an object not yet built.
    HeadlessPlatform platform;
    circuit::Workspace workspace{platform.engine};
    ChipTemplates templates = BuildChipTemplates(*workspace.library);

    ChipLibrary library;

    // Packages the workspace the way the workbench does: its circuit as a definition, and a copy
    // of the template under a holder as its body.
    CustomChip* Package(const std::string& name) {
        std::vector<Chip*> members;
        // Describe also fills members, which is not needed here. The signals are read in bar
        // order, and that order becomes the order of the chip's pins.
        DefinitionBuilder builder = WorkspaceCircuit::Describe(workspace.chips->allChips, workspace.inputBar->signals,
                                                               workspace.outputBar->signals, members);
        library.AddNewest({name, {0.2f, 0.4f, 0.6f, 1}, Color::White(), 0, builder.Build()});
        Node* copy = Instantiate(templates.package->node(), workspace.library);
        // AddNewest puts the chip at the back of the library, so back() is the one just added. A
        // failed packaging yields null; on success the CustomChip component is there to be
        // fetched, as packaging adds it.
        if (!copy->GetComponent<ChipPackage>()->PackageCustomChip(library.chips().back())) return nullptr;
        return copy->GetComponent<CustomChip>();
    }

    static float Y(const Pin* pin) { return pin->node().LocalPosition().y; }
    static float X(const Pin* pin) { return pin->node().LocalPosition().x; }
    static Vec2 BodySize(const CustomChip& chip) {
        // The container is scaled to the body's dimensions, so its local scale can be read as
        // width and height.
        const Vec3 s = chip.node().GetComponent<ChipPackage>()->container->LocalScale();
        return {s.x, s.y};
    }
};

TEST_F(ChipPackageTest, OneInputAndThreeOutputsSpreadOverTheTallerColumn) {
    workspace.AddInput("A");
    for (const char* name : {"X", "Y", "Z"}) workspace.AddOutput(name);
    CustomChip* chip = Package("SPLIT");

    ASSERT_EQ(chip->inputPins.size(), 1u);
    ASSERT_EQ(chip->outputPins.size(), 3u);
    // The three outputs need 3 x 0.2365 = 0.7095 of height, more than the 0.35 of the name, and so
    // set the body's height. They lie evenly around the middle with the first on top, while the
    // lone input is centred at 0.
    EXPECT_NEAR(Y(chip->outputPins[0]), 0.24725f, 1e-5f);
    EXPECT_NEAR(Y(chip->outputPins[1]), 0.0f, 1e-5f);
    EXPECT_NEAR(Y(chip->outputPins[2]), -0.24725f, 1e-5f);
    EXPECT_NEAR(Y(chip->inputPins[0]), 0.0f, 1e-5f);
    const Vec2 body = BodySize(*chip);
    EXPECT_NEAR(body.y, 0.7095f, 1e-5f);  // P beats the name's 0.3 + 0.05
    // Five characters at 0.15 make 0.75; with the 0.3365 of extra width the body is 1.0865 wide,
    // and the pins sit on its edges at -0.54325 and 0.54325.
    EXPECT_NEAR(body.x, 5 * 0.15f + 0.3365f, 1e-5f);
    EXPECT_NEAR(X(chip->inputPins[0]), -body.x / 2, 1e-5f);
    EXPECT_NEAR(X(chip->outputPins[0]), body.x / 2, 1e-5f);
    EXPECT_FLOAT_EQ(chip->outputPins[0]->node().LocalPosition().z, -0.05f);
    // The collider has to match the visible body, or clicks would miss its edge or hit beside it.
    const Vec2 box = chip->node().GetComponent<BoxCollider2D>()->Size();
    EXPECT_NEAR(box.x, body.x, 1e-5f);
    EXPECT_NEAR(box.y, body.y, 1e-5f);
}

TEST_F(ChipPackageTest, ALongNameSetsTheBodyAndSinglePinsSitAtMidHeight) {
    workspace.AddInput("A");
    workspace.AddOutput("B");
    const std::string name = "A VERY LONG CHIP NAME";
    CustomChip* chip = Package(name);

    // One pin per side needs just 0.2365, so the name's 0.35 decides the height. Its 21 characters
    // give a width of 3.15 + 0.3365 = 3.4865.
    const Vec2 body = BodySize(*chip);
    EXPECT_NEAR(body.y, 0.3f + 0.05f, 1e-5f);
    EXPECT_NEAR(body.x, static_cast<float>(name.size()) * 0.15f + 0.3365f, 1e-4f);
    EXPECT_NEAR(Y(chip->inputPins[0]), 0, 1e-6f);
    EXPECT_NEAR(Y(chip->outputPins[0]), 0, 1e-6f);
}

TEST_F(ChipPackageTest, NoSignalsGiveNoPinsAndABodyForTheName) {
    CustomChip* chip = Package("EMPTY");
    EXPECT_TRUE(chip->inputPins.empty());
    EXPECT_TRUE(chip->outputPins.empty());
    // With zero pins the pin column's height is 0, and the name's 0.35 keeps the body from
    // collapsing.
    EXPECT_NEAR(BodySize(*chip).y, 0.35f, 1e-5f);
    EXPECT_NEAR(BodySize(*chip).x, 0.75f + 0.3365f, 1e-5f);
}

TEST_F(ChipPackageTest, PinsTakeTheSignalNamesAsTheyAreWhenPackaged) {
    InputSignal* a = workspace.AddInput("A");
    workspace.AddInput("B");
    workspace.AddOutput("OUT");
    // Renamed before packaging, so the pin must carry SET and not the name the signal was created
    // with.
    a->UpdateSignalName("SET");
    CustomChip* chip = Package("LATCH");
    EXPECT_EQ(chip->inputPins[0]->pinName, "SET");
    EXPECT_EQ(chip->inputPins[1]->pinName, "B");
    EXPECT_EQ(chip->outputPins[0]->pinName, "OUT");
}

TEST_F(ChipPackageTest, ThePackageTakesOverTheImplementationAndMirrorsTheBars) {
    InputSignal* a = workspace.AddInput("A");
    InputSignal* b = workspace.AddInput("B");
    OutputSignal* out = workspace.AddOutput("OUT");
    auto* gate = workspace.Place(*circuit::MakeAnd(workspace.library));
    circuit::Wire(a, 0, gate, 0);
    circuit::Wire(b, 0, gate, 1);
    circuit::Wire(gate, 0, out, 0);
    CustomChip* chip = Package("AND2");

    EXPECT_EQ(chip->node().name, "AND2");
    EXPECT_EQ(chip->chipName, "AND2");
    EXPECT_EQ(chip->node().GetComponent<ChipPackage>()->nameText->text, "AND2");
    EXPECT_EQ(chip->node().GetComponent<ChipPackage>()->nameText->color, Color::White());
    // The circuit is the definition's: nothing of the workspace moves into the body.
    ASSERT_NE(chip->definition, nullptr);
    EXPECT_EQ(chip->definition->inputSignals().size(), 2u);
    EXPECT_EQ(chip->definition->outputSignals().size(), 1u);
    // Names are stored in the definition in bar order, matching the pin indexes checked below.
    EXPECT_EQ(chip->definition->inputNames(), (std::vector<std::string>{a->signalName, b->signalName}));
    EXPECT_EQ(chip->definition->outputNames(), std::vector<std::string>{out->signalName});
    // The AND gate is the single primitive; the interface signals don't count as primitives.
    EXPECT_EQ(chip->definition->primitiveCount(), 1u);
    EXPECT_NE(workspace.implementation->Parent(), &chip->node());
    Node* holder = chip->node().Find(ChipPackage::pinHolderName);
    ASSERT_NE(holder, nullptr);
    for (size_t i = 0; i < chip->inputPins.size(); ++i) {
        // A pin has to know its owner, its direction and its place in the list, because wiring and
        // simulation reach the chip through the pin.
        EXPECT_EQ(chip->inputPins[i]->chip, chip);
        EXPECT_EQ(chip->inputPins[i]->pinType, Pin::PinType::ChipInput);
        EXPECT_EQ(chip->inputPins[i]->index, static_cast<int>(i));
        EXPECT_EQ(chip->inputPins[i]->node().Parent(), holder);
        EXPECT_FLOAT_EQ(chip->inputPins[i]->node().LocalScale().x, Pin::diameter);
    }
    EXPECT_EQ(chip->outputPins[0]->pinType, Pin::PinType::ChipOutput);
    const auto* body = chip->node().GetComponent<ChipPackage>()->container->GetComponent<MeshRenderer>();
    EXPECT_EQ(body->sharedMaterial()->color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(ChipPackageTest, ACopyOfAPackagedChipRunsItsOwnInstanceOfTheCircuit) {
    InputSignal* a = workspace.AddInput("A");
    OutputSignal* out = workspace.AddOutput("OUT");
    auto* gate = workspace.Place(*circuit::MakeNot(workspace.library));
    circuit::Wire(a, 0, gate, 0);
    circuit::Wire(gate, 0, out, 0);
    CustomChip* packaged = Package("INV");
    // Emptying the lists takes the original signals and gate out of the simulation, so that
    // whatever Step computes below comes from the copy. The definition was built beforehand and
    // doesn't depend on these lists.
    workspace.chips->allChips.clear();
    workspace.inputBar->signals.clear();
    workspace.outputBar->signals.clear();

    Node* placedHolder = platform.engine.scene.CreateRoot("Placed");
    auto* copy = Instantiate(*packaged, placedHolder);
    ASSERT_NE(copy, nullptr);
    // Copies point to the same definition, yet need pins of their own that refer back to the copy;
    // a pin still naming the packaged chip would deliver its input to the wrong instance.
    EXPECT_EQ(copy->definition, packaged->definition);  // shared, never copied
    EXPECT_EQ(copy->inputPins[0]->chip, copy);
    EXPECT_NE(copy->inputPins[0], packaged->inputPins[0]);

    auto* source = circuit::MakeInputSignal(placedHolder, "S");
    auto* sink = circuit::MakeOutputSignal(placedHolder, "R");
    circuit::Wire(source, 0, copy, 0);
    circuit::Wire(copy, 0, sink, 0);
    // The copy and its signals have to be listed in the workspace before Step, which works from
    // these lists.
    workspace.chips->allChips.push_back(copy);
    workspace.inputBar->signals.push_back(source);
    workspace.outputBar->signals.push_back(sink);
    // Input 0 must give 1 and input 1 must give 0, in a single Step after each change.
    for (int input : {0, 1}) {
        source->currentState = input;
        workspace.Step();
        EXPECT_EQ(sink->currentState, 1 - input) << "input " << input;
    }
}

// Expected pin counts of a builtin template; the larger of the two decides the body's height.
struct BuiltinCase {
    const char* name;
    size_t inputs, outputs;
};

// A package missing a part it needs refuses, saying which, and is left exactly as it was: no
// name, no chip, no pins, no colour of the chip.
TEST_F(ChipPackageTest, APackageThatCannotBeBuiltIsLeftUntouched) {
    workspace.AddInput("A");
    workspace.AddOutput("X");
    std::vector<Chip*> members;
    DefinitionBuilder builder = WorkspaceCircuit::Describe(workspace.chips->allChips, workspace.inputBar->signals,
                                                           workspace.outputBar->signals, members);
    library.AddNewest({"HALF", {0.2f, 0.4f, 0.6f, 1}, Color::White(), 0, builder.Build()});
    const PackagedChip& complete = library.chips().back();
    // Same chip with a null definition. It is a named local because the cases below hold
    // references to their chips, which must outlive the loop; for the same reason the library must
    // not grow while complete refers into it.
    const PackagedChip withoutDefinition{"HALF", complete.colour, Color::White(), 0, nullptr};
    struct Case {
        const char* what;
        const PackagedChip& chip;
        void (*breakIt)(ChipPackage&);
        const char* reason;
    };
    // Each row names the part removed, how to remove it from a package and the exact message
    // expected. The lambdas capture nothing, which lets them convert to plain function pointers.
    const Case cases[] = {
        {"no definition", withoutDefinition, [](ChipPackage&) {}, "ChipPackage: the chip HALF has no definition"},
        {"no pin template", complete, [](ChipPackage& p) { p.chipPinTemplate = nullptr; },
         "ChipPackage: no pin template or definition"},
        {"no body", complete, [](ChipPackage& p) { p.container = nullptr; },
         "ChipPackage: the body has no renderer to colour"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy per case keeps the damage of one row away from the next and leaves the
        // template whole.
        Node* copy = Instantiate(templates.package->node(), workspace.library);
        auto* package = copy->GetComponent<ChipPackage>();
        c.breakIt(*package);
        // The snapshot is taken after the part was removed and before packaging, so differences
        // found later stem from PackageCustomChip.
        const std::string name = copy->name;
        const std::string label = package->nameText ? package->nameText->text : std::string();
        const size_t children = copy->ChildCount();
        const Color body = templates.package->container->GetComponent<MeshRenderer>()->sharedMaterial()->color;

        const Status packaged = package->PackageCustomChip(c.chip);
        // Asserted, as failure() in the next line has a reason to give just when packaging was
        // refused.
        ASSERT_FALSE(packaged);
        EXPECT_EQ(packaged.failure().reason.Plain(), c.reason);
        EXPECT_EQ(copy->name, name);
        EXPECT_EQ(package->nameText ? package->nameText->text : std::string(), label);
        EXPECT_EQ(copy->GetComponent<CustomChip>(), nullptr);
        EXPECT_EQ(copy->ChildCount(), children) << "no pin holder";
        // The row without a body has no container left to look at. In the others the colour must
        // still be the template's, not the chip's 0.2, 0.4, 0.6.
        if (package->container) {
            EXPECT_EQ(package->container->GetComponent<MeshRenderer>()->sharedMaterial()->color, body);
        }
    }
}

TEST_F(ChipPackageTest, BuiltinTemplatesSizeAndColourEveryCopy) {
    // Listed in the order of templates.builtinChips, since both are read with the same index; the
    // size check below stops the test before an index could run past either list.
    const BuiltinCase cases[] = {{"AND", 2, 1},     {"NOT", 1, 1},      {"TRISTATE", 2, 1}, {"BUS", 8, 8},
                                 {"HIGH", 0, 1},    {"LOW", 0, 1},      {"CLOCK", 0, 1},    {"RAND", 1, 1},
                                 {"KEY", 0, 8},     {"7SEG DISP", 7, 0}, {"SCREEN", 12, 0}, {"SYMB", 0, 0},
                                 {"SIGNAL IN", 0, 1}, {"SIGNAL OUT", 1, 0}};
    ASSERT_EQ(templates.builtinChips.size(), std::size(cases));
    Node* placed = platform.engine.scene.CreateRoot("Placed");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Chip* chipTemplate = templates.builtinChips[i];
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(chipTemplate->chipName, cases[i].name);
        EXPECT_EQ(chipTemplate->node().name, cases[i].name);
        EXPECT_EQ(chipTemplate->inputPins.size(), cases[i].inputs);
        EXPECT_EQ(chipTemplate->outputPins.size(), cases[i].outputs);
        auto* package = chipTemplate->node().GetComponent<ChipPackage>();
        if (!package) continue;  // the interface signals have no body
        // Sizes are checked on a copy, not on the template, because copies are what gets placed.
        Chip* copy = Instantiate(*chipTemplate, placed);
        const size_t n = std::max(cases[i].inputs, cases[i].outputs);
        const float nameHeight = 0.3f + 0.05f;
        // AND has at most 2 pins on a side: 2 x 0.2365 = 0.473 beats 0.35. NOT would need 0.2365
        // and gets 0.35, as does SYMB with no pins, while the 12 inputs of SCREEN give 2.838.
        const float expected = std::max(static_cast<float>(n) * 0.2365f, nameHeight);
        EXPECT_NEAR(copy->node().GetComponent<ChipPackage>()->container->LocalScale().y, expected, 1e-5f);
        for (const Pin* pin : copy->inputPins) EXPECT_EQ(pin->chip, copy);
        // The package colour belongs to BuiltinChip, so chips of other types skip this check.
        if (auto* builtin = dynamic_cast<BuiltinChip*>(copy)) {
            const auto* body = copy->node().GetComponent<ChipPackage>()->container->GetComponent<MeshRenderer>();
            EXPECT_EQ(body->sharedMaterial()->color, builtin->packageColour);
        }
    }
}

}  // namespace
}  // namespace chipsmith
