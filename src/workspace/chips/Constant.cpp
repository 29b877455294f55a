/*
 * Sends 1 or 0 to output 0 on every Update, depending on `high`, and colours the body to match.
 */
#include "workspace/chips/Constant.h"

#include "platform/graphics/Renderer.h"
#include "platform/services/Log.h"
#include "workspace/chips/Pin.h"

namespace chipsmith {

void Constant::SendSignal() {
    LOG_FAIL_IF(outputPins.empty(), "Constant has no output pin");
    outputPins[0]->ReceiveSignal(high ? 1 : 0);
}

void Constant::Update() {
    SendSignal();
    if (meshRenderer) meshRenderer->material().color = high ? palette->onCol : palette->offCol;
}

// Without the remapped renderer a copy would recolour the original's body.
void Constant::RemapReferences(const CloneMap& map) {
    Chip::RemapReferences(map);
    meshRenderer = map.Map(meshRenderer);
}

}  // namespace chipsmith
