/*
 * Looks up settings by key and kind without converting between kinds: a stored 1.5 read as a
 * string gives the fallback.
 */
#include "platform/headless/HeadlessSettingsStore.h"

namespace chipsmith {

std::string HeadlessSettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if yields null for the other kind, where std::get would throw.
    const auto* s = std::get_if<std::string>(&it->second);
    return s ? *s : fallback;
}

float HeadlessSettingsStore::GetFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* f = std::get_if<float>(&it->second);
    return f ? *f : fallback;
}

}  // namespace chipsmith
