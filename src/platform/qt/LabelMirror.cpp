/*
 * Keeps a rich-text widget in step with a Label and sends clicks on it back to the model. Sync
 * compares the label with what the last document was made from and rebuilds the HTML only on a
 * difference, shrinking the font when unwrapped text is too wide. In the other direction, the
 * event filter pairs a left press with its release and posts the result to the frame queue, while
 * the label's link hit test asks the widget directly.
 */
#include "platform/qt/LabelMirror.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace chipsmith {

LabelMirror::LabelMirror(Label& label, MirrorContext& context)
    : ElementMirror(label, context), label_(std::make_unique<RichLabel>(&context.canvas)) {
    label_->hide();
    WatchHover(*label_);
    QWidget* canvas = &context.canvas;
    // The label may outlive the widget, so the guarded pointer is tested first; -1 means no link
    // there. The canvas is the frame of reference for the point passed in.
    label.linkHitTest = [shown = QPointer<RichLabel>(label_.get()), canvas](const Label&, Vec2 screen) {
        if (!shown || !shown->isVisible()) return -1;
        return shown->LinkAt(shown->mapFrom(canvas, QPointF(screen.x, screen.y)));
    };
}

LabelMirror::~LabelMirror() {
    // The element may already be gone, which makes element() null; otherwise the label must drop
    // the function made for this widget.
    if (auto* label = static_cast<Label*>(element())) label->linkHitTest = nullptr;
}

namespace {

// The label's font size, made smaller when its widest line is wider than the label (a longer
// translation, a long name), down to a size still readable; as buttons do. Wrapped text breaks
// its lines instead.
float FittingFontSize(const std::string& text, bool richText, RichTextStyle style, int width) {
    constexpr float kSmallest = 9;
    const float wanted = style.fontSize;
    if (width <= 0 || wanted <= kSmallest || text.empty()) return wanted;
    QTextDocument measure;
    measure.setDocumentMargin(0);
    // Sizes inside the text may be fixed in pixels, so the first guess can still be too wide.
    for (int attempt = 0; attempt < 3; ++attempt) {
        measure.setHtml(RichTextToHtml(text, richText, style));
        const qreal widest = measure.idealWidth();
        if (widest <= width || style.fontSize <= kSmallest) break;
        // Scales by the measured excess and rounds down: size 20 with a widest line of 300 in a
        // width of 200 gives 13, which is then measured again.
        style.fontSize = std::max(kSmallest, static_cast<float>(std::floor(style.fontSize * width / widest)));
    }
    return style.fontSize;
}

}  // namespace

void LabelMirror::Sync() {
    const auto& l = static_cast<const Label&>(*element());
    const Qt::Alignment horizontal = l.align == TextAlign::Left    ? Qt::AlignLeft
                                     : l.align == TextAlign::Right ? Qt::AlignRight
                                                                   : Qt::AlignHCenter;
    const Qt::Alignment alignment = horizontal | (l.alignTop ? Qt::AlignTop : Qt::AlignVCenter);
    // 0 makes FittingFontSize return the wanted size at once, and keeps a resize of wrapped text
    // from forcing a rebuild.
    const int room = l.wordWrap ? 0 : label_->width();
    if (html_.isEmpty() || l.text != text_ || l.richText != richText_ || l.fontSize != style_.fontSize ||
        !(l.color == style_.color) || l.bold != style_.bold || l.characterColors != style_.characterColors ||
        room != room_) {
        text_ = l.text;
        richText_ = l.richText;
        room_ = room;
        // Holds the size the model asks for, not the fitted one; otherwise a shrunk label would
        // differ from its model on every Sync and be rebuilt each time.
        style_ = RichTextStyle{l.fontSize, l.color, l.bold, l.characterColors};
        RichTextStyle shown = style_;
        shown.fontSize = FittingFontSize(l.text, l.richText, style_, room);
        html_ = RichTextToHtml(l.text, l.richText, shown);
    }
    // Passed on every time, since alignment, backdrop and wrapping are not part of the comparison
    // above.
    label_->SetContent(html_, alignment, Backdrop::Of(l), l.wordWrap);
}

bool LabelMirror::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress) {
                pressed_ = true;
            } else if (pressed_) {
                pressed_ = false;
                // Qt sends the release to the widget that got the press, even when the pointer has
                // left it, so the handler is told whether it is still inside.
                const bool over = label_->rect().contains(mouse->position().toPoint());
                const QPointF at = label_->mapTo(&context_.canvas, mouse->position());
                const Vec2 point{static_cast<float>(at.x()), static_cast<float>(at.y())};
                Post<Label>([point, over](Label& l) { l.PointerUp(point, over); });
            }
        }
    }
    return ElementMirror::eventFilter(watched, event);
}

}  // namespace chipsmith
