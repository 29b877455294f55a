#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace chipsmith {

// A single-colour, unlit material with named parameters a painter may read.
//
// The fill effect: on a UI element whose `material` has an int "_On", the painter fills part of
// the element's rectangle with the material's colour (alpha as given), over the background and
// under the text. With t = clamp(("_Fill" + 5) / 10, 0, 1):
//   "_On" 1: the left part, t of the width (the fill sweeps in from the left and stays full);
//   "_On" 0: the right part, from t of the width to the right edge (it sweeps out to the right).
// No "_On" yet: nothing. "_Speed" is read by the routine that moves "_Fill", not by the painter.
// Fill() gives that part.
struct FillSpan {
    float from = 0, to = 0;  // fractions of the width, left to right
    bool Empty() const { return to <= from; }
};

struct Material {
    Color color = Color::White();
    // Painted at full alpha whatever the colour's alpha (the theme writes alpha 0 into the
    // colours of the work area, the chip bodies and the bars).
    bool opaque = false;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, int, std::less<>> ints;

    float GetFloat(const std::string& name, float fallback = 0) const {
        auto it = floats.find(name);
        return it == floats.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& name, float v) { floats[name] = v; }
    int GetInt(const std::string& name, int fallback = 0) const {
        auto it = ints.find(name);
        return it == ints.end() ? fallback : it->second;
    }
    void SetInt(const std::string& name, int v) { ints[name] = v; }

    FillSpan Fill() const {
        if (!ints.contains("_On")) return {};
        float t = (GetFloat("_Fill") + 5) / 10;
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        return GetInt("_On") == 1 ? FillSpan{0, t} : FillSpan{t, 1};
    }

    bool operator==(const Material&) const = default;

    static std::shared_ptr<Material> Make(Color c) {
        auto m = std::make_shared<Material>();
        m->color = c;
        return m;
    }
};

}  // namespace chipsmith
