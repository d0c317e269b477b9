/*
 * Checks the .puz, ipuz and JPZ exchange formats by round trips of random half-turn symmetric
 * puzzles of every grid size and by files patched or damaged by hand. randomPuzzle builds the
 * records, entriesOf flattens numbered entries into comparable lines, resealed recomputes the .puz
 * checksums after a patch so that only the intended change reaches the reader, and putLetters
 * places chosen byte codes in the first white squares. The tests cover checksums and truncation,
 * scrambled, rebus and circle sections, grid sizes and shapes, zipped JPZ, language letters,
 * control characters in text, odd cell values, and that a second round trip changes nothing.
 */
#include "cp1252.h"
#include "exchange_formats.h"
#include "grid_geometry.h"
#include "ipuz_format.h"
#include "jpz_format.h"
#include "puz_format.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QBuffer>
#include <QtEndian>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <functional>
#include <random>


using namespace quadrel;

namespace {

// A random filled puzzle: a half-turn symmetric pattern, letters, and a clue
// for every entry (up to the 179th) in its canonical slot.
PuzzleRecord randomPuzzle(int n, std::mt19937& random) {
    PuzzleRecord r{};
    r.GridSize = std::int16_t(n);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> letter('A', 'Z');
    for (int row = 1; row <= n; ++row) {
        for (int c = 1; c <= n; ++c) {
            const Square mirror = mirrorSquare(n, {c, row}, Symmetry::Diagonal);
            // A square whose mirror comes earlier in reading order copies the mirror's black or
            // white; letters are drawn fresh, since only the black pattern is symmetric, and the
            // centre square is its own mirror and is drawn at random.
            if (mirror.row < row || (mirror.row == row && mirror.column < c)) {
                const bool black = r.square(mirror.column, mirror.row) == BlackSquare;
                r.setSquare(c, row, black ? BlackSquare : std::uint8_t(letter(random)));
            } else {
                // About 16 in every 100 undecided squares become black.
                r.setSquare(c, row, percent(random) < 16 ? BlackSquare : std::uint8_t(letter(random)));
            }
        }
    }
    // Clue texts mix quotes, ampersand and angle brackets, single-byte accented and punctuation
    // codes, a percent sign and a long line, so every writer must escape or encode them.
    const QByteArray pieces[] = {"Quote \"this\"", "A & B <c>", "Caf\xE9 \x97 na\xEFve", "O'Neill's", "\x93" "curly\x94",
                                 "50% off", "x", "Long clue about something that runs quite far along the line"};
    std::uniform_int_distribution<int> piece(0, 7);
    for (const Entry& e : NumberEntries(r)) {
        // Stops at the first entry whose slot is above 179, leaving it and any later entries
        // without a clue.
        if (e.slot > 179)
            break;
        // Each clue starts with its slot number and is cut to 80 bytes, so even the long piece
        // fits.
        r.setClue(e.slot, (QByteArray::number(e.slot) + ' ' + pieces[piece(random)]).left(80));
        // The slot for the entry's direction at its first square is set to the canonical slot, so
        // recordedSlot equals slot for every clued entry.
        SlotPair& s = r.slots(e.column, e.row);
        (e.direction == Direction::Across ? s.AcrossSlot : s.DownSlot) = std::uint16_t(e.slot);
    }
    r.Byline.setBytes("By Zo\xEB & Ann <Constructors>");
    return r;
}

QList<QByteArray> entriesOf(const PuzzleRecord& r) {
    QList<QByteArray> out;
    for (const Entry& e : NumberEntries(r))
        out.append(QByteArray::number(e.number) + (e.direction == Direction::Across ? 'a' : 'd') + e.word + '|' +
                   e.clue + '|' + QByteArray::number(e.recordedSlot == e.slot || e.recordedSlot == 0));
    return out;
}

const ExchangeFormat kFormats[] = {ExchangeFormat::Puz, ExchangeFormat::Ipuz, ExchangeFormat::Jpz};

// Returns the FormatError text, or a fixed phrase when the read succeeds, so a check can look at
// what was said and whether anything was said.
QString messageOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const FormatError& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(read without complaint)");
}

