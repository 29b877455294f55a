#include "platform/graphics/DrawList.h"

#include <algorithm>

namespace chipsmith {

void DrawList::SortForPainting() {
    sortKeys_.clear();
    for (uint32_t i = 0; i < items.size(); ++i) sortKeys_.push_back({items[i].z, items[i].sortingOrder, i});
    const auto before = [](const SortKey& l, const SortKey& r) {
        if (l.z != r.z) return l.z > r.z;
        if (l.sortingOrder != r.sortingOrder) return l.sortingOrder < r.sortingOrder;
        return l.index < r.index;
    };
    if (std::is_sorted(sortKeys_.begin(), sortKeys_.end(), before)) return;
    std::sort(sortKeys_.begin(), sortKeys_.end(), before);
    sorted_.clear();
    for (const SortKey& key : sortKeys_) sorted_.push_back(std::move(items[key.index]));
    items.swap(sorted_);
}

}  // namespace chipsmith
