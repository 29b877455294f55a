/*
 * Sets the element's width anew on each update, so a resized window needs no event; the height is
 * left alone.
 */
#include "app/scenes/FitScreenWidth.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/Screen.h"
#include "platform/ui/UIElement.h"

namespace chipsmith {

void FitScreenWidth::Update() {
    auto* element = node().GetComponent<UIElement>();
    if (!element) return;
    const float width = static_cast<float>(engine().screen().Width()) - margin;
    // A screen narrower than the margin gives 0, not a negative width.
    element->size.x = std::max(0.f, width);
}

}  // namespace chipsmith
