/*
 * Parses a hexadecimal colour code two digits at a time and applies it to a label as an opaque
 * colour. The label is touched after all three channels have been read.
 */
#include "ui/ChangeColor.h"

#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void ChangeColor::Awake() {
    if (!text) text = node().GetComponent<Label>();
}

void ChangeColor::ChangeColorFromString(const std::string& colorCode) {
    // Longer codes pass and the characters after the sixth are ignored, but a leading '#' fails as
    // a digit.
    LOG_FAIL_IF(colorCode.size() < 6, "ChangeColor: the colour code \"" + colorCode + "\" is shorter than six digits");
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigit(colorCode[2 * i]);
        const int low = HexDigit(colorCode[2 * i + 1]);
        LOG_FAIL_IF(high < 0 || low < 0, "ChangeColor: the colour code \"" + colorCode + "\" is not hexadecimal");
        // For "FF8000" the channels are 15 * 16 + 15 = 255, 8 * 16 + 0 = 128 and 0.
        channels[i] = high * 16 + low;
    }
    LOG_FAIL_IF(!text, "ChangeColor: no label to colour");
    text->color = Color(channels[0] / 255.f, channels[1] / 255.f, channels[2] / 255.f, 1);
}

void ChangeColor::RemapReferences(const CloneMap& map) { text = map.Map(text); }

}  // namespace chipsmith
