#include "platform/qt/DrawListPainter.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "platform/graphics/TextLabel.h"
#include "platform/qt/DrawListDigest.h"
#include "platform/qt/QtTextMetrics.h"

namespace chipsmith {

namespace {

// Larger meshes, in pixels, are filled each time: few of them are alike and an image would be big.
constexpr qreal kMaxStampSize = 48;
// Lines up to this wide on screen are drawn a pixel wide by Qt's line drawing, which costs a
// fraction of filling their outline.
constexpr qreal kThinLinePixels = 1.5;
// Labels larger than this are drawn each time.
constexpr qreal kMaxTextStampWidth = 400;
constexpr qreal kMaxTextStampHeight = 120;

// Leaves out tz and sz, since QPainter works in two dimensions and depth is already expressed by
// the order of the items.
QTransform ToQt(const Affine& m) { return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty); }

// The item's colour; an opaque material paints at full alpha whatever the colour says.
QColor ColorOf(const DrawItem& item) {
    const Color& c = item.color;
    const bool opaque = item.opaque;
    return QColor::fromRgbF(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                            opaque ? 1.f : std::clamp(c.a, 0.f, 1.f));
}

QColor ToQt(const Color& c, bool withAlpha) {
    return QColor::fromRgbF(std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                            withAlpha ? std::clamp(c.a, 0.f, 1.f) : 1.f);
}

}  // namespace

void DrawListPainter::Paint(QPainter& painter, const DrawList& list) {
    ++paintCount_;
    PaintItems(painter, list, nullptr, nullptr);
    // Meshes not drawn in this paint are gone or hidden; their paths would only take memory.
    std::erase_if(paths_, [this](const auto& entry) { return entry.second.lastUsed != paintCount_; });
    std::erase_if(stamps_, [this](const auto& entry) { return entry.second.lastUsed != paintCount_; });
    std::erase_if(textStamps_, [this](const auto& entry) { return entry.second.lastUsed != paintCount_; });
}

void DrawListPainter::PaintPart(QPainter& painter, const DrawList& list, const std::vector<QRect>& rects,
                                const QRect& part) {
    // What is not painted here still shows: its paths and stamps are kept.
    ++paintCount_;
    painter.setClipRect(part);
    PaintItems(painter, list, &rects, &part);
    painter.setClipping(false);
}

void DrawListPainter::PaintItems(QPainter& painter, const DrawList& list, const std::vector<QRect>* rects,
                                 const QRect* part) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(part ? *part : painter.window(), ToQt(list.background, false));
    const auto shown = [rects, part](size_t k) { return !part || (*rects)[k].intersects(*part); };
    for (size_t k = 0; k < list.items.size(); ++k) {
        const DrawItem& item = list.items[k];
        if (item.kind == DrawItem::Kind::Line) {
            k = PaintLines(painter, list, k, shown) - 1;
            continue;
        }
        if (!shown(k)) continue;
        if (item.kind == DrawItem::Kind::Mesh)
            PaintMesh(painter, list, item);
        else
            PaintText(painter, list, item);
    }
    painter.resetTransform();
}

namespace {

// The screen pixels covering a world box, with `pad` pixels to every side.
QRect ScreenBox(const Affine& view, Vec2 min, Vec2 max, int pad) {
    const QRectF box = ToQt(view).mapRect(QRectF(QPointF(min.x, min.y), QPointF(max.x, max.y)).normalized());
    return box.toAlignedRect().adjusted(-pad, -pad, pad, pad);
}

}  // namespace

