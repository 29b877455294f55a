/*
 * Gives a chip its visible body: label, colour, pins, and a size that fits both name and pins. A
 * built-in chip already has its chip component, so Awake only lays it out and colours it. A custom
 * chip is assembled by PackageCustomChip, which adds the component, spawns pins from the
 * definition's names and then runs the same layout. The layout reads the pin lists, so they must
 * be filled before it.
 */
#include "editor/workspace/ChipPackage.h"

#include <algorithm>

#include "editor/chips/BuiltinChip.h"
#include "editor/chips/CustomChip.h"
#include "editor/chips/Pin.h"
#include "persistence/ChipLibrary.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextLabel.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"

namespace chipsmith {

void ChipPackage::Awake() {
    if (!builtinChip) return;
    auto* chip = node().GetComponent<Chip>();
    LOG_FAIL_IF(!chip, "ChipPackage '" + node().name + "' is marked built-in but has no chip");
    SetSizeAndSpacing(*chip);
    // A chip of another type is still laid out but keeps the colour its body has.
    if (auto* builtin = dynamic_cast<BuiltinChip*>(chip)) SetColour(builtin->packageColour);
}

Status ChipPackage::CanPackage() const {
    if (!chipPinTemplate) return LogFailure("ChipPackage: no pin template or definition");
    if (!container || !container->GetComponent<MeshRenderer>())
        return LogFailure("ChipPackage: the body has no renderer to colour");
    return {};
}

Status ChipPackage::PackageCustomChip(const PackagedChip& packaged) {
    // Everything the body needs is checked before any of it is made: a package is whole or untouched.
    if (!packaged.definition) return LogFailure("ChipPackage: the chip " + packaged.name + " has no definition");
    if (Status ready = CanPackage(); !ready) return ready;
    node().name = packaged.name;
    if (nameText) {
        nameText->text = packaged.name;
        nameText->color = packaged.nameColour;
    }
    SetColour(packaged.colour);

    auto* chip = node().AddComponent<CustomChip>();
    chip->chipName = packaged.name;
    // A bare pointer: the chip does not keep the definition alive, so another owner must for as
    // long as the chip uses it.
    chip->definition = packaged.definition.get();
    // Pins come before the layout, which takes the height from their number and moves them to the
    // edges.
    SpawnPins(*chip);
    SetSizeAndSpacing(*chip);
    return {};
}

void ChipPackage::SpawnPins(CustomChip& chip) {
    Node* holder = node().AddChild(pinHolderName);
    holder->SetLocalPosition({0, 0, 0});

    const auto spawn = [&](Pin::PinType type, const std::string& name, size_t index) {
        Node* copy = Instantiate(chipPinTemplate->node(), holder, holder->Position(), holder->Rotation());
        copy->SetActive(true);
        auto* pin = copy->GetComponent<Pin>();
        pin->pinType = type;
        // The way back from a pin to its chip; PinAndWireInteraction::ForgetChip compares it to
        // find pins of a leaving chip.
        pin->chip = &chip;
        pin->pinName = name;
        pin->index = static_cast<int>(index);  // known now; the chip's start sets it again
        pin->SetScale();
        return pin;
    };
    chip.inputPins.clear();
    chip.outputPins.clear();
    // The size is read before push_back grows the list, so pins are numbered 0, 1, 2 in the order
    // of the names, and outputs start again at 0.
    for (const std::string& name : chip.definition->inputNames())
        chip.inputPins.push_back(spawn(Pin::PinType::ChipInput, name, chip.inputPins.size()));
    for (const std::string& name : chip.definition->outputNames())
        chip.outputPins.push_back(spawn(Pin::PinType::ChipOutput, name, chip.outputPins.size()));
}

void ChipPackage::SetSizeAndSpacing(Chip& chip) {
    // Stays zero without a label, which leaves the margins alone to set the width and the least
    // height.
    Vec2 nameSize{0, 0};
    if (nameText) {
        nameText->fontSize = kNameFontSize;
        nameSize = nameText->PreferredSize();
    }
    // The side with more pins decides the height, and both sides are spread over the same span.
    const size_t n = std::max(chip.inputPins.size(), chip.outputPins.size());
    const float pinsHeight = static_cast<float>(n) * kPinSpacing;
    // A tall name can make the body higher than the pins need. The pins keep the span from
    // pinsHeight and stay centred.
    const float height = pinsHeight > nameSize.y + kHeightMargin ? pinsHeight : nameSize.y + kHeightMargin;
    const float width = nameSize.x + kWidthMargin;
    const float top = pinsHeight / 2 - kPinRadius;
    const float bottom = kPinRadius - pinsHeight / 2;

    const auto place = [&](const std::vector<Pin*>& pins, float x) {
        const size_t m = pins.size();
        for (size_t i = 0; i < m; ++i) {
            // An empty entry is skipped but keeps its slot, so the others do not move up.
            if (!pins[i]) continue;
            // Three inputs get t = 0, 0.5 and 1: top, middle and bottom. A single pin gets 0.5,
            // the middle, which also avoids dividing by zero.
            const float t = m < 2 ? 0.5f : std::clamp(static_cast<float>(i) / static_cast<float>(m - 1), 0.f, 1.f);
            pins[i]->node().SetLocalPosition({x, top + (bottom - top) * t, kPinDepth});
        }
    };
    place(chip.inputPins, -width / 2);
    place(chip.outputPins, width / 2);

    if (container) container->SetLocalScale({width, height, 1});
    // Twice the outline width, because the border shows on both sides of the centred body.
    if (outline) outline->SetLocalScale({width + 2 * kOutlineWidth, height + 2 * kOutlineWidth, 1});
    // The hit area matches the body, without the outline.
    if (auto* box = node().GetComponent<BoxCollider2D>()) box->SetSize({width, height});
}

void ChipPackage::SetColour(Color colour) {
    auto* renderer = container ? container->GetComponent<MeshRenderer>() : nullptr;
    // Checked here too, since Awake calls this without going through CanPackage.
    LOG_FAIL_IF(!renderer, "ChipPackage: the body has no renderer to colour");
    renderer->material().color = colour;
}

}  // namespace chipsmith
