#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>

#include "platform/graphics/DrawList.h"
#include "platform/graphics/TextLabel.h"

namespace chipsmith {

class QtTextMetrics;

// Paints a frame's draw list with QPainter, antialiased, in the list's order (larger z first,
// so a smaller z lies on top). The list arrives culled to the view.
// Colours keep their alpha unless the item's material is opaque.
//   Mesh: its triangles filled as one shape. A small one, neither rotated nor sheared, is
//         stamped from an image of it made once for its mesh, colour and scale, at the nearest
//         whole pixel: thousands of equal pins cost a copy each instead of a fill.
//   Line: the polyline in world units; equal end widths make one stroke with round joins
//         (shared by the opaque lines of its colour and width that follow it), a pixel wide
//         when it would be thinner than a pixel and a half on screen; a taper makes segments
//         of interpolated width.
//   Text: lines centred vertically on the node, each placed by the alignment about the node;
//         unrotated labels are stamped from an image made once per text, colour and scale.
class DrawListPainter {
public:
    explicit DrawListPainter(const QtTextMetrics& fonts) : fonts_(fonts) {}

    void Paint(QPainter& painter, const DrawList& list);
    // Paints `part` again, its background and the items whose box in `rects` (one per item)
    // touches it, clipped to that one rectangle.
    void PaintPart(QPainter& painter, const DrawList& list, const std::vector<QRect>& rects, const QRect& part);
    // The pixels the item may touch on screen (antialiased edges and stamps placed at whole
    // pixels included).
    QRect ScreenRect(const DrawList& list, const DrawItem& item);

private:
    // Every item, or those whose box in `rects` touches `part`, over the background.
    void PaintItems(QPainter& painter, const DrawList& list, const std::vector<QRect>* rects, const QRect* part);
    void PaintMesh(QPainter& painter, const DrawList& list, const DrawItem& item);
    // Paints the line at `first`, with the lines after it that can share its stroke; gives the
    // index after the last one painted.
    // Lines that `shown` refuses are left out.
    template <typename Shown>
    size_t PaintLines(QPainter& painter, const DrawList& list, size_t first, const Shown& shown);
    void PaintText(QPainter& painter, const DrawList& list, const DrawItem& item);
    // The mesh's triangles as one path in local space, kept while the mesh is drawn unchanged.
    struct CachedPath {
        uint64_t digest = 0;
        uint64_t lastUsed = 0;
        QPainterPath path;
    };
    const CachedPath& MeshPath(const Mesh& mesh);

    // A mesh filled into an image, and where in it the mesh's origin lies.
    struct Stamp {
        uint64_t lastUsed = 0;
        QImage image;
        QPoint origin;
    };
    // Mesh, its digest, colour, and the scale of its x and y axes on screen.
    using StampKey = std::tuple<const Mesh*, uint64_t, QRgb, qreal, qreal>;
    const Stamp& MeshStamp(const StampKey& key, const QPainterPath& path, const QColor& color);
    // Text, boldness, alignment, colour and the scale of its axes on screen.
    using TextKey = std::tuple<std::string, bool, int, QRgb, qreal, qreal>;
    // The label drawn into an image, or null when it is too large to keep.
    const Stamp* TextStamp(const TextKey& key, const QColor& color);
    // Draws the lines about the origin in the text's own units (y down) when given a painter;
    // gives the box they cover.
    QRectF DrawTextLines(QPainter* painter, const std::string& text, bool bold, TextAlign align, const QColor& color);

    const QtTextMetrics& fonts_;
    std::unordered_map<const Mesh*, CachedPath> paths_;
    std::map<StampKey, Stamp> stamps_;
    std::map<TextKey, Stamp> textStamps_;
    // The box of each text's lines in its own units, by text, boldness and alignment.
    std::unordered_map<std::string, QRectF> textBoxes_;
    uint64_t paintCount_ = 0;
};

}  // namespace chipsmith
