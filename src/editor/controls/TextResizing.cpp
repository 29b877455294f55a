/*
 * Fits a text field's font to its text by sharing a fixed width among the characters, every frame.
 */
#include "editor/controls/TextResizing.h"

#include <cmath>

#include "platform/scene/Node.h"
#include "platform/services/Log.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Utf8.h"

namespace chipsmith {

float TextResizing::RoundHalfToEven(float v) {
    const float below = std::floor(v);
    const float fraction = v - below;
    if (fraction < 0.5f) return below;
    if (fraction > 0.5f) return below + 1;
    return std::fmod(below, 2.f) == 0 ? below : below + 1;
}

void TextResizing::Start() {
    field_ = node().GetComponent<TextField>();
    LOG_FAIL_IF(!field_, "TextResizing: \"" + node().name + "\" has no text field");
    // Taken once, so a field resized or rescaled later still gets fonts for its first width.
    width = field_->size.x * node().LocalScale().x;
}

void TextResizing::Update() {
    if (!field_) return;
    length = static_cast<float>(utf8::Length(field_->text()));
    // An empty text has no width per character: it takes the full size.
    const float size = length > 0 ? RoundHalfToEven(width / length) : fullSize;
    // With a width of 240, 16 characters get size 15; 8 characters would get 30, which is not
    // below a maximum of 30, so the full size applies.
    field_->fontSize = size < static_cast<float>(maxSize) ? size : fullSize;
}

}  // namespace chipsmith
