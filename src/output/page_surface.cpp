/*
 * Records drawing calls as page operations while measuring text the same way the replay draws it.
 * The surface keeps a current font, pen width, brush and pen position. textOut, rectangle and
 * lineTo append to the last page, so calls made after newPage land on the new page. Each distinct
 * font keeps its QFontMetrics, taken on a MeasuringDevice at the document's resolution, and a
 * cache of the widths asked of it.
 */
#include "page_surface.h"

namespace quadrel {


PageSurface::PageSurface(PageUnits units, int width, int height, PageMargins margins)
    : device_(unitsPerInch(units)) {
    document_.units = units;
    document_.width = width;
    document_.height = height;
    document_.margins = margins;
    // The document starts with one empty page, so drawing before any newPage has a page to land
    // on.
    document_.pages.emplace_back();
    font_.family = QStringLiteral("Arial");
    font_.pointSize = 10;
}

void PageSurface::newPage() {
    document_.pages.emplace_back();
}

void PageSurface::setFont(const PageFont& font) {
    if (!(font == font_)) {
        font_ = font;
        // Clearing the cached pointer makes the next measure look up, or create, the new font's
        // metrics.
        current_ = nullptr;
    }
}

PageSurface::Measured& PageSurface::measured() {
    if (!current_) {
        for (Measured& m : measured_) {
            // Colour does not change a measure.
            if (m.font.family == font_.family && m.font.pointSize == font_.pointSize && m.font.height == font_.height &&
                m.font.bold == font_.bold && m.font.italic == font_.italic && m.font.underline == font_.underline &&
                m.font.strikeOut == font_.strikeOut) {
                // current_ points into measured_. It is always set after the only push_back, so a
                // reallocation cannot leave it dangling.
                current_ = &m;
                return m;
            }
        }
        Measured m;
        m.font = font_;
        // Both resolutions are the document's, so point sizes are not rescaled and one device unit
        // is one document unit.
        m.metrics = std::make_unique<QFontMetrics>(qtPageFont(font_, dpi(), dpi()), &device_);
        measured_.push_back(std::move(m));
        current_ = &measured_.back();
    }
    return *current_;
}

int PageSurface::textWidth(const QString& text) {
    Measured& m = measured();
    auto it = m.widths.constFind(text);
    if (it == m.widths.constEnd())
        it = m.widths.insert(text, m.metrics->horizontalAdvance(text));
    return *it;
}

int PageSurface::textHeight(const QString&) {
    // The height of the font's cell, whatever the text, as a printer canvas reports it.
    return measured().metrics->height();
}

void PageSurface::textOut(int x, int y, const QString& text) {
    if (text.isEmpty())
        return; // nothing to see: an empty setting or statistics piece
    const QFontMetrics& m = *measured().metrics;
    // Height and ascent come from the font, not from the text, so every TextOp of one font has the
    // same box height.
    document_.pages.back().push_back(TextOp{x, y, text, font_, textWidth(text), m.height(), m.ascent()});
}

void PageSurface::rectangle(int x1, int y1, int x2, int y2) {
    document_.pages.back().push_back(RectOp{x1, y1, x2, y2, pen_, brush_});
}

void PageSurface::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void PageSurface::lineTo(int x, int y) {
    document_.pages.back().push_back(LineOp{penX_, penY_, x, y, pen_});
    penX_ = x;
    penY_ = y;
}

} // namespace quadrel
