#include "editor/controls/FillAnimation.h"

#include "platform/scene/Engine.h"
#include "platform/services/Log.h"

namespace chipsmith {

void FillAnimation::Awake() {
    if (mat) mat->SetFloat("_Fill", kStart);
}

void FillAnimation::FillOn() { Begin(1); }

void FillAnimation::FillOff() { Begin(0); }

void FillAnimation::Begin(int on) {
    LOG_FAIL_IF(!mat, "FillAnimation: no material to fill");
    mat->SetFloat("_Fill", kStart);
    mat->SetInt("_On", on);
    Routines& routines = engine().routines;
    // A second climb alongside the first would run the fill at twice its speed.
    routines.Stop(fill_);
    fill_ = {};
    LOG_FAIL_IF(mat->GetFloat("_Speed") <= 0, "FillAnimation: \"_Speed\" must be above 0, or the fill never ends");
    fill_ = routines.Start(this, Fill());
}

Routine FillAnimation::Fill() {
    const std::shared_ptr<Material> m = mat;  // the one being filled, even if `mat` is swapped
    do {
        m->SetFloat("_Fill", m->GetFloat("_Fill") + m->GetFloat("_Speed") / 100);
        co_await WaitForSeconds{kStepSeconds};
    } while (m->GetFloat("_Fill") < kEnd && m->GetFloat("_Speed") > 0);
}

}  // namespace chipsmith
