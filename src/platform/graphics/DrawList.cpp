/*
 * Orders a frame's items with a stable sort, so full ties keep their submission order.
 */
#include "platform/graphics/DrawList.h"

#include <algorithm>

namespace chipsmith {

void DrawList::SortForPainting() {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& l, const DrawItem& r) {
        if (l.z != r.z) return l.z > r.z;
        return l.sortingOrder < r.sortingOrder;
    });
}

}  // namespace chipsmith
