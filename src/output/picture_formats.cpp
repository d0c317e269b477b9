/*
 * Renders a GridPicture, made of squares and texts placed in picture units of 1/96 inch, in three
 * forms: SVG, a raster QImage and EPS. All three size text alike. A text's height is a cell height
 * (ascent plus descent), which cellRatios turns into an em size and an ascent by measuring the
 * bold, unhinted family once at 1000 pixels. Text arrives as Windows-1252 bytes and is converted
 * for each format. Each writer places a text either from its left edge or centred on a square
 * kPicturePitch units wide.
 */
#include "picture_formats.h"

#include "cp1252.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QXmlStreamWriter>

#include <cmath>

namespace quadrel {

namespace {

// The SVG size in inches, the image resolution and the EPS scale of 72/96 points per unit all
// derive from this.
constexpr int kUnitsPerInch = 96;

struct CellRatios {
    double emPerHeight = 1;
    // These defaults are kept when the font reports a zero cell: the em equals the height, and the
    // baseline lies 0.8 of it below the top.
    double ascentPerHeight = 0.8;
};

// If a family's 1000-pixel font has ascent 905 and descent 212, the cell is 1117, emPerHeight ≈
// 0.895 and ascentPerHeight ≈ 0.810.
CellRatios cellRatios(const QString& family) {
    // The cache is keyed by family alone, because pictureQFont makes every picture font bold.
    static QHash<QString, CellRatios> cache;
    if (auto it = cache.constFind(family); it != cache.constEnd())
        return *it;
    QFont f = pictureQFont(family);
    constexpr int reference = 1000;
    f.setPixelSize(reference);
    const QFontMetricsF m(f);
    CellRatios r;
    const double cell = m.ascent() + m.descent();
    if (cell > 0) {
        r.emPerHeight = reference / cell;
        r.ascentPerHeight = m.ascent() / cell;
    }
    cache.insert(family, r);
    return r;
}

// Six significant digits: 0.5 stays "0.5" and 1/3 becomes "0.333333".
QString number(double v) { return QString::number(v, 'g', 6); }

// Text that XML 1.0 can carry: control characters of a damaged record are left out.
QString xmlText(const QByteArray& bytes) {
    QString text = decodeCp1252(bytes);
    // Characters below U+0020 are dropped, tab and newline among them, and so are those from
    // U+007F to U+009F.
    text.removeIf([](QChar ch) { return ch.unicode() < 0x20 || (ch.unicode() >= 0x7F && ch.unicode() < 0xA0); });
    return text;
}

// A PostScript string literal of Windows-1252 bytes.
QByteArray psString(const QByteArray& bytes) {
    // A parenthesis or backslash gets a backslash before it. Any byte outside 32..126 becomes a
    // three-digit octal escape, so 233 becomes \351 and 10 becomes \012.
    QByteArray out = "(";
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '(' || b == ')' || b == '\\') {
            out += '\\';
            out += ch;
        } else if (b < 32 || b > 126) {
            out += '\\';
            out += QByteArray::number(b, 8).rightJustified(3, '0');
        } else {
            out += ch;
        }
    }
    return out + ')';
}

// Text of a DSC comment: one line of printable ASCII.
QByteArray dscText(const QString& text) {
    // Any byte outside printable ASCII becomes '?', so a newline in the title cannot end the DSC
    // line early.
    QByteArray out = encodeCp1252Lossy(text);
    for (char& ch : out) {
        if (static_cast<unsigned char>(ch) < 32 || static_cast<unsigned char>(ch) > 126)
            ch = '?';
    }
    return out;
}

} // namespace