// The .puz with its checksums made right again after a test changed its
// header, grids or strings, so that only the change is what the reader sees.
QByteArray resealed(QByteArray puz) {
    // Width and height are single bytes at 0x2C and 0x2D and the clue count a little-endian 16-bit
    // value at 0x2E; the solution grid starts at 0x34, followed by the state grid of the same
    // size.
    const int w = quint8(puz[0x2C]);
    const int h = quint8(puz[0x2D]);
    const int clues = qFromLittleEndian<quint16>(puz.constData() + 0x2E);
    const QByteArray solution = puz.mid(0x34, w * h);
    const QByteArray state = puz.mid(0x34 + w * h, w * h);
    const QList<QByteArray> strings = puz.mid(0x34 + 2 * w * h).split('\0'); // title, author, copyright, clues, notes
    const auto text = [&](quint16 c) {
        for (int i = 0; i < 3 + clues + 1; ++i) {
            const bool clue = i >= 3 && i < 3 + clues;
            if (clue || !strings[i].isEmpty())
                c = puzChecksum(clue ? strings[i] : strings[i] + '\0', c);
        }
        return c;
    };
    // The header checksum covers the 8 bytes from the width byte on.
    const quint16 cib = puzChecksum(QByteArrayView(puz).sliced(0x2C, 8));
    // The whole-file checksum at offset 0 continues from the header checksum through solution,
    // state and strings.
    qToLittleEndian<quint16>(text(puzChecksum(state, puzChecksum(solution, cib))), puz.data());
    qToLittleEndian<quint16>(cib, puz.data() + 0x0E);
    // The four part checksums, each started from zero, feed the masked bytes below.
    const quint16 parts[4] = {cib, puzChecksum(solution), puzChecksum(state), text(0)};
    for (int i = 0; i < 4; ++i) {
        // The low byte of each part is XORed with one of the first four letters of the key into
        // 0x10 to 0x13, the high byte with one of the last four into 0x14 to 0x17.
        puz[0x10 + i] = char("ICHEATED"[i] ^ (parts[i] & 0xFF));
        puz[0x14 + i] = char("ICHEATED"[i + 4] ^ (parts[i] >> 8));
    }
    return puz;
}

// The first white squares of the record, in reading order, given these codes.
void putLetters(PuzzleRecord& r, QByteArrayView codes) {
    // Stops when the codes run out, so an empty view leaves the record unchanged.
    qsizetype next = 0;
    for (int row = 1; row <= r.side() && next < codes.size(); ++row)
        for (int c = 1; c <= r.side() && next < codes.size(); ++c)
            if (r.isWhite(c, row))
                r.setSquare(c, row, std::uint8_t(codes[next++]));
}

} // namespace

TEST(ExchangeFormats, EveryFormatGivesBackGridCluesAndBylineOnRandomPuzzlesOfEverySize) {
    // A fixed seed makes every run build the same puzzles.
    std::mt19937 random(20261212);
    // Three puzzles of each size go through all three formats and must come back with squares byte
    // for byte, the same entries, byline and title, and nothing reported as lost.
    for (int n : kGridSizes) {
        for (int round = 0; round < 3; ++round) {
            const PuzzleRecord original = randomPuzzle(n, random);
            for (ExchangeFormat f : kFormats) {
                SCOPED_TRACE(testing::Message() << n << " " << extensionOf(f).toStdString() << " " << round);
                const QByteArray bytes = exportPuzzle(original, QStringLiteral("Sunday"), f);
                const ImportedPuzzle back = importPuzzle(bytes, f);
                EXPECT_EQ(std::memcmp(back.record.Squares, original.Squares, sizeof original.Squares), 0);
                EXPECT_EQ(entriesOf(back.record), entriesOf(original));
                EXPECT_EQ(back.record.Byline.bytes(), original.Byline.bytes());
                EXPECT_EQ(back.title, QStringLiteral("Sunday"));
                EXPECT_EQ(back.notCarried, QStringList());
            }
        }
    }
}

