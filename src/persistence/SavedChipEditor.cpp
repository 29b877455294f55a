/*
 * Brings a saved chip back into the editor as separate chips and wires. Load copies the chip's
 * holder under this node, lists the chips, and rebuilds each wire of the layout file by looking up
 * its pins by position in that list. CaptureLoadedChip then moves the rebuilt content into the
 * caller's holder and destroys the emptied copy. loadedChipHolder carries the copy from the one
 * call to the other.
 */
#include "persistence/SavedChipEditor.h"

#include <vector>

#include "interaction/PinAndWireInteraction.h"
#include "interaction/Wire.h"
#include "persistence/ChipLoader.h"
#include "persistence/SaveSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "workspace/chips/Bus.h"
#include "workspace/chips/CustomChip.h"
#include "workspace/chips/Pin.h"
#include "workspace/ChipEditor.h"
#include "workspace/Manager.h"

namespace chipsmith {

bool SavedChipEditor::Load(const std::string& chipName, const Node& chipHolder) {
    LOG_FAIL_IF_V(!wireTemplate, "SavedChipEditor: no wire template", false);
    const std::optional<std::filesystem::path> path = SaveSystem::GetPathToWireSaveFile(chipName);
    if (!path) return false;
    Node* copy = Instantiate(chipHolder, &node());

    // The layout file names chips by their position in this list, so its order must match the
    // saved one: chips found under this node first, then the copy's CustomChip children in child
    // order.
    std::vector<Chip*> chips = node().GetComponentsInChildren<Chip>();
    for (const auto& child : copy->Children()) {
        auto* chip = child->GetComponent<CustomChip>();
        if (!chip) continue;
        child->SetActive(true);
        chips.push_back(chip);
    }
    // Set before the layout is read, so CaptureLoadedChip can still find the copy when a later
    // step makes Load return false.
    loadedChipHolder = copy;

    const std::optional<SavedWireLayout> layout = ChipLoader::LoadWiringFile(*path);
    if (!layout) return false;
    ChipEditor* editor = Manager::ActiveChipEditor();
    // Without an active editor the wires are still built, but no tool is told of them.
    PinAndWireInteraction* wireTool = editor ? editor->pinAndWireInteraction.get() : nullptr;
    const auto& wires = layout->serializableWires;
    // An index out of range gives nullptr instead of a read past the list: -1 fails the sign test,
    // and pin 1 of a chip with one pin fails the size test.
    const auto pinOf = [&](int32_t chipIndex, int32_t pinIndex, bool output) -> Pin* {
        if (chipIndex < 0 || static_cast<size_t>(chipIndex) >= chips.size()) return nullptr;
        const auto& pins = output ? chips[static_cast<size_t>(chipIndex)]->outputPins : chips[static_cast<size_t>(chipIndex)]->inputPins;
        return pinIndex >= 0 && static_cast<size_t>(pinIndex) < pins.size() ? pins[static_cast<size_t>(pinIndex)] : nullptr;
    };
    for (size_t k = 0; k < wires.size(); ++k) {
        const SavedWire& saved = wires[k];
        Pin* driver = pinOf(saved.parentChipIndex, saved.parentChipOutputIndex, true);
        Pin* input = pinOf(saved.childChipIndex, saved.childChipInputIndex, false);
        // Two anchor points are the least a wire needs, one for each end, and the bus steps below
        // read the first and the last.
        LOG_FAIL_IF_V(!driver || !input || saved.anchorPoints.size() < 2,
                      "SavedChipEditor: wire " + std::to_string(k) + " of " + chipName + " names a pin that is not there",
                      false);
        Wire* wire = Instantiate(*wireTemplate, copy);
        wire->node().SetActive(true);
        wire->SetDepth(static_cast<int>(k));
        wire->Connect(driver, input);
        wire->SetAnchorPoints(saved.anchorPoints);
        if (wireTool) wireTool->LoadWire(wire);
        // A bus pin is moved to where its wire ends. Points run from driver to input, so the input
        // takes the last point and the driver the first, and each keeps its own z.
        if (dynamic_cast<Bus*>(input->chip.get())) {
            const Vec2 p = saved.anchorPoints.back();
            input->node().SetPosition({p.x, p.y, input->node().Position().z});
        }
        if (dynamic_cast<Bus*>(driver->chip.get())) {
            const Vec2 p = saved.anchorPoints.front();
            driver->node().SetPosition({p.x, p.y, driver->node().Position().z});
        }
    }
    return true;
}

void SavedChipEditor::CaptureLoadedChip(Node& chipHolder) {
    Node* loaded = loadedChipHolder.get();
    // Nothing is held before a Load has made its copy, or after an earlier capture, and the call
    // then does nothing.
    if (!loaded) return;
    while (loaded->ChildCount() > 0) loaded->Child(loaded->ChildCount() - 1)->SetParent(&chipHolder, true);
    // The holder has no children left at this point, so destroying it does not take the moved
    // chips and wires with it.
    loaded->SetActive(false);
    Destroy(loaded);
    loadedChipHolder = nullptr;
}

}  // namespace chipsmith
