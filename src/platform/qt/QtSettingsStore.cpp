#include "platform/qt/QtSettingsStore.h"

#include <cmath>

#include <QCoreApplication>

#include "platform/services/Log.h"

namespace chipsmith {

namespace {
QString ToQt(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The application's organisation and name, as set before the platform is made ("Chipsmith" for
// both in the app; tests give theirs a name of its own).
QtSettingsStore::QtSettingsStore() : settings_(QCoreApplication::organizationName(), QCoreApplication::applicationName()) {}

bool QtSettingsStore::HasKey(const std::string& key) const { return settings_.contains(ToQt(key)); }

std::string QtSettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    const QVariant v = settings_.value(ToQt(key));
    return v.isValid() ? v.toString().toStdString() : fallback;
}

void QtSettingsStore::SetString(const std::string& key, const std::string& value) {
    settings_.setValue(ToQt(key), ToQt(value));
}

float QtSettingsStore::GetFloat(const std::string& key, float fallback) const {
    const QVariant v = settings_.value(ToQt(key));
    if (!v.isValid()) return fallback;
    bool ok = false;
    const float f = v.toFloat(&ok);
    // A settings file edited by hand may hold anything; the sliders take only finite numbers.
    return ok && std::isfinite(f) ? f : fallback;
}

// Written with every digit a float needs, so it reads back exactly.
void QtSettingsStore::SetFloat(const std::string& key, float value) {
    settings_.setValue(ToQt(key), QString::number(value, 'g', 9));
}

void QtSettingsStore::DeleteKey(const std::string& key) { settings_.remove(ToQt(key)); }

void QtSettingsStore::Save() {
    settings_.sync();
    if (settings_.status() != QSettings::NoError)
        Log::Error("Could not save the settings to " + settings_.fileName().toStdString());
}

}  // namespace chipsmith
