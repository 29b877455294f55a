#include "editor/controls/ThemeColor.h"

#include <algorithm>

#include "platform/graphics/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/Log.h"
#include "platform/services/Settings.h"
#include "platform/ui/Controls.h"

namespace chipsmith {

namespace {

// The theme's shade of `c` for one material: every channel moved by `shift`, alpha 0 (these
// materials are painted opaque, so their alpha carries nothing). Says whether it changed.
bool Shade(Material* m, Color c, float shift) {
    if (!m) return false;
    auto channel = [shift](float v) { return std::clamp(v + shift, 0.f, 1.f); };
    const Color shade(channel(c.r), channel(c.g), channel(c.b), 0);
    if (m->color == shade && m->opaque) return false;
    m->color = shade;
    m->opaque = true;
    return true;
}

}  // namespace

void ThemeColor::Start() {
    Scene& scene = engine().scene;
    // A scene that only shows the theme (the main menu) leaves a theme still running from the
    // workspace alone: it has the colour as the user left it, saved or not.
    const bool showsOnly = !rSlider && !gSlider && !bSlider;
    if (showsOnly) {
        for (ThemeColor* other : scene.FindObjectsOfType<ThemeColor>(true)) {
            if (other == this) continue;
            yielded_ = true;
            Destroy(&node());
            return;
        }
    }
    // A kept theme from an earlier visit would keep painting its own colour over ours.
    for (ThemeColor* other : scene.FindObjectsOfType<ThemeColor>(true)) {
        if (other == this) continue;
        Node& holder = other->node();
        if (holder.Components().size() == 1 && holder.ChildCount() == 0)
            Destroy(&holder);  // its own kept root: nothing else lives there
        else
            Destroy(other);
    }
    scene.DontDestroyOnLoad(&node());

    // Nothing stored yet (a first start): begin from the scene's starting colour. Read as 0, the
    // three missing keys would make the editor black, the work area lost in its background.
    const SettingsStore& settings = engine().settings();
    const bool stored = settings.HasKey("r") || settings.HasKey("g") || settings.HasKey("b");
    if (rSlider) rSlider->SetValue(stored ? settings.GetFloat("r", 0) : color.r);
    if (gSlider) gSlider->SetValue(stored ? settings.GetFloat("g", 0) : color.g);
    if (bSlider) bSlider->SetValue(stored ? settings.GetFloat("b", 0) : color.b);
    if (showsOnly && stored)
        color = Color(settings.GetFloat("r", 0), settings.GetFloat("g", 0), settings.GetFloat("b", 0), color.a);
}

void ThemeColor::Update() {
    if (yielded_) return;
    if (!camera_) camera_ = engine().graphics.MainCamera();
    if (camera_) camera_->backgroundColor = color;

    bool changed = Shade(chipEditBackground.get(), color, -0.009434f);
    changed |= Shade(chipEditBounds.get(), color, 0.0660377f);
    changed |= Shade(chipPackage.get(), color, -0.018868f);
    changed |= Shade(ioBar.get(), color, 0.0155472f);
    // Shared by every chip body and bar: their renderers are not told one by one.
    if (changed) engine().graphics.MaterialsChanged();

    // Read after applying, so what shows is the previous frame's choice.
    if (rSlider && gSlider && bSlider) {
        color.r = rSlider->value();
        color.g = gSlider->value();
        color.b = bSlider->value();
    }
}

void ThemeColor::SaveColor() {
    LOG_FAIL_IF(!rSlider || !gSlider || !bSlider, "ThemeColor: cannot save the colour without its three sliders");
    SettingsStore& settings = engine().settings();
    settings.SetFloat("r", rSlider->value());
    settings.SetFloat("g", gSlider->value());
    settings.SetFloat("b", bSlider->value());
    settings.Save();
}

void ThemeColor::Reset() {
    LOG_FAIL_IF(!rSlider || !gSlider || !bSlider, "ThemeColor: cannot reset the colour without its three sliders");
    rSlider->SetValue(kResetValue);
    gSlider->SetValue(kResetValue);
    bSlider->SetValue(kResetValue);
    SaveColor();
}

void ThemeColor::OnCopied() {
    camera_ = nullptr;
}

}  // namespace chipsmith
