#include "platform/graphics/TextLabel.h"

#include <cmath>

#include "platform/graphics/DrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/TextMetrics.h"

namespace chipsmith {

Vec2 TextLabel::PreferredSize() const {
    if (fontSize != measuredFontSize_ || bold != measuredBold_ || text != measuredText_) {
        measured_ = engine().textMetrics().Measure(text, fontSize, bold) * kWorldUnitsPerPoint;
        measuredText_ = text;
        measuredFontSize_ = fontSize;
        measuredBold_ = bold;
    }
    return measured_;
}

bool TextLabel::InView(const DrawList& list) const {
    const Affine& m = node().WorldMatrix();
    // A full text size to every side covers any alignment about the node.
    Vec2 size = PreferredSize();
    Vec2 center{m.tx, m.ty};
    Vec2 reach{std::abs(m.a * size.x) + std::abs(m.c * size.y), std::abs(m.b * size.x) + std::abs(m.d * size.y)};
    return list.Visible({center - reach, center + reach});
}

Retained TextLabel::Refresh(DrawItem* item, DrawList& list) {
    const bool shows = !text.empty() && InView(list);
    if (!shows || !item) return shows || item ? Retained::Rebuild : Retained::Same;
    const Affine& m = node().WorldMatrix();
    if (item->z != m.tz || item->sortingOrder != sortingOrder) return Retained::Rebuild;
    bool changed = Assign(item->matrix, m);
    changed |= Assign(item->color, color);
    changed |= Assign(item->text, text);
    changed |= Assign(item->fontSize, fontSize);
    changed |= Assign(item->align, align);
    changed |= Assign(item->bold, bold);
    if (item->material != sharedMaterial()) {
        item->material = sharedMaterial();
        changed = true;
    }
    return changed ? Retained::Updated : Retained::Same;
}

void TextLabel::Emit(DrawList& list) {
    if (text.empty() || !InView(list)) return;
    const Affine& m = node().WorldMatrix();
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Text;
    item.z = m.tz;
    item.sortingOrder = sortingOrder;
    item.matrix = m;
    item.color = color;
    item.material = sharedMaterial();
    item.text = text;
    item.fontSize = fontSize;
    item.align = align;
    item.bold = bold;
}

}  // namespace chipsmith
