/*
 * Looks the store up through the current engine on each call.
 */
#include "platform/services/Settings.h"

#include "platform/scene/Engine.h"

namespace chipsmith {

SettingsStore& Settings::Store() { return Engine::Current().settings(); }

}  // namespace chipsmith
