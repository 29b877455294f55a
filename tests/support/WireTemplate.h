#pragma once

namespace chipsmith {

class Node;
class Wire;

// A wire template named "Wire" under `parent`, on physics layer `layer`: a line renderer, an
// edge collider with no points yet and a plain white material.
Wire* MakeWireTemplate(Node& parent, int layer);

}  // namespace chipsmith
