#include "persistence/SavedChip.h"

#include <algorithm>
#include <cmath>

namespace chipsmith {

// Truncating in double rather than through a 32-bit integer gives the same result for every
// coordinate a workspace can hold, and no overflow for one it cannot.
double SavedComponentChip::TruncatedCoordinate(float worldCoordinate) {
    return std::trunc(static_cast<double>(worldCoordinate) * 10000) / 10000;
}

std::vector<std::string> SavedChip::DistinctChipNames(const std::vector<SavedComponentChip>& components) {
    std::vector<std::string> names;
    for (const SavedComponentChip& c : components)
        if (std::find(names.begin(), names.end(), c.chipName) == names.end()) names.push_back(c.chipName);
    return names;
}

}  // namespace chipsmith