QRect DrawListPainter::ScreenRect(const DrawList& list, const DrawItem& item) {
    // Stamps sit up to half a pixel off and carry a margin of a pixel (meshes) or three (text).
    switch (item.kind) {
        case DrawItem::Kind::Mesh: {
            if (!item.mesh) return {};
            const Aabb box = item.mesh->WorldBounds(item.matrix);
            return ScreenBox(list.view, box.min, box.max, 3);
        }
        case DrawItem::Kind::Line: {
            if (item.pointCount < 1) return {};
            const Vec2* points = list.points.data() + item.firstPoint;
            Vec2 min = points[0], max = points[0];
            for (int i = 1; i < item.pointCount; ++i) {
                min = {std::min(min.x, points[i].x), std::min(min.y, points[i].y)};
                max = {std::max(max.x, points[i].x), std::max(max.y, points[i].y)};
            }
            const float half = std::max(item.startWidth, item.endWidth) * 0.5f;
            return ScreenBox(list.view, min - Vec2{half, half}, max + Vec2{half, half}, 2);
        }
        case DrawItem::Kind::Text: {
            if (item.text.empty()) return {};
            std::string key = item.text;
            key += item.bold ? '\1' : '\0';
            key += static_cast<char>('0' + static_cast<int>(item.align));
            auto found = textBoxes_.find(key);
            if (found == textBoxes_.end()) {
                if (textBoxes_.size() > 4096) textBoxes_.clear();  // texts come and go; keep it small
                found = textBoxes_.emplace(key, DrawTextLines(nullptr, item.text, item.bold, item.align, Qt::black)).first;
            }
            const qreal scale = item.fontSize * TextLabel::kWorldUnitsPerPoint / QtTextMetrics::kReferencePixelSize;
            QTransform local;
            local.scale(scale, -scale);
            return (local * ToQt(list.view * item.matrix)).mapRect(found->second).toAlignedRect().adjusted(-5, -5, 5, 5);
        }
    }
    return {};
}

const DrawListPainter::CachedPath& DrawListPainter::MeshPath(const Mesh& mesh) {
    CachedPath& cached = paths_[&mesh];
    // Thousands of items share a mesh, which cannot change during a paint: one look each.
    if (cached.lastUsed == paintCount_) return cached;
    const uint64_t digest = DigestOf(mesh);
    if (cached.lastUsed == 0 || cached.digest != digest) {
        cached.digest = digest;
        cached.path = QPainterPath();
        // Every triangle wound the same way, so overlapping ones add up instead of cancelling.
        cached.path.setFillRule(Qt::WindingFill);
        const auto& v = mesh.vertices;
        const int count = static_cast<int>(v.size());
        for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
            int i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
            if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
            const float cross = (v[i1].x - v[i0].x) * (v[i2].y - v[i0].y) - (v[i1].y - v[i0].y) * (v[i2].x - v[i0].x);
            if (cross < 0) std::swap(i1, i2);
            QPolygonF triangle;
            triangle << QPointF(v[i0].x, v[i0].y) << QPointF(v[i1].x, v[i1].y) << QPointF(v[i2].x, v[i2].y);
            cached.path.addPolygon(triangle);
            cached.path.closeSubpath();
        }
        // The outline alone: a mesh is drawn thousands of times a paint, and every triangle's
        // edges inside it would be rasterised each time.
        cached.path = cached.path.simplified();
    }
    cached.lastUsed = paintCount_;
    return cached;
}

