#pragma once

#include <QColor>
#include <QPainter>
#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>

#include "platform/math/Color.h"
#include "platform/qt/FrameQueue.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIElement.h"

namespace chipsmith {

struct InputSnapshot;

// What lies under an element's content: its background colour and, when its material carries
// the fill effect, the filled part of its width over that.
struct Backdrop {
    QColor background = Qt::transparent;
    float fillFrom = 0, fillTo = 0;  // fractions of the width
    QColor fill = Qt::transparent;

    static Backdrop Of(const UIElement& e);
    bool operator==(const Backdrop&) const = default;
    void Paint(QPainter& painter, const QRect& rect) const;
    // The same as a style-sheet background (a gradient with hard stops when there is a fill).
    QString Css() const;
};

// What a control's style sheet is made from: while they stay the same, the sheet is not made
// again (fitting its text measures it, which costs more than the rest of a frame).
struct StyleInputs {
    Backdrop backdrop;
    Color background, textColour;
    QString label;
    QFont font;
    int room = -1;
    float fontSize = 0;
    bool operator==(const StyleInputs&) const = default;
};

// What every mirror works with.
struct MirrorContext {
    FrameQueue& queue;
    QWidget& canvas;
    InputSnapshot& input;
};

// A Qt widget standing for one toolkit element. The model stays the truth: after every frame
// Sync copies the model's state to the widget, and what the user does to the widget goes back
// to the model through the frame queue, so the system's handlers run at the start of a frame.
// Entering and leaving the widget raise the element's pointer events.
class ElementMirror : public QObject {
    Q_OBJECT
public:
    ElementMirror(UIElement& element, MirrorContext& context) : context_(context), element_(&element) {}

    virtual QWidget& widget() = 0;
    // Copies the model's state (other than place and visibility) to the widget.
    virtual void Sync() = 0;
    // Where the widgets of elements below this one go (a scroll view), or null.
    virtual QWidget* ChildHost() { return nullptr; }

    UIElement* element() const { return element_.get(); }
    // Puts the widget under `parent` at `rect` (the parent's pixels) and shows it.
    void Place(QWidget& parent, const QRect& rect, bool takesPointer);

protected:
    void WatchHover(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sets a style sheet only when it changed: restyling is costly.
    void ApplyStyle(QWidget& w, const QString& css);

    // Runs `action` on the element at the start of the next frame, if it still exists then.
    template <typename T, typename F>
    void Post(F action);

    MirrorContext& context_;

private:
    Ref<UIElement> element_;
    QString style_;
};

QString ToQt(const std::string& s);
QColor ToQColor(const Color& c);
// "rgba(r, g, b, a)" for style sheets.
QString Css(const Color& c);
// Caret positions: code points (the model) and UTF-16 units (Qt).
int Utf16Index(const QString& text, int codePoints);
int CodePointIndex(const QString& text, int utf16);

template <typename T, typename F>
void ElementMirror::Post(F action) {
    context_.queue.Post([ref = element_, action] {
        if (UIElement* e = ref.get()) action(static_cast<T&>(*e));
    });
}

}  // namespace chipsmith
