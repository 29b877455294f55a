#pragma once

namespace chipsmith {

class Node;

// The main menu's About and Credits screens: About tells what the editor is and links to what
// it is built with (the links open in the browser); Credits names the libraries and fonts. Each
// opens from its button, placed at the bottom of `buttonColumn`, and closes with its Close
// button or Escape. The translation must be loaded: the credits' headers are translated as
// they are built.
void BuildAboutAndCredits(Node& menuNode, Node& buttonColumn);

}  // namespace chipsmith
