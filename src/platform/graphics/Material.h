#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/math/Color.h"

namespace chipsmith {

// A single-colour, unlit material with named parameters a painter may read
// (the fill effect reads "_Fill" and "_On"; its routine reads "_Speed").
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

    static std::shared_ptr<Material> Make(Color c) {
        auto m = std::make_shared<Material>();
        m->color = c;
        return m;
    }
};

}  // namespace chipsmith
