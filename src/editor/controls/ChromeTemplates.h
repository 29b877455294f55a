#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/menus/AboutEditor.h"
#include "editor/menus/CreditManager.h"
#include "platform/graphics/Material.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace chipsmith::ChromeTemplates {

// The values the scene builders give the view, theme and small interface components.

// The theme colour before the first slider values arrive; the same grey as ThemeColor::Reset.
constexpr Color kStartingThemeColor{0.1792453f, 0.1792453f, 0.1792453f, 1};

// The fill effect of a button: a translucent green that sweeps across in 40 steps.
std::shared_ptr<Material> MakeFillMaterial();

// Largest size of a name field's font (TextResizing).
constexpr int kNameFieldMaxFontSize = 30;

std::vector<Credits> ChipsmithCredits();

// The about text as written, with named colours and sizes for AboutEditor.
std::string AboutSource();
std::vector<CustomCols> AboutColours();
std::vector<CustomSizes> AboutSizes();

}  // namespace chipsmith::ChromeTemplates
