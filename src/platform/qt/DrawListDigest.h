#pragma once

#include <cstdint>

#include "platform/graphics/DrawList.h"

namespace chipsmith {

// A 64-bit digest of everything in a draw list that changes its picture (items, their meshes'
// and materials' contents, the view and the background). Equal digests: nothing to repaint.
uint64_t DigestOf(const DrawList& list);
uint64_t DigestOf(const Mesh& mesh);

}  // namespace chipsmith
