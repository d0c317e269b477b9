#include "exchange_formats.h"
#include "grid_geometry.h"
#include "ipuz_format.h"
#include "jpz_format.h"
#include "puz_format.h"
#include "test_support.h"

#include <QtEndian>

#include <random>

#include <zlib.h>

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
            const Square mirror = mirrorSquare(n, {c, row}, 1);
            if (mirror.row < row || (mirror.row == row && mirror.column < c)) {
                const bool black = r.square(mirror.column, mirror.row) == BlackSquare;
                r.setSquare(c, row, black ? BlackSquare : std::uint8_t(letter(random)));
            } else {
                r.setSquare(c, row, percent(random) < 16 ? BlackSquare : std::uint8_t(letter(random)));
            }
        }
    }
    const QByteArray pieces[] = {"Quote \"this\"", "A & B <c>", "Caf\xE9 \x97 na\xEFve", "O'Neill's", "\x93" "curly\x94",
                                 "50% off", "x", "Long clue about something that runs quite far along the line"};
    std::uniform_int_distribution<int> piece(0, 7);
    for (const Entry& e : NumberEntries(r)) {
        if (e.slot > 179)
            break;
        r.setClue(e.slot, (QByteArray::number(e.slot) + ' ' + pieces[piece(random)]).left(80));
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

} // namespace

TEST(ExchangeFormats, EveryFormatGivesBackGridCluesAndBylineOnRandomPuzzlesOfEverySize) {
    std::mt19937 random(20261212);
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
    for (const auto& d : damages) {
        SCOPED_TRACE(d.name);
        QByteArray bad = good;
        bad[d.at] = char(bad[d.at] ^ 0x01);
        EXPECT_THROW(readPuz(bad), FormatError);
    }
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
    qToLittleEndian<quint16>(4, scrambled.data() + 0x32);
    try {
        readPuz(scrambled);
        ADD_FAILURE() << "read";
    } catch (const FormatError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("scrambled")));
    }

    // Rebus and circle sections after the strings.
    QByteArray withExtras = writePuz(g);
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
    circles[white] = char(0x80);
    withExtras += section("GRBS", rebus) + section("RTBL", " 0:HEART;") + section("GEXT", circles);
    const ImportedPuzzle imported = importPuzzle(withExtras, ExchangeFormat::Puz);
    EXPECT_EQ(imported.record.square(white % 15 + 1, white / 15 + 1), 'H');
    EXPECT_EQ(imported.notCarried.size(), 2);
    EXPECT_TRUE(imported.notCarried.join(u'|').contains(QStringLiteral("rebus")));
    EXPECT_TRUE(imported.notCarried.join(u'|').contains(QStringLiteral("circled")));

    // A 21 x 21 comes in; a 15 x 16 is refused naming its size.
    const PuzzleRecord big = randomPuzzle(21, random);
    EXPECT_EQ(importPuzzle(exportPuzzle(big, QString(), ExchangeFormat::Ipuz), ExchangeFormat::Ipuz).record.GridSize, 21);
    ExchangeGrid tall = fromRecord(r, QString());
    tall.height = 16;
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
    EXPECT_EQ(imported.record.clue(1), QByteArray("Moscow  caf\xE9"));
    EXPECT_TRUE(imported.notCarried.join(u'|').contains(QStringLiteral("\u041C")));

    // The same puzzle as JPZ inside a zip archive (deflated).
    const QByteArray xml = writeJpz(fromRecord(r, QStringLiteral("Zip")));
    QByteArray packed(int(compressBound(uLong(xml.size()))), '\0');
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(xml.data()));
    z.avail_in = uInt(xml.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(int(z.total_out));
    deflateEnd(&z);
    const QByteArray name = "puzzle.xml";
    QByteArray local(30, '\0');
    qToLittleEndian<quint32>(0x04034b50, local.data());
    qToLittleEndian<quint16>(8, local.data() + 8);
    qToLittleEndian<quint32>(quint32(packed.size()), local.data() + 18);
    qToLittleEndian<quint32>(quint32(xml.size()), local.data() + 22);
    qToLittleEndian<quint16>(quint16(name.size()), local.data() + 26);
    QByteArray central(46, '\0');
    qToLittleEndian<quint32>(0x02014b50, central.data());
    qToLittleEndian<quint16>(8, central.data() + 10);
    qToLittleEndian<quint32>(quint32(packed.size()), central.data() + 20);
    qToLittleEndian<quint32>(quint32(xml.size()), central.data() + 24);
    qToLittleEndian<quint16>(quint16(name.size()), central.data() + 28);
    const QByteArray body = local + name + packed;
    QByteArray end(22, '\0');
    qToLittleEndian<quint32>(0x06054b50, end.data());
    qToLittleEndian<quint16>(1, end.data() + 10);
    qToLittleEndian<quint32>(quint32(body.size()), end.data() + 16);
    const QByteArray zip = body + central + name + end;
    EXPECT_EQ(entriesOf(importPuzzle(zip, ExchangeFormat::Jpz).record), entriesOf(r));
    EXPECT_THROW(importPuzzle(zip.first(zip.size() - 30), ExchangeFormat::Jpz), FormatError);
}

TEST(ExchangeFormats, DamagedFilesOfEveryFormatGiveAClearError) {
    const QByteArray broken[] = {"", "{", "{\"kind\":[\"http://ipuz.org/crossword#1\"]}", "<x>", "PK\x03\x04junk",
                                 QByteArray(100, '\xFF')};
    for (ExchangeFormat f : kFormats) {
        for (const QByteArray& bytes : broken) {
            SCOPED_TRACE(extensionOf(f).toStdString() + " " + bytes.left(20).toStdString());
            EXPECT_THROW(importPuzzle(bytes, f), FormatError);
        }
    }
}
