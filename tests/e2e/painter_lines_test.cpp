// How the painter strokes lines: far out, where a wire is thinner than a pixel and a half on
// screen, it is drawn a pixel wide by Qt's line drawing; nearer it keeps its width.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/graphics/DrawList.h"
#include "platform/qt/DrawListPainter.h"
#include "platform/qt/QtTextMetrics.h"

namespace chipsmith::e2e {
namespace {

// The rows of column 50 that a horizontal line of `worldWidth` at y = 0 darkens, with the view
// scaling the world by `pixelsPerUnit` about the image's middle.
int RowsCovered(float worldWidth, float pixelsPerUnit) {
    DrawList list;
    list.background = Color::White();
    list.view = Affine::TRS({50, 50, 0}, 0, {pixelsPerUnit, -pixelsPerUnit, 1});
    list.points = {{-40 / pixelsPerUnit, 0}, {40 / pixelsPerUnit, 0}};
    DrawItem& line = list.items.emplace_back();
    line.kind = DrawItem::Kind::Line;
    line.color = Color::Black();
    line.opaque = true;
    line.firstPoint = 0;
    line.pointCount = 2;
    line.startWidth = line.endWidth = worldWidth;
    QImage image(100, 100, QImage::Format_RGB32);
    const QtTextMetrics fonts;
    {
        QPainter painter(&image);
        DrawListPainter(fonts).Paint(painter, list);
    }
    int rows = 0;
    for (int y = 0; y < 100; ++y) rows += qRed(image.pixel(50, y)) < 128 ? 1 : 0;
    return rows;
}

TEST(PainterLines, ALineThinnerThanAPixelAndAHalfIsDrawnAPixelWideAndAWiderOneKeepsItsWidth) {
    struct Row {
        float width, pixelsPerUnit;
        int rows;
    } rows[] = {
        {0.1f, 13.7f, 1},  // 1.37 px
        {0.1f, 40, 4},     // 4 px
        {0.1f, 80, 8},     // 8 px
    };
    for (const Row& row : rows)
        EXPECT_EQ(RowsCovered(row.width, row.pixelsPerUnit), row.rows) << row.width * row.pixelsPerUnit << " px";
}

}  // namespace
}  // namespace chipsmith::e2e