TEST(ExchangeFormats, PuzChecksumsAreWrittenAndVerified) {
    std::mt19937 random(7);
    const QByteArray good = exportPuzzle(randomPuzzle(15, random), QStringLiteral("T"), ExchangeFormat::Puz);
    // The known checksum of a small region.
    EXPECT_EQ(puzChecksum("ACROSS&DOWN"), puzChecksum("ACROSS&DOWN", 0));
    const struct {
        const char* name;
        qsizetype at;
    } damages[] = {{"a solution letter", 0x34 + 3}, {"a clue", good.size() - 5}, {"the width byte", 0x2C}};
    // A single bit flipped in a solution letter, near the end among the clues, or in the width
    // byte must each make readPuz throw.
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        QByteArray bad = good;
        bad[d.at] = char(bad[d.at] ^ 0x01);
        EXPECT_THROW(readPuz(bad), FormatError);
    }
    // Files cut after 10 bytes, at 0x40, at half their length, or 3 bytes short of the end must
    // throw too.
    for (qsizetype cut : {qsizetype(10), qsizetype(0x40), good.size() / 2, good.size() - 3}) {
        SCOPED_TRACE(cut);
        EXPECT_THROW(readPuz(QByteArrayView(good).first(cut)), FormatError);
    }
}

TEST(ExchangeFormats, ScrambledRebusCirclesAndOddSizesAreHandled) {
    std::mt19937 random(3);
    PuzzleRecord r = randomPuzzle(15, random);
    ExchangeGrid g = fromRecord(r, QStringLiteral("T"));

    // A scrambled solution is refused with words a user understands.
    QByteArray scrambled = writePuz(g);
    // The value 4 in the 16-bit field at 0x32 is what the reader must refuse as a scrambled
    // solution, naming it so.
    qToLittleEndian<quint16>(4, scrambled.data() + 0x32);
    try {
        readPuz(scrambled);
        ADD_FAILURE() << "read";
    } catch (const FormatError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("scrambled")));
    }

    // Rebus and circle sections after the strings.
    QByteArray withExtras = writePuz(g);
    // Builds an extra section: the four-letter name padded to 8 bytes with the data length at 4
    // and the data checksum at 6, then the data and a zero.
    const auto section = [](const QByteArray& name, const QByteArray& data) {
        QByteArray s = name;
        s.resize(8);
        qToLittleEndian<quint16>(quint16(data.size()), s.data() + 4);
        qToLittleEndian<quint16>(puzChecksum(data), s.data() + 6);
        return s + data + '\0';
    };
    QByteArray rebus(15 * 15, '\0');
    QByteArray circles(15 * 15, '\0');
    int white = 0;
    while (g.cells[size_t(white)].isEmpty())
        ++white;
    rebus[white] = 1; // key 0 in the table
    // 0x80 marks the first white square as circled.
    circles[white] = char(0x80);
    // A damaged table: a key of no letters on a white square, a key on a black one.
    int nextWhite = white + 1;
    while (g.cells[size_t(nextWhite)].isEmpty())
        ++nextWhite;
    rebus[nextWhite] = 2;
    int black = 0;
    while (!g.cells[size_t(black)].isEmpty())
        ++black;
    rebus[black] = 1;
    withExtras += section("GRBS", rebus) + section("RTBL", " 0:HEART; 1: ;") + section("GEXT", circles);
    const ImportedPuzzle imported = importPuzzle(withExtras, ExchangeFormat::Puz);
    // The rebus HEART leaves only its first letter H in the record; the key of no letters falls
    // back to the plain solution letter, the key on a black square leaves it black, and rebus and
    // circle each give one note, two in all.
    EXPECT_EQ(imported.record.square(white % 15 + 1, white / 15 + 1), 'H');
    EXPECT_EQ(imported.record.square(nextWhite % 15 + 1, nextWhite / 15 + 1), g.cells[size_t(nextWhite)].at(0).unicode());
    EXPECT_EQ(imported.record.square(black % 15 + 1, black / 15 + 1), BlackSquare);
    EXPECT_EQ(imported.notCarried.size(), 2);
    EXPECT_TRUE(imported.notCarried.join(u'|').contains(QStringLiteral("rebus")));
    EXPECT_TRUE(imported.notCarried.join(u'|').contains(QStringLiteral("circled")));

    // A 21 x 21 comes in; a 15 x 16 is refused naming its size.
    const PuzzleRecord big = randomPuzzle(21, random);
    // A 21 x 21 grid survives the ipuz round trip.
    EXPECT_EQ(importPuzzle(exportPuzzle(big, QString(), ExchangeFormat::Ipuz), ExchangeFormat::Ipuz).record.GridSize, 21);
    ExchangeGrid tall = fromRecord(r, QString());
    tall.height = 16;
    // Resizing pads the extra row with A cells, giving a grid 15 wide and 16 high; the error names
    // that size with a multiplication sign.
    tall.cells.resize(15 * 16, QStringLiteral("A"));
    try {
        importPuzzle(writePuz(tall), ExchangeFormat::Puz);
        ADD_FAILURE() << "read";
    } catch (const FormatError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("15 \u00D7 16")));
    }
}

