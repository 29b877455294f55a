#pragma once

#include <memory>
#include <string>

#include "editor/chips/Chip.h"
#include "editor/chips/Palette.h"
#include "platform/scene/Linked.h"

namespace chipsmith {

class Renderer;
class WorkspaceEdits;

// One interface signal of the chip under edit: an input on the left bar or an output on the
// right bar, shown on a disc-shaped indicator. Packaged, it becomes a pin of the new chip.
class ChipSignal : public Chip {
public:
    CHIPSMITH_CLONEABLE(ChipSignal)

    enum class Side { Left = 0, Right = 1 };
    enum class PinType { Input = 0, Output = 1 };

    int currentState = 0;
    std::shared_ptr<const Palette> palette = std::make_shared<Palette>();
    Linked<Renderer*> indicatorRenderer{this};
    Linked<Renderer*> pinRenderer{this};
    Linked<Renderer*> wireRenderer{this};
    int groupID = -1;
    bool displayGroupDecimalValue = false;
    bool useTwosComplement = true;
    std::string signalName;
    bool interactable = true;
    Side side = Side::Left;
    PinType pinType = PinType::Input;
    // The edits of the workspace the signal is on (none outside one), through which a toggle goes.
    WorkspaceEdits* edits = nullptr;

    int GroupID() const { return groupID; }
    void SetGroupID(int id) { groupID = id; }

    // Colours the indicator for `state`; the stored value is not changed.
    void SetDisplayState(int state);
    virtual void SetInteractable(bool interactable);
    virtual void UpdateSignalName(const std::string& newName);

    static bool InSameGroup(const ChipSignal* a, const ChipSignal* b);

    // On the indicator disc (world units). A press there toggles an input; the bar leaves it alone.
    bool OnIndicator(Vec2 world) const;
    // Whether a press at `world` is this signal's own (an input's toggle), not its bar's.
    virtual bool TakesPressAt(Vec2 world) const;


protected:
    // True when the pointer went down on the indicator, or exactly one touch began there.
    bool PressedThisFrame() const;
};

}  // namespace chipsmith
