/*
 * Turns the first character typed into eight bits, most significant on pin 0, and sends zeros when
 * no key is down.
 */
#include "workspace/chips/Keyboard.h"

#include "platform/input/Input.h"
#include "platform/services/Log.h"
#include "platform/ui/Utf8.h"
#include "workspace/chips/Pin.h"

namespace chipsmith {

void Keyboard::Update() {
    LOG_FAIL_IF(outputPins.size() < 8, "Keyboard " + chipName + " needs 8 output pins");
    if (!Input::anyKey()) {
        for (size_t i = 0; i < 8; ++i) outputPins[i]->ReceiveSignal(0);
        return;
    }
    const std::string& typed = Input::inputString();
    // A key that is down without new text leaves the last bits on the pins.
    if (typed.empty()) return;

    std::string binary;
    for (char32_t code = utf8::Decode(typed, 0); code != 0; code >>= 1) binary.insert(binary.begin(), code & 1 ? '1' : '0');
    // 'A' is 65, or 1000001, and is padded to 01000001.
    if (binary.size() < 8) binary.insert(0, 8 - binary.size(), '0');

    chars.clear();
    for (size_t i = 0; i < 8; ++i) chars.emplace_back(1, binary[i]);
    for (size_t i = 0; i < chars.size(); ++i) outputPins[i]->ReceiveSignal(chars[i] == "1" ? 1 : 0);
}

}  // namespace chipsmith
