#include "platform/scene/CloneMap.h"

namespace chipsmith {

namespace {
uint32_t nextSession = 0;
}

// Sessions are never reused, so links left in originals by earlier copies never match.
CloneMap::CloneMap() : session_(++nextSession) {}

}  // namespace chipsmith
