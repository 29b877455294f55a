/*
 * Gives visible elements a widget each and keeps the two in step. Sync marks the records of
 * visible elements with a new generation, places and updates their mirrors, hides or drops the
 * records left unmarked, then restores the stacking. Records are keyed by element address, which a
 * later element can reuse, so RecordFor and WidgetOf compare it with the stored Ref. Pointer
 * questions from the UI system arrive through a hook and are answered from the widgets themselves.
 */
#include "platform/qt/QtUIMirror.h"

#include <algorithm>
#include <cmath>

#include "platform/qt/ButtonMirrors.h"
#include "platform/qt/ContainerMirrors.h"
#include "platform/qt/LabelMirror.h"
#include "platform/qt/SketchMirror.h"
#include "platform/qt/TextAreaMirror.h"
#include "platform/qt/TextFieldMirror.h"
#include "platform/qt/ValueMirrors.h"

namespace chipsmith {

namespace {

// The first match wins, so a class derived from another one listed here must be tested before its
// base. An element that matches none is mirrored as a panel.
std::unique_ptr<ElementMirror> MakeMirror(UIElement& e, MirrorContext& context) {
    if (auto* b = dynamic_cast<Button*>(&e)) return std::make_unique<ButtonMirror>(*b, context);
    if (auto* t = dynamic_cast<Toggle*>(&e)) return std::make_unique<ToggleMirror>(*t, context);
    if (auto* s = dynamic_cast<Slider*>(&e)) return std::make_unique<SliderMirror>(*s, context);
    if (auto* d = dynamic_cast<Dropdown*>(&e)) return std::make_unique<DropdownMirror>(*d, context);
    if (auto* f = dynamic_cast<TextField*>(&e)) return std::make_unique<TextFieldMirror>(*f, context);
    if (auto* a = dynamic_cast<TextArea*>(&e)) return std::make_unique<TextAreaMirror>(*a, context);
    if (auto* k = dynamic_cast<Sketch*>(&e)) return std::make_unique<SketchMirror>(*k, context);
    if (auto* l = dynamic_cast<Label*>(&e)) return std::make_unique<LabelMirror>(*l, context);
    if (auto* v = dynamic_cast<ScrollView*>(&e)) return std::make_unique<ScrollViewMirror>(*v, context);
    return std::make_unique<PanelMirror>(e, context);
}

// Rounds the edges, not the size, so neighbours that share an edge stay flush: x 10.4 with width
// 10.4 covers 10 to 21, and the next element at 20.8 starts at 21. A width rounded to 10 would
// leave a gap.
QRect ToQRect(const Rect& r, Vec2 origin) {
    const int left = static_cast<int>(std::lround(r.x - origin.x));
    const int top = static_cast<int>(std::lround(r.y - origin.y));
    const int right = static_cast<int>(std::lround(r.x + r.width - origin.x));
    const int bottom = static_cast<int>(std::lround(r.y + r.height - origin.y));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

}  // namespace

QtUIMirror::QtUIMirror(UISystem& ui, MirrorContext context) : ui_(ui), context_(context) {
    // The hook holds this, so the destructor has to clear it.
    ui_.pointerOverOverride = [this](Vec2 p) { return PointerOver(p); };
}

QtUIMirror::~QtUIMirror() {
    // Any order: a scroll view hands the widgets inside it back to the canvas before it goes.
    ui_.pointerOverOverride = nullptr;
}

QtUIMirror::Record& QtUIMirror::RecordFor(UIElement& element) {
    Record& r = records_[&element];
    if (r.element.get() != &element) {  // new, or a new element where a destroyed one lived
        r.mirror.reset();
        r.element = &element;
        r.mirror = MakeMirror(element, context_);
    }
    return r;
}

// Finds the nearest ancestor that was marked in this pass and can hold children; null means the
// canvas.
ElementMirror* QtUIMirror::HostOf(const UIElement& element) const {
    for (const UIElement* p = element.ParentElement(); p; p = p->ParentElement()) {
        const auto it = records_.find(p);
        if (it != records_.end() && it->second.seen == generation_ && it->second.mirror->ChildHost())
            return it->second.mirror.get();
    }
    return nullptr;
}

void QtUIMirror::Sync() {
    ++generation_;
    const std::vector<UIElement*>& elements = ui_.Elements();
    // Marking is finished before any element is placed, because HostOf accepts only marked records
    // and a child may come before its scroll view in the list.
    for (UIElement* e : elements)
        if (e->Visible()) RecordFor(*e).seen = generation_;

    struct Stacked {
        int order;
        size_t index;
        QWidget* widget;
    };
    std::vector<Stacked> stacked;
    for (size_t i = 0; i < elements.size(); ++i) {
        UIElement* e = elements[i];
        if (!e->Visible()) continue;
        ElementMirror& mirror = *records_[e].mirror;
        ElementMirror* host = HostOf(*e);
        const Rect rect = e->ScreenRect();
        if (host) {
            const Rect hostRect = host->element()->ScreenRect();
            mirror.Place(*host->ChildHost(), ToQRect(rect, {hostRect.x, hostRect.y}), e->raycastTarget);
        } else {
            mirror.Place(context_.canvas, ToQRect(rect, {}), e->raycastTarget);
        }
        mirror.Sync();
        stacked.push_back({e->EffectiveSortingOrder(), i, &mirror.widget()});
    }

    for (auto it = records_.begin(); it != records_.end();) {
        Record& r = it->second;
        if (r.seen == generation_) {
            ++it;
        } else if (!r.element) {
            it = records_.erase(it);
        } else {
            if (!r.mirror->widget().isHidden()) r.mirror->widget().hide();
            ++it;
        }
    }

    std::stable_sort(stacked.begin(), stacked.end(), [](const Stacked& l, const Stacked& r) {
        return l.order != r.order ? l.order < r.order : l.index < r.index;
    });
    std::vector<QWidget*> order;
    order.reserve(stacked.size());
    for (const Stacked& s : stacked) order.push_back(s.widget);
    // Raising from the lowest up leaves the last one on top. An unchanged order is left alone,
    // which spares raising every widget each frame.
    if (order != stacking_) {
        for (QWidget* w : order) w->raise();
        stacking_ = std::move(order);
    }
}

bool QtUIMirror::PointerOver(Vec2 p) const {
    // Floor, not a plain cast: -0.5 becomes -1, outside the canvas, where truncation would give 0.
    return context_.canvas.childAt(QPoint(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)))) != nullptr;
}

void QtUIMirror::OnPrimaryPress(QWidget* under) {
    // The widget may be destroyed before the queued call runs; the QPointer is then null and the
    // press counts as outside the field.
    QPointer<QWidget> target = under;
    const bool overSomething = under != nullptr;
    context_.queue.Post([this, target, overSomething] {
        TextField* field = ui_.FocusedField();
        if (!field) return;
        QWidget* fieldWidget = WidgetOf(*field);
        const bool onField = overSomething && target && fieldWidget &&
                             (target == fieldWidget || fieldWidget->isAncestorOf(target));
        if (!onField) ui_.SetFocusedField(nullptr);
    });
}

// A destroyed element's record stays until the next Sync, so the Ref decides whether the widget is
// still its own.
QWidget* QtUIMirror::WidgetOf(const UIElement& element) const {
    const auto it = records_.find(&element);
    return it != records_.end() && it->second.element.get() == &element ? &it->second.mirror->widget() : nullptr;
}

}  // namespace chipsmith
