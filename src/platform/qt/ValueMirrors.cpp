/*
 * Connects sliders and dropdowns to their widgets in both directions. A user's change is posted to
 * the model, and Sync writes the model's state back with the widget's signals blocked, so that an
 * update is not mistaken for input.
 */
#include "platform/qt/ValueMirrors.h"

#include <QSignalBlocker>
#include <cmath>

namespace chipsmith {

namespace {
// Whole numbers of a range no longer than this are the slider's own steps.
constexpr float kMaxWholeSteps = 10000;

// The absolute value lets a reversed range count too. A longer range falls back to fractions in
// kSteps steps.
bool StepsAreWholeNumbers(const Slider& s) {
    return s.wholeNumbers && std::abs(s.maxValue - s.minValue) <= kMaxWholeSteps;
}
}  // namespace

SliderMirror::SliderMirror(Slider& slider, MirrorContext& context)
    : ElementMirror(slider, context), slider_(std::make_unique<QSlider>(Qt::Horizontal, &context.canvas)) {
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->hide();
    WatchHover(*slider_);
    QObject::connect(slider_.get(), &QSlider::valueChanged, this, [this](int step) {
        Post<Slider>([step](Slider& s) {
            // Otherwise the step is a fraction of the range: step 250 in 0 to 5 gives 1.25, and in
            // 10 to 0 it gives 7.5.
            if (StepsAreWholeNumbers(s))
                s.SetValue(static_cast<float>(step));
            else
                s.SetValue(s.minValue + (s.maxValue - s.minValue) * static_cast<float>(step) / kSteps);
        });
    });
}

void SliderMirror::Sync() {
    const auto& s = static_cast<const Slider&>(*element());
    // Even setting the range can move the value and emit a change, which would be posted back to
    // the model.
    const QSignalBlocker quiet(slider_.get());
    int lo = 0, hi = kSteps, step = 0;
    if (StepsAreWholeNumbers(s)) {
        // The widget needs its lower end first, so a range of 10 to 0 is shown as 0 to 10.
        lo = static_cast<int>(std::lround(std::min(s.minValue, s.maxValue)));
        hi = static_cast<int>(std::lround(std::max(s.minValue, s.maxValue)));
        step = static_cast<int>(std::lround(s.value()));
    } else {
        step = static_cast<int>(std::lround(s.NormalizedValue() * kSteps));
    }
    // The range goes first, because the slider clamps a new value to the range it has.
    if (slider_->minimum() != lo || slider_->maximum() != hi) slider_->setRange(lo, hi);
    if (slider_->value() != step) slider_->setValue(step);
    if (slider_->isEnabled() != s.interactable) slider_->setEnabled(s.interactable);
    ApplyStyle(*slider_, QStringLiteral("QSlider { background-color: %1; }").arg(Backdrop::Of(s).Css()));
}

DropdownMirror::DropdownMirror(Dropdown& dropdown, MirrorContext& context)
    : ElementMirror(dropdown, context), combo_(std::make_unique<QComboBox>(&context.canvas)) {
    combo_->setFocusPolicy(Qt::NoFocus);
    combo_->hide();
    WatchHover(*combo_);
    // This signal comes only from a user's choice, not from setting the index in code.
    QObject::connect(combo_.get(), &QComboBox::activated, this,
                     [this](int index) { Post<Dropdown>([index](Dropdown& d) { d.SetValue(index); }); });
}

void DropdownMirror::Sync() {
    const auto& d = static_cast<const Dropdown&>(*element());
    const QSignalBlocker quiet(combo_.get());
    // Refilling loses the current entry, so it is done only when the options differ, and the index
    // is restored below.
    if (shownOptions_ != d.options) {
        shownOptions_ = d.options;
        combo_->clear();
        for (const std::string& option : d.options) combo_->addItem(ToQt(option));
    }
    // An index past the last entry is not applied.
    if (combo_->currentIndex() != d.value() && d.value() < combo_->count()) combo_->setCurrentIndex(d.value());
    if (combo_->isEnabled() != d.interactable) combo_->setEnabled(d.interactable);
    ApplyStyle(*combo_, QStringLiteral("QComboBox { font-size: %1px; }").arg(std::max(1, static_cast<int>(d.fontSize + 0.5f))));
}

}  // namespace chipsmith
