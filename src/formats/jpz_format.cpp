/*
 * Reads and writes the JPZ XML crossword format, unzipping it first when the bytes begin with a
 * zip signature. readJpz walks the XML as a stream of start elements and keeps two pieces of
 * state. One is whether the grid element has been seen, which decides what a title element means;
 * the other is which clue list is open. writeJpz writes the grid square by square while numbering
 * entry starts and collecting each entry as a word. It then writes the word spans and, for each
 * direction, the clues that point at those words by id.
 */
#include "jpz_format.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace quadrel {

namespace {

// Nothing a puzzle needs comes near this: a bound against zip bombs.
constexpr qsizetype kLargestPuzzleXml = 16 * 1024 * 1024;

// Every archive problem other than an unsupported compression method ends in this one message.
[[noreturn]] void damagedZip() { throw FormatError(QStringLiteral("The zipped JPZ file is damaged.")); }

QString textOf(QXmlStreamReader& xml) {
    // All the text inside the element, formatting tags dropped; the blanks
    // inside are the author's.
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}

} // namespace

QByteArray firstFileInZip(QByteArrayView zip) {
    QByteArray bytes = zip.toByteArray();
    QBuffer buffer(&bytes);
    QuaZip archive(&buffer);
    if (!archive.open(QuaZip::mdUnzip) || !archive.goToFirstFile())
        damagedZip();
    QuaZipFileInfo64 info;
    // The declared size is checked before anything is inflated, so an archive claiming more than
    // 16 MiB is refused outright.
    if (!archive.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(kLargestPuzzleXml))
        damagedZip();
    // Method 0 is stored and Z_DEFLATED is deflate; those are the only two read.
    if (info.method != 0 && info.method != Z_DEFLATED)
        throw FormatError(QStringLiteral("The zipped JPZ file uses a compression Quadrel cannot read."));
    QuaZipFile file(&archive);
    if (!file.open(QIODevice::ReadOnly))
        damagedZip();
    // Read one byte past the bound: a file that lies about its size is refused too.
    const QByteArray out = file.read(kLargestPuzzleXml + 1);
    file.close(); // checks the data against its CRC
    // Three checks follow the read: more than the bound, a CRC or read error, or a size other than
    // the one the header declared. For example, a header that says 1000 bytes over data that
    // inflates to 2000 is refused.
    if (out.size() > kLargestPuzzleXml || file.getZipError() != UNZ_OK || quint64(out.size()) != info.uncompressedSize)
        damagedZip();
    return out;
}