QFont pictureQFont(const QString& family) {
    QFont f(family);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

PictureFontSize pictureFontSize(const QString& family, int height) {
    const CellRatios r = cellRatios(family);
    // A height of 20 with ratios 0.895 and 0.810 gives an em of 17.9 units and an ascent of 16.2.
    return {height * r.emPerHeight, height * r.ascentPerHeight};
}

// Gives one advance per UTF-16 unit of the text: the 1000-pixel advance scaled by em/1000 and
// rounded. An advance of 556 at an em of 17.9 gives 9.95, which rounds to 10.
std::vector<int> pictureAdvances(const QString& family, int height, const QString& text) {
    // Measured large and scaled down, so the widths are the design's, not a small size's.
    constexpr int reference = 1000;
    QFont f = pictureQFont(family);
    f.setPixelSize(reference);
    const QFontMetricsF m(f);
    const double em = pictureFontSize(family, height).em;
    std::vector<int> advances;
    for (const QChar ch : text)
        advances.push_back(int(std::lround(m.horizontalAdvance(ch) * em / reference)));
    return advances;
}

int pictureTextTop(const PictureText& text) {
    // Centred text sits in the middle of its square vertically. With pitch P and height h, its top
    // is (P − h)/2 below y, using integer division.
    return text.centred ? text.y + (kPicturePitch - text.height) / 2 : text.y;
}

int pictureTextCentre(const PictureText& text) { return text.x + kPicturePitch / 2; }

QByteArray gridPictureSvg(const GridPicture& picture, const QString& title) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("svg"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    const QString extent = QString::number(picture.extent);
    // An extent of 480 units gives a width and height of 5in. The viewBox of 0 0 480 480 keeps one
    // user unit equal to one picture unit.
    const QString inches = number(double(picture.extent) / kUnitsPerInch);
    xml.writeAttribute(QStringLiteral("width"), inches + QStringLiteral("in"));
    xml.writeAttribute(QStringLiteral("height"), inches + QStringLiteral("in"));
    xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %1").arg(extent));
    if (!title.isEmpty())
        xml.writeTextElement(QStringLiteral("title"), title);

    const QString family = picture.fontName;
    xml.writeStartElement(QStringLiteral("g"));
    // The group gives every rect a black stroke one unit wide. Text turns it off with stroke none.
    xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("black"));
    xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("1"));
    for (const PictureOp& op : picture.ops) {
        if (const auto* s = std::get_if<PictureSquare>(&op)) {
            // The outline's middle lies half a unit inside, as a unit-wide pen paints it.
            xml.writeEmptyElement(QStringLiteral("rect"));
            xml.writeAttribute(QStringLiteral("x"), number(s->x + 0.5));
            xml.writeAttribute(QStringLiteral("y"), number(s->y + 0.5));
            xml.writeAttribute(QStringLiteral("width"), QString::number(kPicturePitch));
            xml.writeAttribute(QStringLiteral("height"), QString::number(kPicturePitch));
            xml.writeAttribute(QStringLiteral("fill"), s->black ? QStringLiteral("black") : QStringLiteral("white"));
            continue;
        }
        const auto& t = std::get<PictureText>(op);
        const QString text = xmlText(t.text);
        // A text that is empty, or only blanks after cleaning, writes no element.
        if (text.trimmed().isEmpty())
            continue;
        const PictureFontSize size = pictureFontSize(family, t.height);
        xml.writeStartElement(QStringLiteral("text"));
        // Centred text is anchored at the square's middle with text-anchor middle, so the viewer
        // centres it by its own width.
        xml.writeAttribute(QStringLiteral("x"), QString::number(t.centred ? pictureTextCentre(t) : t.x));
        // SVG places text by its baseline, which is the text's top plus the ascent from
        // cellRatios.
        xml.writeAttribute(QStringLiteral("y"), number(pictureTextTop(t) + size.ascent));
        if (t.centred)
            xml.writeAttribute(QStringLiteral("text-anchor"), QStringLiteral("middle"));
        xml.writeAttribute(QStringLiteral("font-family"), family);
        xml.writeAttribute(QStringLiteral("font-weight"), QStringLiteral("bold"));
        xml.writeAttribute(QStringLiteral("font-size"), number(size.em));
        xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("black"));
        xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("none"));
        xml.writeCharacters(text);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QImage gridPictureImage(const GridPicture& picture, int pixelsPerUnit) {
    // An extent of 480 at 2 pixels per unit gives a 960-pixel square.
    const int side = picture.extent * pixelsPerUnit;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Two pixels per unit is 192 dpi, which gives 192/0.0254 ≈ 7559 dots per metre.
    const int dotsPerMetre = int(std::lround(kUnitsPerInch * pixelsPerUnit / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // With this scale, every coordinate below stays in picture units.
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    QFont font = pictureQFont(picture.fontName);
    const double imageDpi = kUnitsPerInch * pixelsPerUnit;
    for (const PictureOp& op : picture.ops) {
        if (const auto* s = std::get_if<PictureSquare>(&op)) {
            // The pixels GDI paints: the outline on the square's own edge, the fill inside.
            painter.fillRect(QRect(s->x, s->y, kPicturePitch + 1, kPicturePitch + 1), Qt::black);
            // A black square stays a solid (pitch+1)-unit block. A white one clears its inside,
            // leaving a black edge one unit wide.
            if (!s->black)
                painter.fillRect(QRect(s->x + 1, s->y + 1, kPicturePitch - 1, kPicturePitch - 1), Qt::white);
            continue;
        }
        const auto& t = std::get<PictureText>(op);
        const PictureFontSize size = pictureFontSize(picture.fontName, t.height);
        // Point size for the image's resolution; the painter's scale makes it `em` units.
        font.setPointSizeF(size.em * 72.0 / imageDpi);
        painter.setFont(font);
        // Metrics are taken on the image at its resolution, so the centring width is the width the
        // painter draws.
        const QFontMetricsF metrics(font, &image);
        const QString text = decodeCp1252(t.text);
        const double left = t.centred ? t.x + (kPicturePitch - metrics.horizontalAdvance(text)) / 2 : t.x;
        painter.setPen(Qt::black);
        painter.drawText(QPointF(left, pictureTextTop(t) + metrics.ascent()), text);
    }
    painter.end();
    return image;
}

QByteArray postScriptBoldName(const QString& family) {
    static const QHash<QString, QByteArray> known = {
        {QStringLiteral("arial"), "Arial-BoldMT"},
        {QStringLiteral("times new roman"), "TimesNewRomanPS-BoldMT"},
        {QStringLiteral("courier new"), "CourierNewPS-BoldMT"},
        {QStringLiteral("helvetica"), "Helvetica-Bold"},
        {QStringLiteral("times"), "Times-Bold"},
        {QStringLiteral("courier"), "Courier-Bold"},
    };
    // Known families are matched after trimming and lower-casing, so " Arial " and "ARIAL" both
    // give Arial-BoldMT.
    if (auto it = known.constFind(family.trimmed().toLower()); it != known.constEnd())
        return *it;
    // A name PostScript can carry: letters and digits of the family, then the style.
    QByteArray name;
    for (const QChar ch : family) {
        if (ch.unicode() < 128 && ch.isLetterOrNumber())
            name += char(ch.unicode());
    }
    // The family's ASCII letters and digits are kept: "My Font 2" gives "MyFont2-Bold". A family
    // with none of them gives "Helvetica-Bold".
    return (name.isEmpty() ? QByteArray("Helvetica") : name) + "-Bold";
}

QByteArray gridPictureEps(const GridPicture& picture, const QString& title) {
    // 0.75 points per picture unit, so an extent of 480 gives 360 points.
    const double scale = 72.0 / kUnitsPerInch;
    const int extent = picture.extent;
    // Rounded up so the integer box never cuts into the exact one: an extent of 481 is 360.75
    // points and gives a box of 361.
    const int box = int(std::ceil(extent * scale));
    const QByteArray font = postScriptBoldName(picture.fontName);

    QByteArray ps;
    auto line = [&ps](const QByteArray& text) { ps += text + '\n'; };
    line("%!PS-Adobe-3.0 EPSF-3.0");
    line("%%Creator: Quadrel7");
    if (!title.isEmpty())
        line("%%Title: " + dscText(title));
    line("%%BoundingBox: 0 0 " + QByteArray::number(box) + ' ' + QByteArray::number(box));
    line("%%HiResBoundingBox: 0 0 " + QByteArray::number(extent * scale, 'f', 2) + ' ' +
         QByteArray::number(extent * scale, 'f', 2));
    line("%%DocumentNeededResources: font " + font);
    line("%%LanguageLevel: 2");
    line("%%EndComments");
    line("%%BeginProlog");
    // The letters are Windows-1252 bytes: Latin-1 with the extra letters and
    // marks of 128..159, and the ASCII quote, hyphen and accent of the code page.
    line("/Win1252Encoding ISOLatin1Encoding 256 array copy def");
    line("Win1252Encoding 39 /quotesingle put Win1252Encoding 45 /hyphen put Win1252Encoding 96 /grave put");
    line("Win1252Encoding 128 [/Euro /.notdef /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl");
    line(" /circumflex /perthousand /Scaron /guilsinglleft /OE /.notdef /Zcaron /.notdef /.notdef /quoteleft");
    line(" /quoteright /quotedblleft /quotedblright /bullet /endash /emdash /tilde /trademark /scaron");
    line(" /guilsinglright /oe /.notdef /zcaron /Ydieresis] putinterval");
    // If the named bold font is not available as a resource, Helvetica-Bold stands in, so the EPS
    // still has a font to show with.
    line("/QuadrelGridBase /" + font + " /Font resourcestatus {pop pop /" + font +
         "} {/Helvetica-Bold} ifelse def");
    // Copies the base font's dictionary except FID, sets the Windows-1252 encoding and defines the
    // result as QuadrelGridFont, so the record's bytes select the intended glyphs.
    line("/QuadrelGridFont QuadrelGridBase findfont dup length dict begin");
    line(" {1 index /FID ne {def} {pop pop} ifelse} forall");
    line(" /Encoding Win1252Encoding def currentdict end definefont pop");
    // x y w h: a square outlined one unit wide, filled white or black.
    line("/sq {4 copy rectfill 1 setgray 4 2 roll 1 add exch 1 add exch 4 2 roll 2 sub exch 2 sub exch");
    line(" rectfill 0 setgray} bind def");
    line("/bk {rectfill} bind def");
    // string x y: text from its baseline; string cx y: centred on cx by its own width.
    line("/lt {moveto show} bind def");
    // Centring measures the string with the PostScript font's own widths at print time.
    line("/ct {moveto dup stringwidth pop -2 div 0 rmoveto show} bind def");
    line("/sz {/QuadrelGridFont findfont exch scalefont setfont} bind def");
    line("%%EndProlog");
    line("%%Page: 1 1");
    line("save");
    // Scales picture units to points, so every coordinate after this line is in picture units.
    line(QByteArray::number(scale, 'f', 6) + " dup scale");
    line("0 setgray");

    double currentEm = -1;
    // PostScript's y axis points up, so each picture y is flipped within the extent.
    auto y = [extent](double v) { return extent - v; };
    auto num = [](double v) { return QByteArray::number(v, 'f', 2); };
    for (const PictureOp& op : picture.ops) {
        if (const auto* s = std::get_if<PictureSquare>(&op)) {
            // The lower-left corner of the block comes from flipping the square's bottom edge at y
            // + pitch + 1. A square at y 0 gets extent − pitch − 1.
            const QByteArray rect = QByteArray::number(s->x) + ' ' + num(y(s->y + kPicturePitch + 1)) + ' ' +
                                    QByteArray::number(kPicturePitch + 1) + ' ' +
                                    QByteArray::number(kPicturePitch + 1);
            line(rect + (s->black ? " bk" : " sq"));
            continue;
        }
        const auto& t = std::get<PictureText>(op);
        const PictureFontSize size = pictureFontSize(picture.fontName, t.height);
        // sz is written only when the em changes, so a run of texts of one height sets the font
        // once.
        if (size.em != currentEm) {
            line(num(size.em) + " sz");
            currentEm = size.em;
        }
        // The baseline is the text's top plus its ascent, flipped into PostScript's upward y.
        const double baseline = y(pictureTextTop(t) + size.ascent);
        if (t.centred)
            line(psString(t.text) + ' ' + QByteArray::number(pictureTextCentre(t)) + ' ' + num(baseline) + " ct");
        else
            line(psString(t.text) + ' ' + QByteArray::number(t.x) + ' ' + num(baseline) + " lt");
    }
    line("restore");
    line("showpage");
    line("%%Trailer");
    line("%%EOF");
    return ps;
}

} // namespace quadrel
