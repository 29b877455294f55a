#pragma once

#include "editor/workspace/Workbench.h"
#include "platform/scene/Scene.h"

namespace chipsmith {

// The workbench of the workspace scene loaded in `scene`; null while another scene is loaded.
inline Workbench* WorkbenchIn(const Scene& scene) { return scene.FindObjectOfType<Workbench>(true); }

}  // namespace chipsmith