ExchangeGrid readJpz(QByteArrayView bytes) {
    // A zip archive begins with "PK"; anything else is taken as the XML itself.
    const QByteArray xmlText = bytes.startsWith("PK") ? firstFileInZip(bytes) : bytes.toByteArray();
    QXmlStreamReader xml(xmlText);
    ExchangeGrid g;
    bool sawGrid = false;
    std::map<int, QString>* currentList = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == QLatin1String("rectangular-puzzle")) {
            g.alphabet = a.value(QLatin1String("alphabet")).toString();
        } else if (name == QLatin1String("title") && !sawGrid) {
            g.title = textOf(xml);
        } else if (name == QLatin1String("creator")) {
            g.author = textOf(xml);
        } else if (name == QLatin1String("copyright")) {
            g.copyright = textOf(xml);
        } else if (name == QLatin1String("description")) {
            g.notes = textOf(xml);
        } else if (name == QLatin1String("grid")) {
            g.width = a.value(QLatin1String("width")).toInt();
            g.height = a.value(QLatin1String("height")).toInt();
            // This is the same 1..100 bound as the other readers; a missing attribute reads as 0
            // and is refused.
            if (g.width <= 0 || g.height <= 0 || g.width > 100 || g.height > 100)
                throw FormatError(QStringLiteral("The JPZ file has no usable grid size."));
            // Squares start as blocks, so any square the file never lists stays black.
            g.cells.assign(size_t(g.width * g.height), QString());
            g.circled.assign(g.cells.size(), false);
            sawGrid = true;
        } else if (name == QLatin1String("cell") && sawGrid) {
            const int x = a.value(QLatin1String("x")).toInt();
            const int y = a.value(QLatin1String("y")).toInt();
            if (x < 1 || y < 1 || x > g.width || y > g.height)
                throw FormatError(QStringLiteral("A square of the JPZ file lies outside its grid."));
            // x and y are 1-based: x=3, y=2 on a width-15 grid gives index 17.
            const size_t i = size_t((y - 1) * g.width + x - 1);
            const QStringView type = a.value(QLatin1String("type"));
            if (type == QLatin1String("block") || type == QLatin1String("void"))
                g.cells[i] = QString();
            else {
                const QString solution = a.value(QLatin1String("solution")).toString().trimmed();
                // A white square without a solution attribute gets a single space, the same
                // blank-letter marker the other readers use.
                g.cells[i] = solution.isEmpty() ? QStringLiteral(" ") : solution;
            }
            g.circled[i] = a.value(QLatin1String("background-shape")) == QLatin1String("circle");
        } else if (name == QLatin1String("clues")) {
            // Each clues element starts with no list, so clues under a heading that names neither
            // direction are dropped.
            currentList = nullptr;
        } else if (name == QLatin1String("title") && sawGrid) {
            const QString heading = textOf(xml);
            // The heading is matched by substring after textOf drops its tags, so "<b>Across</b>"
            // and "Across clues" both work.
            if (heading.contains(QLatin1String("Across"), Qt::CaseInsensitive))
                currentList = &g.across;
            else if (heading.contains(QLatin1String("Down"), Qt::CaseInsensitive))
                currentList = &g.down;
        } else if (name == QLatin1String("clue") && currentList) {
            const int number = a.value(QLatin1String("number")).toInt();
            // Clue text exactly as written, spaces included; only tags go.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // Clues without a positive number are dropped; a repeated number keeps the later text.
            if (number > 0)
                (*currentList)[number] = text;
        }
    }
    if (xml.hasError())
        throw FormatError(QStringLiteral("The JPZ file is damaged: %1 (line %2).").arg(xml.errorString()).arg(xml.lineNumber()));
    if (!sawGrid)
        throw FormatError(QStringLiteral("The JPZ file holds no crossword grid."));
    return g;
}