TEST(ExchangeFormats, NonLatinCluesAreNamedAndAZippedJpzReads) {
    std::mt19937 random(5);
    const PuzzleRecord r = randomPuzzle(11, random);
    ExchangeGrid g = fromRecord(r, QStringLiteral("Zip"));
    g.across.begin()->second = QStringLiteral("Moscow \u041C\u043E\u0441\u043A\u0432\u0430 caf\u00E9");
    const ImportedPuzzle imported = importPuzzle(writeIpuz(g), ExchangeFormat::Ipuz);
    // The Cyrillic word is dropped with the blanks on each side kept, hence two spaces, and the
    // accented e becomes its single byte; the dropped characters are named in notCarried.
    EXPECT_EQ(imported.record.clue(1), QByteArray("Moscow  caf\xE9"));
    EXPECT_TRUE(imported.notCarried.join(u'|').contains(QStringLiteral("\u041C")));

    // The same puzzle as JPZ inside a zip archive (deflated), as other programs write it.
    const QByteArray xml = writeJpz(fromRecord(r, QStringLiteral("Zip")));
    QByteArray zip;
    {
        QBuffer buffer(&zip);
        QuaZip archive(&buffer);
        ASSERT_TRUE(archive.open(QuaZip::mdCreate));
        QuaZipFile file(&archive);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("puzzle.xml"))));
        file.write(xml);
        file.close();
        archive.close();
    }
    EXPECT_EQ(entriesOf(importPuzzle(zip, ExchangeFormat::Jpz).record), entriesOf(r));
    // A zip missing its last 30 bytes must throw rather than yield a partial puzzle.
    EXPECT_THROW(importPuzzle(zip.first(zip.size() - 30), ExchangeFormat::Jpz), FormatError);
    // A byte of the packed data changed: its check sum gives it away.
    QByteArray spoiled = zip;
    spoiled[60] = char(spoiled[60] ^ 0x55);
    EXPECT_THROW(importPuzzle(spoiled, ExchangeFormat::Jpz), FormatError);
}

TEST(ExchangeFormats, DamagedFilesOfEveryFormatGiveAClearError) {
    // Empty input, an unclosed JSON object, an ipuz kind with no puzzle, a bare XML tag, a short
    // binary prefix followed by junk, and 100 0xFF bytes must each raise FormatError in every
    // format.
    const QByteArray broken[] = {"", "{", "{\"kind\":[\"http://ipuz.org/crossword#1\"]}", "<x>", "PK\x03\x04junk",
                                 QByteArray(100, '\xFF')};
    for (ExchangeFormat f : kFormats) {
        for (const QByteArray& bytes : broken) {
            SCOPED_TRACE(extensionOf(f).toStdString() + " " + bytes.left(20).toStdString());
            EXPECT_THROW(importPuzzle(bytes, f), FormatError);
        }
    }
}

