#include "page_surface.h"

namespace quadrel {

namespace {

QString fontKey(const PageFont& f) {
    return QStringLiteral("%1|%2|%3|%4%5%6%7")
        .arg(f.family)
        .arg(f.pointSize)
        .arg(f.height)
        .arg(int(f.bold))
        .arg(int(f.italic))
        .arg(int(f.underline))
        .arg(int(f.strikeOut));
}

} // namespace

PageSurface::PageSurface(PageUnits units, int width, int height, PageMargins margins)
    : device_(unitsPerInch(units)) {
    document_.units = units;
    document_.width = width;
    document_.height = height;
    document_.margins = margins;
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
        current_ = nullptr;
    }
}

const QFontMetrics& PageSurface::metrics() {
    if (!current_) {
        auto& slot = metrics_[fontKey(font_)];
        if (!slot)
            slot = std::make_unique<QFontMetrics>(qtPageFont(font_, dpi(), dpi()), &device_);
        current_ = slot.get();
    }
    return *current_;
}

int PageSurface::textWidth(const QString& text) {
    return metrics().horizontalAdvance(text);
}

int PageSurface::textHeight(const QString&) {
    // The height of the font's cell, whatever the text, as a printer canvas reports it.
    return metrics().height();
}

void PageSurface::textOut(int x, int y, const QString& text) {
    if (text.isEmpty())
        return; // nothing to see: an empty setting or statistics piece
    const QFontMetrics& m = metrics();
    document_.pages.back().push_back(
        TextOp{x, y, text, font_, m.horizontalAdvance(text), m.height(), m.ascent()});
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