const DrawListPainter::Stamp& DrawListPainter::MeshStamp(const StampKey& key, const QPainterPath& path,
                                                         const QColor& color) {
    Stamp& stamp = stamps_[key];
    if (stamp.lastUsed == 0) {
        const qreal sx = std::get<3>(key), sy = std::get<4>(key);
        const QTransform scale = QTransform::fromScale(sx, sy);
        const QRectF box = scale.mapRect(path.boundingRect());
        // A pixel of margin for the antialiased edge.
        stamp.origin = QPoint(static_cast<int>(std::ceil(-box.left())) + 1, static_cast<int>(std::ceil(-box.top())) + 1);
        stamp.image = QImage(static_cast<int>(std::ceil(box.width())) + 3, static_cast<int>(std::ceil(box.height())) + 3,
                             QImage::Format_ARGB32_Premultiplied);
        stamp.image.fill(Qt::transparent);
        QPainter p(&stamp.image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(scale * QTransform::fromTranslate(stamp.origin.x(), stamp.origin.y()));
        p.fillPath(path, color);
    }
    stamp.lastUsed = paintCount_;
    return stamp;
}

void DrawListPainter::PaintMesh(QPainter& painter, const DrawList& list, const DrawItem& item) {
    if (!item.mesh) return;
    const QColor color = ColorOf(item);
    if (color.alpha() == 0) return;
    const CachedPath& cached = MeshPath(*item.mesh);
    const QTransform transform = ToQt(list.view * item.matrix);
    if (transform.type() <= QTransform::TxScale) {
        const QRectF box = transform.mapRect(cached.path.boundingRect());
        if (box.width() <= kMaxStampSize && box.height() <= kMaxStampSize) {
            const Stamp& stamp =
                MeshStamp({item.mesh.get(), cached.digest, color.rgba(), transform.m11(), transform.m22()}, cached.path, color);
            painter.resetTransform();
            painter.drawImage(QPoint(static_cast<int>(std::lround(transform.dx())) - stamp.origin.x(),
                                     static_cast<int>(std::lround(transform.dy())) - stamp.origin.y()),
                              stamp.image);
            return;
        }
    }
    painter.setTransform(transform);
    painter.fillPath(cached.path, color);
}

template <typename Shown>
size_t DrawListPainter::PaintLines(QPainter& painter, const DrawList& list, size_t first, const Shown& shown) {
    const DrawItem& item = list.items[first];
    const QColor color = ColorOf(item);
    if (item.pointCount < 2 || color.alpha() == 0) return first + 1;
    painter.setTransform(ToQt(list.view));
    const auto addTo = [&list](QPainterPath& path, const DrawItem& line) {
        const Vec2* points = list.points.data() + line.firstPoint;
        path.moveTo(points[0].x, points[0].y);
        for (int i = 1; i < line.pointCount; ++i) path.lineTo(points[i].x, points[i].y);
    };
    if (item.startWidth == item.endWidth) {
        if (item.startWidth <= 0) return first + 1;
        // The opaque lines of this colour and width that follow in the painting order join this
        // one's stroke: one stroke for a run of wires instead of one each. Translucent ones are
        // not joined, as their overlaps would no longer darken.
        QPainterPath path;
        if (shown(first)) addTo(path, item);
        size_t next = first + 1;
        if (color.alpha() == 255)
            for (; next < list.items.size(); ++next) {
                const DrawItem& other = list.items[next];
                if (other.kind != DrawItem::Kind::Line || other.startWidth != item.startWidth ||
                    other.endWidth != item.endWidth || other.pointCount < 2 || ColorOf(other) != color)
                    break;
                if (shown(next)) addTo(path, other);
            }
        if (path.isEmpty()) return next;
        QPen pen(color, item.startWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
        const qreal pixels = item.startWidth * std::hypot(list.view.a, list.view.b);
        if (pixels <= kThinLinePixels) {
            pen.setWidthF(1);
            pen.setCosmetic(true);
        }
        painter.strokePath(path, pen);
        return next;
    }
    if (!shown(first)) return first + 1;
    const Vec2* points = list.points.data() + item.firstPoint;
    // A taper: each segment at the width interpolated along the line's length at its middle.
    float total = 0;
    for (int i = 1; i < item.pointCount; ++i) total += Vec2::Distance(points[i], points[i - 1]);
    float along = 0;
    for (int i = 1; i < item.pointCount; ++i) {
        const float length = Vec2::Distance(points[i], points[i - 1]);
        const float t = total > 0 ? (along + length / 2) / total : 0;
        along += length;
        const float width = item.startWidth + (item.endWidth - item.startWidth) * t;
        if (width <= 0) continue;
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(QPointF(points[i - 1].x, points[i - 1].y), QPointF(points[i].x, points[i].y));
    }
    painter.setPen(Qt::NoPen);
    return first + 1;
}

void DrawListPainter::PaintText(QPainter& painter, const DrawList& list, const DrawItem& item) {
    const QColor color = ColorOf(item);
    if (item.text.empty() || item.fontSize <= 0 || color.alpha() == 0) return;
    // Reference-size glyphs scaled to the label's world size; world y points up, text y down.
    const qreal scale = item.fontSize * TextLabel::kWorldUnitsPerPoint / QtTextMetrics::kReferencePixelSize;
    QTransform local;
    local.scale(scale, -scale);
    const QTransform transform = local * ToQt(list.view * item.matrix);
    if (transform.type() <= QTransform::TxScale) {
        const TextKey key{item.text, item.bold, static_cast<int>(item.align), color.rgba(), transform.m11(), transform.m22()};
        if (const Stamp* stamp = TextStamp(key, color)) {
            painter.resetTransform();
            painter.drawImage(QPoint(static_cast<int>(std::lround(transform.dx())) - stamp->origin.x(),
                                     static_cast<int>(std::lround(transform.dy())) - stamp->origin.y()),
                              stamp->image);
            return;
        }
    }
    painter.setTransform(transform);
    DrawTextLines(&painter, item.text, item.bold, item.align, color);
}

QRectF DrawListPainter::DrawTextLines(QPainter* painter, const std::string& text, bool bold, TextAlign align,
                                      const QColor& color) {
    if (painter) {
        painter->setFont(fonts_.Font(bold));
        painter->setPen(color);
    }
    const QFontMetricsF& m = fonts_.Metrics(bold);
    const QStringList lines = QString::fromStdString(text).split(QLatin1Char('\n'));
    const qreal height = m.height() + (lines.size() - 1) * m.lineSpacing();
    qreal baseline = -height / 2 + m.ascent();
    QRectF box;
    for (const QString& line : lines) {
        const qreal width = m.horizontalAdvance(line);
        const qreal x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? -width : -width / 2;
        if (painter) painter->drawText(QPointF(x, baseline), line);
        box |= QRectF(x, baseline - m.ascent(), width, m.height());
        baseline += m.lineSpacing();
    }
    if (painter) painter->setPen(Qt::NoPen);
    return box;
}

const DrawListPainter::Stamp* DrawListPainter::TextStamp(const TextKey& key, const QColor& color) {
    auto found = textStamps_.find(key);
    if (found == textStamps_.end()) {
        const auto& [text, bold, align, rgba, sx, sy] = key;
        const QTransform scale = QTransform::fromScale(sx, sy);
        // Glyphs reach a little past their advance (italics, overhangs): a margin of a few pixels.
        const QRectF box = scale.mapRect(DrawTextLines(nullptr, text, bold, static_cast<TextAlign>(align), color));
        if (box.width() > kMaxTextStampWidth || box.height() > kMaxTextStampHeight) return nullptr;
        Stamp stamp;
        constexpr int margin = 3;
        stamp.origin = QPoint(static_cast<int>(std::ceil(-box.left())) + margin, static_cast<int>(std::ceil(-box.top())) + margin);
        stamp.image = QImage(static_cast<int>(std::ceil(box.width())) + 2 * margin + 1,
                             static_cast<int>(std::ceil(box.height())) + 2 * margin + 1, QImage::Format_ARGB32_Premultiplied);
        stamp.image.fill(Qt::transparent);
        QPainter p(&stamp.image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setTransform(scale * QTransform::fromTranslate(stamp.origin.x(), stamp.origin.y()));
        DrawTextLines(&p, text, bold, static_cast<TextAlign>(align), color);
        found = textStamps_.emplace(key, std::move(stamp)).first;
    }
    found->second.lastUsed = paintCount_;
    return &found->second;
}

}  // namespace chipsmith
