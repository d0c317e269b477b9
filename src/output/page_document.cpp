/*
 * Turns a PageDocument into JSON for scripts. pageDocumentJson walks each page's operations in
 * drawing order, and the helpers convert one operation, its font and its fill. Each operation
 * becomes an object tagged "text", "rect" or "line". The result also carries the units, the sheet
 * size and the margins.
 */
#include "page_document.h"

#include <QJsonArray>

namespace quadrel {

namespace {

// A filled rectangle gives its colour as #rrggbb; a clear brush, which holds no value, gives the
// word "clear".
QJsonValue brushJson(const std::optional<QColor>& brush) {
    return brush ? QJsonValue(brush->name(QColor::HexRgb)) : QJsonValue(QStringLiteral("clear"));
}

QJsonObject fontJson(const PageFont& font) {
    QJsonObject o{{"family", font.family}, {"bold", font.bold}, {"italic", font.italic}};
    // Only one size key is written: "size" in points when pointSize is positive, else "height" as
    // a cell height in document units.
    if (font.pointSize > 0)
        o.insert(QStringLiteral("size"), font.pointSize);
    else
        o.insert(QStringLiteral("height"), font.height);
    return o;
}

QJsonObject opJson(const PageOp& op) {
    if (const auto* t = std::get_if<TextOp>(&op)) {
        return {{"op", "text"},       {"x", t->x},         {"y", t->y},          {"text", t->text},
                {"font", fontJson(t->font)}, {"width", t->width}, {"height", t->height}};
    }
    if (const auto* r = std::get_if<RectOp>(&op)) {
        return {{"op", "rect"}, {"x1", r->x1},   {"y1", r->y1}, {"x2", r->x2},
                {"y2", r->y2},  {"pen", r->pen}, {"brush", brushJson(r->brush)}};
    }
    // The op is neither text nor a rectangle, so the variant holds a LineOp.
    const auto& l = std::get<LineOp>(op);
    return {{"op", "line"}, {"x1", l.x1}, {"y1", l.y1}, {"x2", l.x2}, {"y2", l.y2}, {"pen", l.pen}};
}

} // namespace

QJsonObject pageDocumentJson(const PageDocument& document) {
    QJsonArray pages;
    for (const Page& page : document.pages) {
        QJsonArray ops;
        for (const PageOp& op : page)
            ops.append(opJson(op));
        pages.append(ops);
    }
    const PageMargins& m = document.margins;
    return QJsonObject{
        {"units", document.units == PageUnits::Twip ? "twip" : "0.1mm"},
        {"page", QJsonObject{{"width", document.width}, {"height", document.height}}},
        {"margins", QJsonObject{{"left", m.left}, {"top", m.top}, {"right", m.right}, {"bottom", m.bottom}}},
        {"pages", pages},
    };
}

} // namespace quadrel
