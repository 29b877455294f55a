/*
 * Builds chips with named pins and compares the tooltip text made from them: a line for the inputs
 * and one for the outputs, where an empty side is left out. Neighbouring pins of the same name are
 * joined with a count. The parameter table uses the default captions, and a separate case swaps in
 * captions that place the names elsewhere.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/chips/Chip.h"
#include "editor/chips/Pin.h"
#include "editor/controls/ChipPinsTooltip.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Node.h"

namespace chipsmith {
namespace {

struct PinsCase {
    // Also becomes the test's name, so it must be unique in the table and hold nothing but
    // letters, digits, underscores and spaces.
    const char* what;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    const char* tooltip;
};

class ChipPinsTooltipTest : public ::testing::TestWithParam<PinsCase> {
protected:
    HeadlessPlatform platform;

    Chip& MakeChip(const PinsCase& c) {
        Node* node = platform.engine.scene.CreateRoot("Chip");
        // Switched off before the components are added, so that the chip and its pins do not start
        // while the lists are still being filled.
        node->SetActive(false);
        auto* chip = node->AddComponent<Chip>();
        auto add = [&](std::vector<Pin*>& pins, const std::string& name) {
            auto* pin = node->AddChild(name)->AddComponent<Pin>();
            pin->pinName = name;
            pins.push_back(pin);
        };
        for (const std::string& name : c.inputs) add(chip->inputPins, name);
        for (const std::string& name : c.outputs) add(chip->outputPins, name);
        return *chip;
    }
};

TEST_P(ChipPinsTooltipTest, NamesThePinsTopToBottom) {
    const PinsCase& c = GetParam();
    PinCaptions captions;
    // An empty name is shown as a dash and counted like any other: two unnamed pins and EN read as
    // a dash with a count of 2, then EN.
    EXPECT_EQ(ChipPinsTooltip(MakeChip(c), captions), c.tooltip);
}

INSTANTIATE_TEST_SUITE_P(
    Chips, ChipPinsTooltipTest,
    ::testing::Values(
        PinsCase{"inputs and outputs", {"A", "B"}, {"OUT"}, "Inputs: A, B\nOutputs: OUT"},
        PinsCase{"outputs only", {}, {"CLK"}, "Outputs: CLK"},
        PinsCase{"inputs only", {"X", "Y"}, {}, "Inputs: X, Y"},
        PinsCase{"no pins", {}, {}, "No pins"},
        // A group shares its name; a name used again further down is another group.
        PinsCase{"groups", {"A", "A", "A", "A", "B", "A"}, {"Q", "Q"}, "Inputs: A \u00D74, B, A\nOutputs: Q \u00D72"},
        PinsCase{"unnamed pins", {"", "", "EN"}, {""}, "Inputs: \u2013 \u00D72, EN\nOutputs: \u2013"}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in a parameter name, so "no pins" becomes no_pins.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(ChipPinsTooltipCaptions, TheCaptionsFrameTheNamesWhereverTheyPutThem) {
    HeadlessPlatform platform;
    Node* node = platform.engine.scene.CreateRoot("Chip");
    node->SetActive(false);
    auto* chip = node->AddComponent<Chip>();
    auto* in = node->AddChild("IN")->AddComponent<Pin>();
    in->pinName = "IN";
    chip->inputPins.push_back(in);
    auto* out = node->AddChild("OUT")->AddComponent<Pin>();
    out->pinName = "OUT";
    chip->outputPins.push_back(out);
    // {0} marks where the joined names go. The output caption puts it first, which would fail if
    // the captions were treated as mere prefixes.
    const PinCaptions german{"Eingänge: {0}", "{0} (Ausgänge)", "Keine Pins"};
    EXPECT_EQ(ChipPinsTooltip(*chip, german), "Eingänge: IN\nOUT (Ausgänge)");
}

}  // namespace
}  // namespace chipsmith
