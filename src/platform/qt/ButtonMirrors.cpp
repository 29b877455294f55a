#include "platform/qt/ButtonMirrors.h"

#include <QFontMetricsF>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

namespace chipsmith {

namespace {
Color Shade(Color c, float by) {
    // Toward white for a positive amount, toward black for a negative one; clear stays faint.
    if (c.a <= 0) return {1, 1, 1, by > 0 ? by : -by};
    auto mix = [by](float v) { return by > 0 ? v + (1 - v) * by : v * (1 + by); };
    return {mix(c.r), mix(c.g), mix(c.b), c.a};
}

// The text's size in pixels, made smaller when the text is wider than the `room` the control
// has for it (a longer translation, a long name), down to a size still readable.
int FittingPixelSize(const QWidget& control, int room, const QString& text, float fontSize) {
    constexpr int kSmallest = 9;
    const int wanted = std::max(1, static_cast<int>(fontSize + 0.5f));
    if (text.isEmpty() || room <= 0 || wanted <= kSmallest) return wanted;
    const auto widest = [&control, lines = text.split(QLatin1Char('\n'))](int pixelSize) {
        QFont font = control.font();
        font.setPixelSize(pixelSize);
        const QFontMetricsF metrics(font);
        qreal w = 0;
        for (const QString& line : lines) w = std::max(w, metrics.horizontalAdvance(line));
        return w;
    };
    const qreal whole = widest(wanted);
    if (whole <= room) return wanted;
    // Widths do not scale exactly with the size (hinting): step down from the estimate to fit.
    int size = std::max(kSmallest, static_cast<int>(wanted * room / whole));
    while (size > kSmallest && widest(size) > room) --size;
    return size;
}

constexpr int kButtonMargin = 8;  // pixels kept clear on both sides together

}  // namespace

ButtonMirror::ButtonMirror(Button& button, MirrorContext& context)
    : ElementMirror(button, context), button_(std::make_unique<QPushButton>(&context.canvas)) {
    // Clicking must not take the keyboard focus from whatever holds it.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->hide();
    WatchHover(*button_);
    // Press and click are separate: a press reports pointer down at once, while Qt emits clicked
    // only when the button is released over the widget.
    QObject::connect(button_.get(), &QPushButton::pressed, this,
                     [this] { Post<Button>([](Button& b) { b.onPointerDown.Invoke(); }); });
    QObject::connect(button_.get(), &QPushButton::clicked, this, [this] { Post<Button>([](Button& b) { b.Click(); }); });
}

void ButtonMirror::Sync() {
    const auto& b = static_cast<const Button&>(*element());
    const QString text = ToQt(b.text);
    if (button_->text() != text) button_->setText(text);
    if (button_->isEnabled() != b.interactable) button_->setEnabled(b.interactable);
    const Backdrop backdrop = Backdrop::Of(b);
    StyleInputs inputs{backdrop, b.backgroundColor, b.textColor, text, button_->font(), button_->width() - kButtonMargin, b.fontSize};
    if (inputs == styled_) return;
    styled_ = std::move(inputs);
    Color faded = b.textColor;
    faded.a *= 0.5f;
    // A fill effect shows through hovering and pressing; a plain background is shaded by them.
    const bool filled = backdrop.fillTo > backdrop.fillFrom;
    const QString hover = filled ? backdrop.Css() : Css(Shade(b.backgroundColor, 0.12f));
    const QString pressed = filled ? backdrop.Css() : Css(Shade(b.backgroundColor, -0.2f));
    ApplyStyle(*button_, QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 3px;"
                                        " font-size: %3px; padding: 0; }"
                                        " QPushButton:hover { background-color: %4; }"
                                        " QPushButton:pressed { background-color: %5; }"
                                        " QPushButton:disabled { color: %6; }")
                             .arg(backdrop.Css(), Css(b.textColor))
                             .arg(FittingPixelSize(*button_, styled_.room, text, b.fontSize))
                             .arg(hover, pressed, Css(faded)));
}

ToggleMirror::ToggleMirror(Toggle& toggle, MirrorContext& context)
    : ElementMirror(toggle, context), box_(std::make_unique<QCheckBox>(&context.canvas)) {
    box_->setFocusPolicy(Qt::NoFocus);
    box_->hide();
    WatchHover(*box_);
    // Fires for changes made by the user; Sync blocks the signal for its own, so a model change is
    // not sent back to the model.
    QObject::connect(box_.get(), &QCheckBox::toggled, this,
                     [this](bool on) { Post<Toggle>([on](Toggle& t) { t.SetIsOn(on); }); });
}

void ToggleMirror::Sync() {
    const auto& t = static_cast<const Toggle&>(*element());
    const QString text = ToQt(t.text);
    if (box_->text() != text) box_->setText(text);
    if (box_->isEnabled() != t.interactable) box_->setEnabled(t.interactable);
    if (box_->isChecked() != t.isOn()) {
        const QSignalBlocker quiet(box_.get());  // the model changed itself; it has notified already
        box_->setChecked(t.isOn());
    }
    // The text has what the box and its gap leave.
    const QStyle& style = *box_->style();
    const int room = box_->width() - style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box_.get()) -
                     style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box_.get());
    const Backdrop backdrop = Backdrop::Of(t);
    StyleInputs inputs{backdrop, t.backgroundColor, t.textColor, text, box_->font(), room, t.fontSize};
    if (inputs == styled_) return;
    styled_ = std::move(inputs);
    ApplyStyle(*box_, QStringLiteral("QCheckBox { background-color: %1; color: %2; font-size: %3px; }")
                          .arg(backdrop.Css(), Css(t.textColor))
                          .arg(FittingPixelSize(*box_, room, text, t.fontSize)));
}

}  // namespace chipsmith
