/*
 * Repaints the body every frame, so a changed `high` shows without notification.
 */
#include "editor/chips/Constant.h"

#include "platform/graphics/Renderer.h"

namespace chipsmith {

void Constant::Update() {
    if (meshRenderer) meshRenderer->material().color = high ? palette->onCol : palette->offCol;
}

}  // namespace chipsmith