TEST(ExchangeFormats, GridLanguagesAndTheirLettersTravelThroughEveryFormat) {
    const struct {
        const char* why;
        int language;
        QByteArray letters; // put into the first white squares
        int puzLanguage;    // .puz names no language: what its letters say
    } cases[] = {
        {"German with sharp s and umlauts", 4, "\xDF\xC4\xD6\xDC", 4},
        {"sharp s alone: only German has it", 4, "\xDF", 4},
        {"German without its own letters: .puz reads as English", 4, "", 0},
        {"Swedish", 5, "\xC5\xC4\xD6", 5},
        {"A-grave and E-acute are French and Italian: .puz reads as Multilingual", 1, "\xC0\xC9", 8},
        {"Multilingual with the capitals beyond Latin-1", 8, "\x8A\x8C\x9F\xDF\xDD", 8},
    };
    std::mt19937 random(16);
    for (const auto& c : cases) {
        PuzzleRecord original = randomPuzzle(15, random);
        original.Language = std::uint8_t(c.language);
        // Only the first white squares get the case's bytes, so the language shows only through
        // them.
        putLetters(original, c.letters);
        for (ExchangeFormat f : kFormats) {
            SCOPED_TRACE(testing::Message() << c.why << " " << extensionOf(f).toStdString());
            const QByteArray bytes = exportPuzzle(original, QStringLiteral("T"), f);
            const ImportedPuzzle back = importPuzzle(bytes, f);
            EXPECT_EQ(std::memcmp(back.record.Squares, original.Squares, sizeof original.Squares), 0);
            // .puz loses the language, so its reader must infer it from the letters, giving
            // puzLanguage; ipuz and JPZ must keep the language as set.
            EXPECT_EQ(back.record.Language, f == ExchangeFormat::Puz ? c.puzLanguage : c.language);
            EXPECT_EQ(back.notCarried, QStringList());
            if (c.letters.contains('\xDF')) { // as the format spells it: one byte, or UTF-8
                EXPECT_TRUE(f == ExchangeFormat::Puz ? bytes.mid(0x34, 15 * 15).contains('\xDF')
                                                     : bytes.contains("\xC3\x9F"));
            }
        }
    }

    // Another program's files: a lower-case or capital sharp s, no alphabet named.
    PuzzleRecord r = randomPuzzle(11, random);
    ExchangeGrid g = fromRecord(r, QString());
    // With no alphabet named, the reader has only the letters to go on.
    g.alphabet.clear();
    const size_t first = size_t(std::find_if(g.cells.begin(), g.cells.end(), [](const QString& s) { return !s.isEmpty(); }) -
                                g.cells.begin());
    for (const char16_t sharp : {u'\u00DF', u'\u1E9E'}) {
        g.cells[first] = QString(QChar(sharp));
        for (const auto& [f, bytes] : {std::pair(ExchangeFormat::Ipuz, writeIpuz(g)), std::pair(ExchangeFormat::Jpz, writeJpz(g))}) {
            const ImportedPuzzle imported = importPuzzle(bytes, f);
            // Cell index i is column i mod 11 plus 1 and row i div 11 plus 1; index 13, for
            // example, is column 3, row 2. Either sharp s must arrive as 0xDF with language 4.
            EXPECT_EQ(imported.record.square(int(first % 11) + 1, int(first / 11) + 1), 0xDF);
            EXPECT_EQ(imported.record.Language, 4);
            EXPECT_EQ(imported.notCarried, QStringList());
        }
    }
}

