/*
 * Flips the console node on a key press and counts as a log listener itself, so lines are
 * collected while the console is hidden.
 */
#include "editor/controls/DebugConsoleToggle.h"

#include "editor/controls/DebugConsole.h"
#include "platform/scene/Node.h"

namespace chipsmith {

void DebugConsoleToggle::Update() {
    if (Node* n = console.get(); n && input().GetKeyDown(toggleKey)) n->SetActive(!n->ActiveSelf());
}

void DebugConsoleToggle::OnEnable() { DebugConsole::Listen(); }

void DebugConsoleToggle::OnDisable() { DebugConsole::StopListening(); }

}  // namespace chipsmith
