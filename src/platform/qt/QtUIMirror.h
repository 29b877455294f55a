#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/qt/ElementMirror.h"
#include "platform/ui/UISystem.h"

namespace chipsmith {

// Keeps one widget per visible toolkit element, children of the canvas (or of a scroll view), at the element's screen rectangle, stacked by sorting order then registration.
// World-space elements follow their world position because Sync runs after every frame.
// Elements that stop being visible hide their widget; elements that are gone lose it.
class QtUIMirror {
public:
    QtUIMirror(UISystem& ui, MirrorContext context);
    ~QtUIMirror();
    QtUIMirror(const QtUIMirror&) = delete;
    QtUIMirror& operator=(const QtUIMirror&) = delete;

    void Sync();
    // The pointer-over-interface test: a visible widget that takes the pointer lies there.
    bool PointerOver(Vec2 canvasPoint) const;
    // A primary press: a focused field pressed outside stops editing (at the next frame's start,
    // before the press's own widget events), as the headless routing does.
    void OnPrimaryPress(QWidget* under);

    // The widget mirroring an element, or null (tests).
    QWidget* WidgetOf(const UIElement& element) const;

private:
    struct Record {
        Ref<UIElement> element;
        std::unique_ptr<ElementMirror> mirror;
        uint64_t seen = 0;
    };
    Record& RecordFor(UIElement& element);
    ElementMirror* HostOf(const UIElement& element) const;

    UISystem& ui_;
    MirrorContext context_;
    std::unordered_map<const UIElement*, Record> records_;
    std::vector<QWidget*> stacking_;
    uint64_t generation_ = 0;
};

}  // namespace chipsmith
