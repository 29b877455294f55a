#pragma once

namespace chipsmith {

class Node;
class Wire;

namespace circuit {

// A wire template named "Wire" under `parent`, on physics layer `layer`: a line renderer, an
// edge collider with no points yet and a plain white material. Qualified: `circuit::Wire` is
// the call that connects two pins.
chipsmith::Wire* MakeWireTemplate(Node& parent, int layer);

}  // namespace circuit
}  // namespace chipsmith
