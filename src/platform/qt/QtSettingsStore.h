#pragma once

#include <QSettings>

#include "platform/services/Settings.h"

namespace chipsmith {

// Settings in the platform's store under the application's organisation and name, as they are
// when the store is made (main sets "Chipsmith" for both). Values are kept as text,
// so a float reads back as its decimal string and a string that is a number reads as a float.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& fallback = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    float GetFloat(const std::string& key, float fallback = 0) const override;
    void SetFloat(const std::string& key, float value) override;
    void DeleteKey(const std::string& key) override;
    void Save() override;

private:
    QSettings settings_;
};

}  // namespace chipsmith
