#include "platform/qt/LabelMirror.h"

#include <QPointer>


namespace chipsmith {

LabelMirror::LabelMirror(Label& label, MirrorContext& context)
    : ElementMirror(label, context), label_(std::make_unique<RichLabel>(&context.canvas)) {
    label_->hide();
    WatchHover(*label_);
    QWidget* canvas = &context.canvas;
    label.linkHitTest = [shown = QPointer<RichLabel>(label_.get()), canvas](const Label&, Vec2 screen) {
        if (!shown || !shown->isVisible()) return -1;
        return shown->LinkAt(shown->mapFrom(canvas, QPointF(screen.x, screen.y)));
    };
}

LabelMirror::~LabelMirror() {
    if (auto* label = static_cast<Label*>(element())) label->linkHitTest = nullptr;
}

void LabelMirror::Sync() {
    const auto& l = static_cast<const Label&>(*element());
    const Qt::Alignment alignment = l.align == TextAlign::Left    ? Qt::AlignLeft
                                    : l.align == TextAlign::Right ? Qt::AlignRight
                                                                  : Qt::AlignHCenter;
    const RichTextStyle style{l.fontSize, l.color, l.bold};
    if (html_.isEmpty() || l.text != text_ || l.richText != richText_ || style.fontSize != style_.fontSize ||
        !(style.color == style_.color) || style.bold != style_.bold) {
        text_ = l.text;
        richText_ = l.richText;
        style_ = style;
        html_ = RichTextToHtml(l.text, l.richText, style);
    }
    label_->SetContent(html_, alignment, ToQColor(l.backgroundColor));
}

}  // namespace chipsmith
