/*
 * Passes focus between the handlers in allHandlers, using each one's hasFocus flag and its
 * CanReleaseFocus answer.
 */
#include "editor/tools/InteractionHandler.h"

namespace chipsmith {

bool InteractionHandler::AnotherKeepsFocus() const {
    if (!allHandlers) return false;
    for (InteractionHandler* holder : *allHandlers)
        if (holder && holder != this && holder->hasFocus && !holder->CanReleaseFocus()) return true;
    return false;
}

void InteractionHandler::RequestFocus() {
    if (hasFocus) return;
    bool refused = false;
    if (allHandlers) {
        for (InteractionHandler* holder : *allHandlers) {
            if (!holder || !holder->hasFocus) continue;
            if (holder->CanReleaseFocus()) {
                // The flag is cleared first, so FocusLost runs with the old holder already without
                // focus.
                holder->hasFocus = false;
                holder->FocusLost();
                hasFocus = true;
                return;
            }
            refused = true;
        }
    }
    // Reached with no list or no holder too, when focus is simply taken.
    if (!refused) hasFocus = true;
}

}  // namespace chipsmith
