/*
 * Draws a text label as one item and works out the box it is culled by. That box comes from the
 * measured text size and the node's matrix, so both Emit and WorldBounds go through PreferredSize.
 * Measuring is cached against the text, font size and bold flag, while colour and alignment do not
 * affect it. Refresh updates the item in place unless its existence or painting order changes.
 */
#include "platform/graphics/TextLabel.h"

#include <cmath>

#include "platform/graphics/DrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Node.h"
#include "platform/services/TextMetrics.h"

namespace chipsmith {

// Measures again only when one of the three inputs differs from the last measurement. The
// remembered font size starts at -1, so a label with a positive size is measured on the first
// call.
Vec2 TextLabel::PreferredSize() const {
    if (fontSize != measuredFontSize_ || bold != measuredBold_ || text != measuredText_) {
        measured_ = engine().textMetrics().Measure(text, fontSize, bold) * kWorldUnitsPerPoint;
        measuredText_ = text;
        measuredFontSize_ = fontSize;
        measuredBold_ = bold;
    }
    return measured_;
}

// Each field is built anew with this label as its owner, so later changes notify for the copy and
// not for the original. The measurement is not copied; the copy takes its own when first asked.
TextLabel::TextLabel(const TextLabel& o)
    : Renderer(o),
      text(this, o.text),
      fontSize(this, o.fontSize),
      color(this, o.color),
      align(this, o.align),
      bold(this, o.bold) {}

bool TextLabel::WorldBounds(Aabb& out) const {
    const Affine& m = node().WorldMatrix();
    const Vec2 size = PreferredSize();
    const Vec2 center{m.tx, m.ty};
    // The full size is used here, not half of it: a text of 3 by 1 units on an unscaled, unrotated
    // node gets a box 6 wide and 2 high.
    const Vec2 reach{std::abs(m.a * size.x) + std::abs(m.c * size.y), std::abs(m.b * size.x) + std::abs(m.d * size.y)};
    out = {center - reach, center + reach};
    return true;
}

bool TextLabel::InView(const DrawList& list) const {
    Aabb box;
    WorldBounds(box);
    return list.Visible(box);
}

Retained TextLabel::Refresh(DrawItem* item, DrawList&) {
    // Out of view it keeps its item, moved with it, until the next rebuild.
    const bool shows = !text->empty();
    // An empty text counts as nothing to draw, so going from empty to filled or back leads to a
    // rebuild.
    if (!shows || !item) return shows || item ? Retained::Rebuild : Retained::Same;
    const Affine& m = node().WorldMatrix();
    if (item->z != m.tz || item->sortingOrder != sortingOrder) return Retained::Rebuild;
    bool changed = Assign(item->matrix, m);
    changed |= Assign(item->color, color.get());
    changed |= Assign(item->opaque, sharedMaterial()->opaque);
    changed |= Assign(item->text, text.get());
    changed |= Assign(item->fontSize, fontSize.get());
    changed |= Assign(item->align, align.get());
    changed |= Assign(item->bold, bold.get());
    if (item->material != sharedMaterial()) {
        item->material = sharedMaterial();
        changed = true;
    }
    return changed ? Retained::Updated : Retained::Same;
}

void TextLabel::Emit(DrawList& list) {
    if (text->empty() || !InView(list)) return;
    const Affine& m = node().WorldMatrix();
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Text;
    item.z = m.tz;
    item.sortingOrder = sortingOrder;
    item.matrix = m;
    item.color = color;
    item.opaque = sharedMaterial()->opaque;
    item.material = sharedMaterial();
    item.text = text.get();
    item.fontSize = fontSize;
    item.align = align;
    item.bold = bold;
}

}  // namespace chipsmith
