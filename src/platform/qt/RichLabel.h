#pragma once

#include <QTextDocument>
#include <QWidget>

#include "platform/qt/ElementMirror.h"

namespace chipsmith {

// Shows a rich-text document, one line per line feed, aligned across the widget and centred
// from top to bottom, and tells which link lies under a point.
class RichLabel final : public QWidget {
    Q_OBJECT
public:
    explicit RichLabel(QWidget* parent);

    // `wrap`: lines break between words at the widget's width.
    void SetContent(const QString& html, Qt::Alignment alignment, const Backdrop& backdrop, bool wrap);
    // The index of the link under a point of this widget, or -1.
    int LinkAt(QPointF point) const;
    // The width of the widest line as it is laid out now.
    qreal ContentWidth() const { return document_.idealWidth(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Taken, so that the release comes back here and can complete a click.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    qreal Top() const;

    QTextDocument document_;
    QString html_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    bool wrap_ = false;
    Backdrop backdrop_;
};

}  // namespace chipsmith
