#include "page_fonts.h"

#include <algorithm>
#include <QFontMetricsF>
#include <QHash>

namespace quadrel {

namespace {

QFont baseFont(const PageFont& font) {
    QFont f(font.family);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // Widths from the font's design, not from hinting at one pixel size, so
    // the preview, the printer and the PDF place every glyph alike.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

// The em size per unit of cell height (ascent + descent) of a family and style.
double emPerCellHeight(const PageFont& font) {
    static QHash<QString, double> cache;
    const QString key = font.family + (font.bold ? u'b' : u'-') + (font.italic ? u'i' : u'-');
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QFont f = baseFont(font);
    constexpr int reference = 1000;
    f.setPixelSize(reference);
    const double cell = QFontMetricsF(f).height();
    const double ratio = cell > 0 ? reference / cell : 1.0;
    cache.insert(key, ratio);
    return ratio;
}

} // namespace

QFont qtPageFont(const PageFont& font, int documentDpi, int deviceDpi) {
    QFont f = baseFont(font);
    if (font.pointSize > 0) {
        f.setPointSizeF(double(font.pointSize) * documentDpi / deviceDpi);
    } else {
        // A cell height, as a positive font height means: the em is the part of
        // it the font's design gives.
        const double emInDocumentUnits = std::max(1, font.height) * emPerCellHeight(font);
        f.setPointSizeF(emInDocumentUnits * 72.0 / deviceDpi);
    }
    return f;
}

int MeasuringDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi_;
    case PdmWidth:
    case PdmHeight:
        return 20 * dpi_; // room for any sheet; nothing is ever painted
    case PdmWidthMM:
    case PdmHeightMM:
        return 508;
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace quadrel
