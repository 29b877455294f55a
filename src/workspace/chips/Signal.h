#pragma once

#include "workspace/chips/ChipSignal.h"

namespace chipsmith {

// An interface signal that acts as an input or an output according to `pinType`, with fixed
// indicator colours of its own for toggling and sending.
class Signal : public ChipSignal {
public:
    CHIPSMITH_CLONEABLE(Signal)

    static constexpr Color onColour{0.9245283f, 0.1351905f, 0.2190198f, 1};
    static constexpr Color offColour{0.1254902f, 0.1411765f, 0.1803922f, 1};

    void Start() override;
    void Update() override;

    void SetCol();
    void ToggleActive();
    void SendSignal();
    void SendSignal(int signal);
    void ReceiveInputSignal(Pin* inputPin) override;
    void UpdateSignalName(const std::string& newName) override;

private:
    bool IsInput() const { return pinType == PinType::Input; }
};

}  // namespace chipsmith
