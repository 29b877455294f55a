#include "editor/tools/InteractionHandler.h"

namespace chipsmith {

void InteractionHandler::RequestFocus() {
    if (hasFocus) return;
    bool refused = false;
    if (allHandlers) {
        for (InteractionHandler* holder : *allHandlers) {
            if (!holder || !holder->hasFocus) continue;
            if (holder->CanReleaseFocus()) {
                holder->hasFocus = false;
                holder->FocusLost();
                hasFocus = true;
                return;
            }
            refused = true;
        }
    }
    if (!refused) hasFocus = true;
}

}  // namespace chipsmith