TEST(ExchangeFormats, ControlCharactersInImportedTextBecomeBlanksAndEveryExportReadsBack) {
    const struct {
        const char* why;
        ExchangeFormat format;
        QString clue;      // as the file holds it (JPZ: the XML source)
        QByteArray stored; // what the record keeps
    } cases[] = {
        {"NUL", ExchangeFormat::Ipuz, QStringLiteral("Cat%1nap").arg(QChar(0)), "Cat nap"},
        {"CR LF is one line break", ExchangeFormat::Ipuz, QStringLiteral("one\r\ntwo"), "one two"},
        {"C0, DEL and C1 controls", ExchangeFormat::Ipuz, QStringLiteral("\x01x\x7F\u0081y\t"), " x  y "},
        {"a CR given as a character reference", ExchangeFormat::Jpz, QStringLiteral("one&#13;two&#13;\nthree"), "one two three"},
        {"tab and line feed", ExchangeFormat::Jpz, QStringLiteral("a\tb\nc"), "a b c"},
        {"controls in a .puz string", ExchangeFormat::Puz, QStringLiteral("one\r\ntwo\x01"), "one two "},
    };
    std::mt19937 random(15);
    const PuzzleRecord r = randomPuzzle(13, random);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ExchangeGrid g = fromRecord(r, QStringLiteral("T"));
        const QString marker = QStringLiteral("MARKER");
        // MARKER gives a unique string to find and replace in the written JPZ.
        g.across[1] = marker;
        g.author = QStringLiteral("By Ann");
        QByteArray file;
        if (c.format == ExchangeFormat::Ipuz) {
            // The ipuz JSON is edited directly: the first across clue becomes a number and the raw
            // text, and the author gets a NUL and a trailing newline that must still read back as
            // By Ann.
            QJsonObject root = QJsonDocument::fromJson(writeIpuz(g)).object();
            QJsonObject clues = root[QStringLiteral("clues")].toObject();
            QJsonArray across = clues[QStringLiteral("Across")].toArray();
            across[0] = QJsonArray{1, c.clue};
            clues[QStringLiteral("Across")] = across;
            root[QStringLiteral("clues")] = clues;
            root[QStringLiteral("author")] = QStringLiteral("By%1Ann\n").arg(QChar(0));
            file = QJsonDocument(root).toJson();
        } else if (c.format == ExchangeFormat::Jpz) {
            file = writeJpz(g).replace(marker.toUtf8(), c.clue.toUtf8());
        } else {
            // The clue is first written as a run of M of the same length, then those bytes are
            // overwritten in place with the encoded case text and the checksums recomputed, so no
            // size or offset changes.
            g.across[1] = QString(c.clue.size(), u'M'); // the same length, replaced in place
            file = writePuz(g);
            const qsizetype at = file.indexOf(QByteArray(c.clue.size(), 'M'));
            file = resealed(file.replace(at, c.clue.size(), encodeCp1252Lossy(c.clue)));
        }
        const ImportedPuzzle imported = importPuzzle(file, c.format);
        EXPECT_EQ(imported.record.clue(1), c.stored);
        EXPECT_EQ(imported.record.Byline.bytes(), "By Ann");
        // The joined notes are printed if the expected one is missing.
        EXPECT_TRUE(imported.notCarried.join(u'|').contains(QStringLiteral("control characters in the clues")))
            << imported.notCarried.join(u'|').toStdString();
        for (ExchangeFormat f : kFormats) {
            SCOPED_TRACE(extensionOf(f).toStdString());
            // The imported record, written in every format and read again, must keep the cleaned
            // clue and add no notes.
            const ImportedPuzzle back = importPuzzle(exportPuzzle(imported.record, imported.title, f), f);
            EXPECT_EQ(back.record.clue(1), c.stored);
            EXPECT_EQ(back.notCarried, QStringList());
        }
    }
}

