/*
 * Interface for reading and writing string and float settings by key, where each read carries the
 * value its caller wants as a fallback and saving is a separate call from setting.
 */
#pragma once

#include <string>

namespace chipsmith {

// A persistent key-value store of strings and floats.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void Save() = 0;
};

}  // namespace chipsmith
