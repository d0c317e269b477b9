/*
 * Paints one recorded page through a QPainter whose transform the caller has already set from
 * document units to device dots. Fonts come from qtPageFont at the device's resolution, so
 * replayed text keeps its measured widths. Pen widths are checked against the transform's current
 * scale.
 */
#include "page_replay.h"

#include "page_fonts.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace quadrel {

namespace {

// Lines thinner than a device dot (a small preview) are drawn one dot wide.
QPen pagePen(int width, double scale, const QColor& colour = Qt::black) {
    QPen pen(colour);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    // A width of 0 is Qt's cosmetic pen, one device pixel wide. A 1-twip line at a printer scale
    // of 0.4167 gives 0.42 < 1, so it is drawn cosmetic.
    pen.setWidthF(width * scale < 1.0 ? 0.0 : double(width));
    return pen;
}

} // namespace

void replayPage(QPainter& painter, const PageDocument& document, int pageIndex) {
    if (pageIndex < 0 || pageIndex >= int(document.pages.size()))
        return;
    const int documentDpi = unitsPerInch(document.units);
    // Without a device the two resolutions are equal, so point sizes stay unscaled.
    const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : documentDpi;
    const QTransform& t = painter.worldTransform();
    // The square root of the determinant is the transform's mean linear scale: 0.5 for a uniform
    // scale of 0.5.
    const double scale = std::sqrt(std::abs(t.determinant()));

    painter.save();
    for (const PageOp& op : document.pages[size_t(pageIndex)]) {
        if (const auto* text = std::get_if<TextOp>(&op)) {
            painter.setFont(qtPageFont(text->font, documentDpi, deviceDpi));
            painter.setPen(text->font.colour);
            // A TextOp stores the top of its box, while drawText takes the baseline, so the ascent
            // is added.
            painter.drawText(QPointF(text->x, text->y + text->ascent), text->text);
        } else if (const auto* rect = std::get_if<RectOp>(&op)) {
            painter.setPen(pagePen(rect->pen, scale));
            painter.setBrush(rect->brush ? QBrush(*rect->brush) : QBrush(Qt::NoBrush));
            painter.drawRect(QRectF(rect->x1, rect->y1, rect->x2 - rect->x1, rect->y2 - rect->y1));
        } else {
            const auto& line = std::get<LineOp>(op);
            painter.setPen(pagePen(line.pen, scale));
            painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
        }
    }
    painter.restore();
}

} // namespace quadrel
