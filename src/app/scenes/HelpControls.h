#pragma once

namespace chipsmith {

class HelpOverlay;
class Node;

// The help overlay of the workspace under `uiManager`, hidden: a table of the keys and gestures
// with a close button, the "?" button that shows it, and F1 that shows and hides it.
HelpOverlay* BuildHelpControls(Node& uiManager);

}  // namespace chipsmith