QByteArray writeJpz(const ExchangeGrid& g) {
    // XML has no place for most control characters and reads a CR back as
    // LF: every text goes through exchangeText.
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("crossword-compiler-applet"));
    xml.writeDefaultNamespace(QStringLiteral("http://crossword.info/xml/crossword-compiler-applet"));
    xml.writeStartElement(QStringLiteral("rectangular-puzzle"));
    xml.writeDefaultNamespace(QStringLiteral("http://crossword.info/xml/rectangular-puzzle"));
    xml.writeAttribute(QStringLiteral("alphabet"), g.alphabet.isEmpty() ? alphabetOf(0) : exchangeText(g.alphabet));
    xml.writeStartElement(QStringLiteral("metadata"));
    xml.writeTextElement(QStringLiteral("title"), exchangeText(g.title));
    xml.writeTextElement(QStringLiteral("creator"), exchangeText(g.author));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("crossword"));
    xml.writeStartElement(QStringLiteral("grid"));
    xml.writeAttribute(QStringLiteral("width"), QString::number(g.width));
    xml.writeAttribute(QStringLiteral("height"), QString::number(g.height));
    // Attributes written after writeEmptyElement attach to that empty element, which is how the
    // grid-look element and each cell get theirs.
    xml.writeEmptyElement(QStringLiteral("grid-look"));
    xml.writeAttribute(QStringLiteral("numbering-scheme"), QStringLiteral("normal"));
    const auto white = [&](int c, int r) { return c >= 1 && r >= 1 && c <= g.width && r <= g.height && !g.cell(c, r).isEmpty(); };
    // One entry holds its id in the word list, its printed number, its direction, its starting
    // square and its length in squares.
    struct Word {
        int id;
        int number;
        bool across;
        int column;
        int row;
        int length;
    };
    std::vector<Word> words;
    int number = 0;
    for (int r = 1; r <= g.height; ++r) {
        for (int c = 1; c <= g.width; ++c) {
            xml.writeEmptyElement(QStringLiteral("cell"));
            xml.writeAttribute(QStringLiteral("x"), QString::number(c));
            xml.writeAttribute(QStringLiteral("y"), QString::number(r));
            if (!white(c, r)) {
                xml.writeAttribute(QStringLiteral("type"), QStringLiteral("block"));
                continue;
            }
            const QString letters = cellLetters(g.cell(c, r));
            if (!letters.isEmpty())
                xml.writeAttribute(QStringLiteral("solution"), letters);
            // This is the same entry-start rule as the .ipuz writer: the square before is a block
            // or the edge and the next one is white, so a one-square run gets no number.
            const bool across = !white(c - 1, r) && white(c + 1, r);
            const bool down = !white(c, r - 1) && white(c, r + 1);
            if (!across && !down)
                continue;
            ++number;
            xml.writeAttribute(QStringLiteral("number"), QString::number(number));
            // Counts white squares from the start until a block or the edge; for example, a run
            // from column 3 to column 7 gives 5.
            const auto length = [&](int dc, int dr) {
                int n = 0;
                while (white(c + n * dc, r + n * dr))
                    ++n;
                return n;
            };
            if (across)
                words.push_back({int(words.size()) + 1, number, true, c, r, length(1, 0)});
            if (down)
                words.push_back({int(words.size()) + 1, number, false, c, r, length(0, 1)});
        }
    }
    xml.writeEndElement(); // grid
    for (const Word& w : words) {
        xml.writeEmptyElement(QStringLiteral("word"));
        xml.writeAttribute(QStringLiteral("id"), QString::number(w.id));
        // The span covers the coordinate that varies: an across word at row 2, column 3, length 5
        // gets x="3-7" and y="2", while a single square would get just its number.
        const QString span = [&](int from, int n) {
            return n > 1 ? QStringLiteral("%1-%2").arg(from).arg(from + n - 1) : QString::number(from);
        }(w.across ? w.column : w.row, w.length);
        xml.writeAttribute(QStringLiteral("x"), w.across ? span : QString::number(w.column));
        xml.writeAttribute(QStringLiteral("y"), w.across ? QString::number(w.row) : span);
    }
    // Writes two clue lists, across and then down, each listing the words of its direction in id
    // order.
    for (const bool across : {true, false}) {
        xml.writeStartElement(QStringLiteral("clues"));
        xml.writeAttribute(QStringLiteral("ordering"), QStringLiteral("normal"));
        xml.writeStartElement(QStringLiteral("title"));
        xml.writeTextElement(QStringLiteral("b"), across ? QStringLiteral("Across") : QStringLiteral("Down"));
        xml.writeEndElement();
        const std::map<int, QString>& list = across ? g.across : g.down;
        for (const Word& w : words) {
            if (w.across != across)
                continue;
            xml.writeStartElement(QStringLiteral("clue"));
            xml.writeAttribute(QStringLiteral("word"), QString::number(w.id));
            xml.writeAttribute(QStringLiteral("number"), QString::number(w.number));
            // An entry without a clue still gets an empty clue element, so every word has one.
            xml.writeCharacters(list.count(w.number) ? exchangeText(list.at(w.number)) : QString());
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement(); // crossword
    xml.writeEndElement(); // rectangular-puzzle
    xml.writeEndElement(); // applet
    xml.writeEndDocument();
    return out;
}

} // namespace quadrel
