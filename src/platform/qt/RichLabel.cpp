/*
 * Lays out HTML in a QTextDocument and paints it over a backdrop. SetContent skips unchanged input
 * and otherwise sets the document to the widget's width, as resizeEvent does. Painting and link
 * hits share Top(), so a link is found where it is drawn.
 */
#include "platform/qt/RichLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTextOption>

namespace chipsmith {

RichLabel::RichLabel(QWidget* parent) : QWidget(parent) {
    document_.setDocumentMargin(0);
    // Matches the defaults of alignment_ and wrap_, since SetContent touches the option only when
    // one of them changes.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setAlignment(alignment_ & Qt::AlignHorizontal_Mask);
    document_.setDefaultTextOption(option);
}

void RichLabel::SetContent(const QString& html, Qt::Alignment alignment, const Backdrop& backdrop, bool wrap) {
    if (html == html_ && alignment == alignment_ && backdrop == backdrop_ && wrap == wrap_) return;
    if (alignment != alignment_ || wrap != wrap_) {
        alignment_ = alignment;
        wrap_ = wrap;
        QTextOption option = document_.defaultTextOption();
        option.setAlignment(alignment & Qt::AlignHorizontal_Mask);  // the height is placed by Top()
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        document_.setDefaultTextOption(option);
        document_.setHtml(html);  // the option applies to what is set after it
    }
    backdrop_ = backdrop;
    if (html != html_) {
        html_ = html;
        document_.setHtml(html);
    }
    document_.setTextWidth(width());
    update();
}

void RichLabel::resizeEvent(QResizeEvent*) { document_.setTextWidth(width()); }

void RichLabel::mousePressEvent(QMouseEvent* event) { event->accept(); }
void RichLabel::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

// In a widget 60 high, a centred document 20 high starts at 20; one 80 high starts at -10 and
// loses as much at the bottom.
qreal RichLabel::Top() const {
    return alignment_.testFlag(Qt::AlignTop) ? 0 : (height() - document_.size().height()) / 2;
}

void RichLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    backdrop_.Paint(painter, rect());
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(0, Top());
    document_.drawContents(&painter);
}

int RichLabel::LinkAt(QPointF point) const {
    const QString anchor = document_.documentLayout()->anchorAt(point - QPointF(0, Top()));
    // Where there is no link the anchor is empty, which does not parse as a number and gives -1.
    bool ok = false;
    const int index = anchor.toInt(&ok);
    return ok ? index : -1;
}

}  // namespace chipsmith
