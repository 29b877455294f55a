#pragma once

#include <memory>
#include <string>

#include "workspace/chips/Chip.h"
#include "workspace/chips/Palette.h"

namespace chipsmith {

class Renderer;

// One interface signal of the chip under edit: an input on the left bar or an output on the
// right bar, shown on a disc-shaped indicator. Packaged, it becomes a pin of the new chip.
class ChipSignal : public Chip {
public:
    CHIPSMITH_CLONEABLE(ChipSignal)

    enum class Side { Left = 0, Right = 1 };
    enum class PinType { Input = 0, Output = 1 };

    int currentState = 0;
    std::shared_ptr<const Palette> palette = std::make_shared<Palette>();
    Renderer* indicatorRenderer = nullptr;
    Renderer* pinRenderer = nullptr;
    Renderer* wireRenderer = nullptr;
    int groupID = -1;
    bool displayGroupDecimalValue = false;
    bool useTwosComplement = true;
    std::string signalName;
    bool interactable = true;
    Side side = Side::Left;
    PinType pinType = PinType::Input;

    int GroupID() const { return groupID; }
    void SetGroupID(int id) { groupID = id; }

    // Colours the indicator for `state`; the stored value is not changed.
    void SetDisplayState(int state);
    virtual void SetInteractable(bool interactable);
    virtual void UpdateSignalName(const std::string& newName);

    static bool InSameGroup(const ChipSignal* a, const ChipSignal* b);

    void RemapReferences(const CloneMap& map) override;

protected:
    // True when the pointer went down over this signal, or exactly one touch began over it.
    bool PressedThisFrame() const;
};

}  // namespace chipsmith
