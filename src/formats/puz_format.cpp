#include "puz_format.h"

#include "cp1252.h"
#include "grid_geometry.h"

#include <QMap>
#include <QtEndian>

namespace quadrel {

namespace {

constexpr int kHeaderSize = 0x34;
const QByteArray kMagic("ACROSS&DOWN\0", 12);
constexpr quint16 kOrdinaryPuzzle = 0x0001;
constexpr quint16 kDiagramlessBit = 0x0400; // the puzzle type 0x0401
constexpr char kDiagramlessBlock = ':';      // a diagramless file's black square

quint16 read16(QByteArrayView b, int at) { return qFromLittleEndian<quint16>(b.data() + at); }

void put16(QByteArray& b, int at, quint16 v) { qToLittleEndian<quint16>(v, b.data() + at); }

// The NUL-terminated strings after the grids, read one at a time.
class StringReader {
public:
    StringReader(QByteArrayView bytes, qsizetype at)
        : bytes_(bytes)
        , at_(at) {}
    // Returns the bytes up to the next NUL and steps past it. Running out of data or finding no
    // NUL is an error, so a clue count larger than the strings present fails here.
    QByteArray next() {
        if (at_ >= bytes_.size())
            throw FormatError(QStringLiteral("The .puz file ends before its clues do."));
        const qsizetype end = bytes_.indexOf('\0', at_);
        if (end < 0)
            throw FormatError(QStringLiteral("The .puz file ends before its clues do."));
        const QByteArray s = bytes_.sliced(at_, end - at_).toByteArray();
        at_ = end + 1;
        return s;
    }
    qsizetype position() const { return at_; }

private:
    QByteArrayView bytes_;
    qsizetype at_;
};

// The checksum of the texts as the header's checksums cover them.
quint16 textChecksum(const QByteArray& title, const QByteArray& author, const QByteArray& copyright,
                     const QList<QByteArray>& clues, const QByteArray& notes, quint16 c) {
    for (const QByteArray* s : {&title, &author, &copyright}) {
        if (!s->isEmpty())
            c = puzChecksum(*s + '\0', c);
    }
    for (const QByteArray& clue : clues)
        c = puzChecksum(clue, c);
    if (!notes.isEmpty())
        c = puzChecksum(notes + '\0', c);
    return c;
}

struct Checksums {
    quint16 file;
    quint16 cib;
    QByteArray masked; // 8 bytes: four low, then four high
};

Checksums checksumsOf(QByteArrayView header, QByteArrayView solution, QByteArrayView state, const QByteArray& title,
                      const QByteArray& author, const QByteArray& copyright, const QList<QByteArray>& clues,
                      const QByteArray& notes) {
    Checksums out;
    // The header checksum covers the eight bytes from 0x2C: width, height, clue count and the two
    // 16-bit fields after it, which the reader treats as the puzzle type and the scramble flag.
    out.cib = puzChecksum(header.sliced(0x2C, 8));
    quint16 c = puzChecksum(solution, out.cib);
    c = puzChecksum(state, c);
    out.file = textChecksum(title, author, copyright, clues, notes, c);
    const quint16 sol = puzChecksum(solution);
    const quint16 grid = puzChecksum(state);
    const quint16 part = textChecksum(title, author, copyright, clues, notes, 0);
    // Each of the four checksums computed from zero is split into bytes: the low bytes are XORed
    // with the first four key characters and the high bytes with the last four.
    const char* key = "ICHEATED";
    const quint16 parts[4] = {out.cib, sol, grid, part};
    out.masked.resize(8);
    for (int i = 0; i < 4; ++i) {
        out.masked[i] = char(key[i] ^ (parts[i] & 0xFF));
        out.masked[i + 4] = char(key[i + 4] ^ (parts[i] >> 8));
    }
    return out;
}

QString text(const QByteArray& bytes) { return decodeCp1252(bytes); }

} // namespace

// Rotates the 16-bit sum right by one and adds each byte. From 0, "A" (0x41) gives 0x0041; then
// "B" rotates 0x0041 into 0x8020 and adds 0x42, giving 0x8062.
quint16 puzChecksum(QByteArrayView data, quint16 c) {
    for (char ch : data) {
        c = (c & 1) ? quint16((c >> 1) + 0x8000) : quint16(c >> 1);
        c = quint16(c + quint8(ch));
    }
    return c;
}

ExchangeGrid readPuz(QByteArrayView bytes) {
    // Some files carry a few bytes before the header.
    const qsizetype magicAt = bytes.indexOf(QByteArrayView(kMagic));
    // The magic sits two bytes into the header, after the file checksum, so it must be found at
    // offset 2 or later; the view is then cut to start at the header.
    if (magicAt < 2)
        throw FormatError(QStringLiteral("This is not a .puz file (its header is missing)."));
    bytes = bytes.sliced(magicAt - 2);
    if (bytes.size() < kHeaderSize)
        throw FormatError(QStringLiteral("The .puz file is cut short in its header."));
    const QByteArrayView header = bytes.first(kHeaderSize);
    const int width = quint8(header[0x2C]);
    const int height = quint8(header[0x2D]);
    const int clueCount = read16(header, 0x2E);
    if (read16(header, 0x32) != 0)
        throw FormatError(QStringLiteral("The .puz file's solution is scrambled; unlock it in the program that "
                                         "made it, then import it again."));
    if (width == 0 || height == 0)
        throw FormatError(QStringLiteral("The .puz file has no grid."));
    const qsizetype cells = qsizetype(width) * height;
    if (bytes.size() < kHeaderSize + 2 * cells)
        throw FormatError(QStringLiteral("The .puz file is cut short in its grid."));
    const QByteArrayView solution = bytes.sliced(kHeaderSize, cells);
    const QByteArrayView state = bytes.sliced(kHeaderSize + cells, cells);

    StringReader strings(bytes, kHeaderSize + 2 * cells);
    const QByteArray title = strings.next();
    const QByteArray author = strings.next();
    const QByteArray copyright = strings.next();
    QList<QByteArray> clues;
    for (int i = 0; i < clueCount; ++i)
        clues.append(strings.next());
    const QByteArray notes = strings.position() < bytes.size() ? strings.next() : QByteArray();

    if (puzChecksum(header.sliced(0x2C, 8)) != read16(header, 0x0E))
        throw FormatError(QStringLiteral("The .puz file's header is damaged (its checksum does not match)."));
    const Checksums sums = checksumsOf(header, solution, state, title, author, copyright, clues, notes);
    if (sums.file != read16(header, 0) || sums.masked != header.sliced(0x10, 8).toByteArray())
        throw FormatError(QStringLiteral("The .puz file is damaged (its checksums do not match)."));
    // Refused for what it is before its clues are matched to a grid they do not fit.
    const bool diagramless = (read16(header, 0x30) & kDiagramlessBit) != 0 || solution.contains(kDiagramlessBlock) ||
                             state.contains(kDiagramlessBlock);
    checkGridShape(width, height, diagramless);

    ExchangeGrid g;
    g.width = width;
    g.height = height;
    g.cells.resize(size_t(cells));
    // '.' is a black square, '-' a white one with no letter, and any other byte a Windows-1252
    // letter.
    for (qsizetype i = 0; i < cells; ++i) {
        const char ch = solution[i];
        if (ch == '.')
            g.cells[size_t(i)] = QString();
        else if (ch == '-')
            g.cells[size_t(i)] = QStringLiteral(" ");
        else
            g.cells[size_t(i)] = QString(QChar(cp1252ToUnicode(quint8(ch))));
    }
    g.title = text(title);
    g.author = text(author);
    g.copyright = text(copyright);
    g.notes = text(notes);

    // Extra sections: rebus squares and circles.
    qsizetype at = strings.position();
    QByteArray rebusGrid;
    QMap<int, QString> rebusTable;
    // Each section is a 4-byte name, a 16-bit length at +4, two more bytes, the data and a
    // trailing NUL, hence the step of 8 + length + 1. GRBS and GEXT are used only with one byte
    // per square, and a section running past the end stops the scan.
    while (at + 8 <= bytes.size()) {
        const QByteArray name = bytes.sliced(at, 4).toByteArray();
        const int length = read16(bytes, int(at + 4));
        if (at + 8 + length > bytes.size())
            break;
        const QByteArray data = bytes.sliced(at + 8, length).toByteArray();
        if (name == "GRBS" && data.size() == cells)
            rebusGrid = data;
        else if (name == "RTBL") {
            for (const QByteArray& item : data.split(';')) {
                const qsizetype colon = item.indexOf(':');
                if (colon > 0)
                    rebusTable[item.left(colon).trimmed().toInt()] = text(item.sliced(colon + 1));
            }
        } else if (name == "GEXT" && data.size() == cells) {
            g.circled.resize(size_t(cells));
            for (qsizetype i = 0; i < cells; ++i)
                g.circled[size_t(i)] = (quint8(data[i]) & 0x80) != 0;
        }
        at += 8 + length + 1;
    }
    for (qsizetype i = 0; i < rebusGrid.size(); ++i) {
        const int key = quint8(rebusGrid[i]);
        // Only a white square takes a rebus, and only one with letters: a
        // damaged table must not turn it black.
        const QString& cell = g.cells[size_t(i)];
        // A GRBS byte is the RTBL key plus one, so byte 1 with the table entry " 0:HEART" makes
        // the square "HEART"; byte 0 means no rebus.
        if (key > 0 && !cell.isEmpty() && !rebusTable.value(key - 1).trimmed().isEmpty())
            g.cells[size_t(i)] = rebusTable[key - 1];
    }

    // The clues come in entry order: across before down on each square.
    int next = 0;
    for (const EntryStart& e : entryStarts(g)) {
        if (e.across && next < clues.size())
            g.across[e.number] = text(clues[next++]);
        if (e.down && next < clues.size())
            g.down[e.number] = text(clues[next++]);
    }
    // Only surplus clues fail: with 11 clues for 10 entries, next ends at 10. With fewer clues
    // than entries, next equals the clue count and the last entries get no clue.
    if (next != clues.size())
        throw FormatError(QStringLiteral("The .puz file has %1 clues for a grid of %2 entries.").arg(clues.size()).arg(next));
    return g;
}

QByteArray writePuz(const ExchangeGrid& g) {
    const int cells = g.width * g.height;
    QByteArray header(kHeaderSize, '\0');
    header.replace(2, kMagic.size(), kMagic);
    header.replace(0x18, 4, QByteArray("1.3\0", 4));
    header[0x2C] = char(g.width);
    header[0x2D] = char(g.height);
    put16(header, 0x30, kOrdinaryPuzzle);

    // Black squares stay '.' in both grids, while the solver's grid marks every white square '-'
    // so the exported puzzle starts unsolved.
    QByteArray solution(cells, '.');
    QByteArray state(cells, '.');
    for (int i = 0; i < cells; ++i) {
        const QString& cell = g.cells[size_t(i)];
        if (cell.isEmpty())
            continue;
        // The first letter of a rebus; no letter (or none the code page has) is an empty square.
        const QString letters = cellLetters(cell);
        const int code = letters.isEmpty() ? -1 : unicodeToCp1252(letters.toUcs4().constFirst());
        // Anything but a positive code, including a square with no letters at all, writes '-', a
        // white square with no letter.
        solution[i] = char(code > 0 ? code : '-');
        state[i] = '-';
    }
    // A NUL would end a string early and shift every clue after it.
    const auto written = [](const QString& s) { return encodeCp1252Lossy(exchangeText(s)); };
    QList<QByteArray> clues;
    // Clues are laid out in the entry order the reader expects, across before down on each
    // starting square, and an entry without a clue gets an empty string.
    for (const EntryStart& e : entryStarts(g)) {
        if (e.across)
            clues.append(written(g.across.count(e.number) ? g.across.at(e.number) : QString()));
        if (e.down)
            clues.append(written(g.down.count(e.number) ? g.down.at(e.number) : QString()));
    }
    // The clue count must be in the header before checksumsOf runs, since the header checksum
    // covers 0x2C to 0x33.
    put16(header, 0x2E, quint16(clues.size()));
    const QByteArray title = written(g.title);
    const QByteArray author = written(g.author);
    const QByteArray copyright = written(g.copyright);
    const QByteArray notes = written(g.notes);
    const Checksums sums = checksumsOf(header, solution, state, title, author, copyright, clues, notes);
    put16(header, 0, sums.file);
    put16(header, 0x0E, sums.cib);
    header.replace(0x10, 8, sums.masked);

    QByteArray out = header + solution + state;
    for (const QByteArray* s : {&title, &author, &copyright})
        out += *s + '\0';
    for (const QByteArray& clue : clues)
        out += clue + '\0';
    // Notes are always written with their NUL, even when empty, while textChecksum leaves empty
    // notes out of the sums.
    out += notes + '\0';
    return out;
}

} // namespace quadrel
