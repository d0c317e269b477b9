#pragma once

#include <QColor>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace quadrel {

// Printed pages are laid out in twips, PDF pages in tenths of a millimetre.
enum class PageUnits { Twip, TenthMillimetre };

constexpr int unitsPerInch(PageUnits units) { return units == PageUnits::Twip ? 1440 : 254; }

// A font as the composition asks for it. The size is either points or, for a
// few grid letters, a cell height (ascent + descent) in document units.
struct PageFont {
    QString family;
    int pointSize = 0; // 0: `height` gives the size
    int height = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor colour = Qt::black;

    friend bool operator==(const PageFont& a, const PageFont& b) {
        return a.family == b.family && a.pointSize == b.pointSize && a.height == b.height && a.bold == b.bold &&
               a.italic == b.italic && a.underline == b.underline && a.strikeOut == b.strikeOut &&
               a.colour == b.colour;
    }
};

// Text placed by the top-left corner of its box, with the box as measured.
// Text never paints a background.
struct TextOp {
    int x = 0;
    int y = 0;
    QString text;
    PageFont font;
    int width = 0;
    int height = 0;
    int ascent = 0; // where the baseline lies below y
};

// Outlined with a pen of the given width; filled unless the brush is clear.
struct RectOp {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int pen = 1;
    std::optional<QColor> brush;
};

struct LineOp {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int pen = 1;
};

using PageOp = std::variant<TextOp, RectOp, LineOp>;
using Page = std::vector<PageOp>;

struct PageMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

// The recorded pages of one composition. Coordinates start at the top-left of
// the printable area, which lies `margins` inside the sheet.
struct PageDocument {
    PageUnits units = PageUnits::Twip;
    int width = 0; // the whole sheet
    int height = 0;
    PageMargins margins;
    std::vector<Page> pages;

    int printableWidth() const { return width - margins.left - margins.right; }
    int printableHeight() const { return height - margins.top - margins.bottom; }
};

// The document for scripts: units, page, margins and every operation in
// drawing order (see `quadrel export --to pages-json`).
QJsonObject pageDocumentJson(const PageDocument& document);

} // namespace quadrel