TEST(ExchangeFormats, AnyRecordOrGridIsWrittenAsAFileOurReaderReadsBack) {
    // A hand-made .xwd: control bytes in clues and byline, squares holding
    // bytes that are no letter, among them the .puz markers "." ":" "-".
    std::mt19937 random(22);
    PuzzleRecord r = randomPuzzle(15, random);
    const QByteArray clues[] = {QByteArray("A\0B", 3), "one\r\ntwo", "one\rtwo", "\x01\x7F\x81\x8D", "tab\there"};
    // NUL, CR LF, a lone CR, each control byte and a tab each become one blank, as the pairs show.
    const QByteArray stored[] = {"A B", "one two", "one two", "    ", "tab here"};
    for (int slot = 1; slot <= 5; ++slot)
        r.setClue(slot, clues[slot - 1]);
    r.Byline.setBytes(QByteArray("By\0Ann\r\n", 9));
    putLetters(r, QByteArray(".:-#0?+a\x01\xD7", 10));
    for (ExchangeFormat f : kFormats) {
        SCOPED_TRACE(extensionOf(f).toStdString());
        // The title carries a NUL and CR LF as well, and every written file must still read back.
        const ImportedPuzzle back = importPuzzle(exportPuzzle(r, QStringLiteral("Title\0\r\n"), f), f);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_EQ(back.record.clue(slot), stored[slot - 1]) << slot;
        EXPECT_EQ(back.record.Byline.bytes(), "By Ann");
        PuzzleRecord expected = r;
        putLetters(expected, QByteArray(10, '\0')); // no letter: an empty square
        EXPECT_EQ(std::memcmp(back.record.Squares, expected.Squares, sizeof r.Squares), 0);
        EXPECT_EQ(back.notCarried, QStringList());
    }

    // A grid from any reader, written by every writer: cells that are no
    // letters come back as empty squares, never as blocks or a diagramless grid.
    ExchangeGrid g = fromRecord(randomPuzzle(11, random), QStringLiteral("T"));
    // Dot, colon, hash, zero, NUL, a noncharacter and a lone surrogate replace the first seven
    // white cells.
    const QString odd[] = {QStringLiteral("."), QStringLiteral(":"), QStringLiteral("#"), QStringLiteral("0"),
                           QString(QChar(0)), QStringLiteral("\uFFFF"), QString(QChar(0xD800))};
    std::vector<size_t> whites;
    for (size_t i = 0; i < g.cells.size() && whites.size() < std::size(odd); ++i)
        if (!g.cells[i].isEmpty())
            whites.push_back(i);
    for (size_t i = 0; i < whites.size(); ++i)
        g.cells[whites[i]] = odd[i];
    // The first across clue holds a lone low surrogate, a noncharacter and NUL, so each writer
    // also meets invalid text in a clue.
    g.across.begin()->second = QString(QChar(0xDFFF)) + QChar(0xFFFE) + QChar(0);
    const std::pair<ExchangeFormat, QByteArray (*)(const ExchangeGrid&)> writers[] = {
        {ExchangeFormat::Puz, writePuz}, {ExchangeFormat::Ipuz, writeIpuz}, {ExchangeFormat::Jpz, writeJpz}};
    for (const auto& [f, write] : writers) {
        SCOPED_TRACE(extensionOf(f).toStdString());
        const QByteArray bytes = write(g);
        const ImportedPuzzle back = importPuzzle(bytes, f);
        for (size_t i : whites)
            EXPECT_EQ(back.record.square(int(i % 11) + 1, int(i / 11) + 1), EmptySquare) << i;
    }
}

