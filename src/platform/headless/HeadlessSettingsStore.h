#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/services/Settings.h"

namespace chipsmith {

// Settings kept in memory for the life of the object. A key holds one value: setting a string
// replaces a float of the same key and the other way round; reading it as the other kind gives
// the fallback.
class HeadlessSettingsStore final : public SettingsStore {
public:
    bool HasKey(const std::string& key) const override { return values_.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    float GetFloat(const std::string& key, float fallback = 0) const override;
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void Save() override { ++saveCount_; }

    int SaveCount() const { return saveCount_; }
    void Clear() { values_.clear(); }

private:
    std::map<std::string, std::variant<std::string, float>> values_;
    int saveCount_ = 0;
};

}  // namespace chipsmith