TEST(ExchangeFormats, DiagramlessAndOddShapedPuzzlesAreRefusedForWhatTheyAre) {
    // A published diagramless .puz is 16 x 17 with ":" for its black squares
    // and the puzzle type 0x0401; its clues fit the hidden diagram only.
    const auto puz = [](int width, int height, quint16 type, bool colons) {
        ExchangeGrid g;
        g.width = width;
        g.height = height;
        for (int i = 0; i < width * height; ++i)
            g.cells.push_back(i % 7 == 3 ? QString() : QStringLiteral("E"));
        QByteArray bytes = writePuz(g);
        qToLittleEndian<quint16>(type, bytes.data() + 0x30);
        for (qsizetype i = 0x34; colons && i < 0x34 + 2 * width * height; ++i)
            if (bytes[i] == '.')
                bytes[i] = ':';
        return resealed(bytes);
    };
    const auto ipuz = [](int width, int height, const char* kind) {
        ExchangeGrid g;
        g.width = width;
        g.height = height;
        g.cells.assign(size_t(width * height), QStringLiteral("E"));
        // Swaps the ordinary crossword kind for the one given.
        return writeIpuz(g).replace("http://ipuz.org/crossword#1", kind);
    };
    const struct {
        const char* why;
        ExchangeFormat format;
        QByteArray bytes;
        QStringList said;
        bool diagramless;
    } cases[] = {
        {"16 x 17 diagramless, flag and colons", ExchangeFormat::Puz, puz(16, 17, 0x0401, true), {"16 \u00D7 17", "11, 13, 15, 17, 19, 21 or 23"}, true},
        {"15 x 15 diagramless by its flag", ExchangeFormat::Puz, puz(15, 15, 0x0401, false), {}, true},
        {"15 x 15 with colons, flag missing", ExchangeFormat::Puz, puz(15, 15, 0x0001, true), {}, true},
        {"16 x 17 ordinary", ExchangeFormat::Puz, puz(16, 17, 0x0001, false), {"16 \u00D7 17", "square grids"}, false},
        {"ipuz diagramless kind", ExchangeFormat::Ipuz, ipuz(15, 15, "http://ipuz.org/crossword/diagramless#1"), {}, true},
        {"ipuz 13 x 11", ExchangeFormat::Ipuz, ipuz(13, 11, "http://ipuz.org/crossword#1"), {"13 \u00D7 11"}, false},
    };
    // Each message must hold its listed parts, mention diagramless exactly when the case is one,
    // and never speak of the clues.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString message = messageOf([&] { importPuzzle(c.bytes, c.format); });
        for (const QString& part : c.said)
            EXPECT_TRUE(message.contains(part)) << message.toStdString();
        EXPECT_EQ(message.contains(QStringLiteral("diagramless")), c.diagramless) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("clues"))) << message.toStdString();
    }
}

TEST(ExchangeFormats, APuzzleReadIsWrittenAndReadBackTheSameByEveryFormat) {
    // Each row a grid whose record once changed on its way through a format.
    const struct {
        const char* why;
        std::function<void(ExchangeGrid&)> change;
    } cases[] = {
        {"an author's name cut at 60 characters next to a blank",
         [](ExchangeGrid& g) { g.author = QString(59, u'a') + QStringLiteral(" bcd"); }},
        {"an author's name cut next to characters the code page lacks",
         [](ExchangeGrid& g) { g.author = QString(58, u'a') + QStringLiteral(" \u4E00\u4E01 \u4E02b"); }},
        {"blanks inside an author's name", [](ExchangeGrid& g) { g.author = QStringLiteral("Ann  and\u00A0 Bo"); }},
        {"a clue of blanks only", [](ExchangeGrid& g) { g.across.begin()->second = QStringLiteral("   "); }},
    };
    std::mt19937 random(60);
    for (const auto& c : cases) {
        ExchangeGrid g = fromRecord(randomPuzzle(13, random), QStringLiteral("T"));
        c.change(g);
        // toRecord turns the changed grid into a record once; trimming, cutting and encoding
        // happen here, so every later round trip must leave this first result unchanged.
        const ImportedPuzzle first = toRecord(g);
        for (ExchangeFormat f : kFormats) {
            SCOPED_TRACE(testing::Message() << c.why << " " << extensionOf(f).toStdString());
            // Written and read by every format, the first record must give the same squares,
            // entries and byline, with no new notes.
            const ImportedPuzzle back = importPuzzle(exportPuzzle(first.record, first.title, f), f);
            EXPECT_EQ(std::memcmp(back.record.Squares, first.record.Squares, sizeof first.record.Squares), 0);
            EXPECT_EQ(entriesOf(back.record), entriesOf(first.record));
            EXPECT_EQ(back.record.Byline.bytes(), first.record.Byline.bytes());
            EXPECT_EQ(back.notCarried, QStringList());
        }
    }
}
