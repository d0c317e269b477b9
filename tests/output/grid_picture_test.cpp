// The grid pictures: the one drawing of the three kinds, the metafile headers,
// and every format read back by a reader we did not write, its raster looked
// at square by square: black squares dark, empty ones light, numbers in the
// top-left corner and letters in the middle of their squares.
#include "cp1252.h"
#include "grid_picture.h"
#include "metafile_writer.h"
#include "output_files.h"
#include "picture_formats.h"
#include "puzzle_file.h"
#include "small_puzzle.h"

#include <QBuffer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// What the drawing puts in one square.
struct SquareDrawing {
    bool black = false;
    std::vector<PictureText> texts;
};

std::map<std::pair<int, int>, SquareDrawing> bySquare(const GridPicture& picture) {
    std::map<std::pair<int, int>, SquareDrawing> squares;
    std::pair<int, int> current;
    for (const PictureOp& op : picture.ops) {
        if (const auto* s = std::get_if<PictureSquare>(&op)) {
            current = {(s->x - 1) / kPicturePitch + 1, (s->y - 1) / kPicturePitch + 1};
            EXPECT_EQ(s->x, 1 + kPicturePitch * (current.first - 1));
            EXPECT_EQ(squares.count(current), 0u) << "square drawn twice";
            squares[current].black = s->black;
        } else {
            squares[current].texts.push_back(std::get<PictureText>(op));
        }
    }
    return squares;
}

} // namespace

namespace quadrel {

bool operator==(const PictureText& a, const PictureText& b) {
    return a.x == b.x && a.y == b.y && a.centred == b.centred && a.height == b.height && a.text == b.text;
}

void PrintTo(const PictureText& t, std::ostream* os) {
    *os << "{" << t.x << ", " << t.y << (t.centred ? ", centred, " : ", ") << t.height << ", \""
        << t.text.toStdString() << "\"}";
}

} // namespace quadrel

TEST(GridPicture, DrawsEachKindSquareBySquare) {
    // Square [c, r] lies at (1 + 30 (c - 1), 1 + 30 (r - 1)).
    const PictureText number1{3, 2, false, 13, "1"};
    const PictureText number4{3, 32, false, 13, "4"};
    const struct {
        PictureKind kind;
        std::pair<int, int> square;
        std::vector<PictureText> texts;
    } cases[] = {
        // 1 across and 1 down share the number of their square.
        {PictureKind::SolvingGrid, {1, 1}, {number1}},
        {PictureKind::SolvingGrid, {2, 2}, {}},
        {PictureKind::SolvingGrid, {3, 3}, {}},
        {PictureKind::Solution, {1, 1}, {{1, 1, true, 24, "C"}}},
        {PictureKind::Solution, {2, 2}, {}},                      // an empty square shows nothing
        {PictureKind::Solution, {3, 3}, {{61, 61, true, 24, " "}}}, // a query square holds a blank
        {PictureKind::ManuscriptSolution, {1, 1}, {number1, {5, 5, true, 18, "C"}}},
        {PictureKind::ManuscriptSolution, {1, 2}, {number4, {5, 35, true, 18, "A"}}},
        {PictureKind::ManuscriptSolution, {2, 2}, {}},
        {PictureKind::ManuscriptSolution, {4, 3}, {{95, 65, true, 18, "T"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " square " << c.square.first << ","
                                          << c.square.second);
        const auto squares = bySquare(MakeGridPicture(smallPuzzle(), c.kind, QStringLiteral("Arial")));
        EXPECT_EQ(squares.at(c.square).texts, c.texts);
    }
}

TEST(GridPicture, BlackSquaresAreBlackInEveryKindAndEverySquareIsDrawnOnce) {
    for (const PictureKind kind : {PictureKind::SolvingGrid, PictureKind::Solution, PictureKind::ManuscriptSolution}) {
        const GridPicture picture = MakeGridPicture(smallPuzzle(), kind, QStringLiteral("Times New Roman"));
        EXPECT_EQ(picture.extent, 122);
        EXPECT_EQ(picture.fontName, QStringLiteral("Times New Roman"));
        const auto squares = bySquare(picture);
        ASSERT_EQ(squares.size(), 16u);
        for (const auto& [square, drawing] : squares) {
            const bool black = smallPuzzle().isBlack(square.first, square.second);
            EXPECT_EQ(drawing.black, black) << square.first << "," << square.second;
            if (black) {
                EXPECT_TRUE(drawing.texts.empty());
            }
        }
    }
    // A 15 x 15 grid is 452 units square.
    EXPECT_EQ(MakeGridPicture(openGrid(15), PictureKind::SolvingGrid, QStringLiteral("Arial")).extent, 452);
}

TEST(GridPicture, KindsHaveTheirNames) {
    EXPECT_EQ(pictureKindName(PictureKind::SolvingGrid), QStringLiteral("solving grid"));
    EXPECT_EQ(pictureKindName(PictureKind::Solution), QStringLiteral("solution"));
    EXPECT_EQ(pictureKindName(PictureKind::ManuscriptSolution), QStringLiteral("manuscript solution"));
    EXPECT_FALSE(pictureKindFromNumber(0));
    EXPECT_FALSE(pictureKindFromNumber(4));
    EXPECT_EQ(pictureKindFromNumber(2), PictureKind::Solution);
}

// ---- the metafile headers, read as the format documents lay them out ----

namespace {

quint32 u32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }
quint16 u16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }

} // namespace

TEST(GridPictureFiles, EnhancedMetafileHeaderCountsItsRecordsAndCarriesTheTexts) {
    const GridPicture picture = MakeGridPicture(smallPuzzle(), PictureKind::ManuscriptSolution, "Arial");
    const QByteArray emf = gridPictureEmf(picture, QStringLiteral("Sunday.rtf"));
    ASSERT_GE(emf.size(), 88);
    EXPECT_EQ(u32(emf, 0), 1u);                    // EMR_HEADER
    EXPECT_EQ(u32(emf, 40), 0x464D4520u);          // " EMF"
    EXPECT_EQ(u32(emf, 48), quint32(emf.size()));  // nBytes
    // Bounds in device units: the picture's extent at one unit a pixel.
    EXPECT_EQ(qint32(u32(emf, 16)), 121);
    quint32 records = 0;
    qsizetype at = 0;
    quint32 last = 0;
    while (at + 8 <= emf.size()) {
        last = u32(emf, at);
        ++records;
        ASSERT_GT(u32(emf, at + 4), 0u);
        at += u32(emf, at + 4);
    }
    EXPECT_EQ(at, emf.size());
    EXPECT_EQ(last, 14u); // EMR_EOF
    EXPECT_EQ(u32(emf, 52), records);
    const quint32 chars = u32(emf, 60);
    const quint32 offset = u32(emf, 64);
    const QString description = QString::fromUtf16(reinterpret_cast<const char16_t*>(emf.constData() + offset),
                                                   qsizetype(chars));
    EXPECT_EQ(description, QStringLiteral("Quadrel7") + QChar(0) + QStringLiteral("Sunday.rtf") + QChar(0) + QChar(0));
    const QByteArray plain = gridPictureEmf(picture, QString());
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(plain.constData() + u32(plain, 64)),
                                 qsizetype(u32(plain, 60))),
              QStringLiteral("Quadrel7") + QChar(0) + QChar(0) + QChar(0));
}

TEST(GridPictureFiles, PlaceableMetafileHeaderGivesTheSizeAndCountsTheWords) {
    const QByteArray wmf = gridPictureWmf(MakeGridPicture(openGrid(15), PictureKind::SolvingGrid, "Arial"));
    ASSERT_GE(wmf.size(), 40);
    EXPECT_EQ(u32(wmf, 0), 0x9AC6CDD7u);
    EXPECT_EQ(u16(wmf, 10), 452); // right
    EXPECT_EQ(u16(wmf, 12), 452); // bottom
    EXPECT_EQ(u16(wmf, 14), 96);  // units an inch
    quint16 checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= u16(wmf, 2 * i);
    EXPECT_EQ(u16(wmf, 20), checksum);
    EXPECT_EQ(u32(wmf, 22 + 6), quint32((wmf.size() - 22) / 2)); // size in words
    quint32 largest = 0;
    qsizetype at = 22 + 18;
    quint16 function = 0xFFFF;
    while (at + 6 <= wmf.size()) {
        const quint32 words = u32(wmf, at);
        ASSERT_GE(words, 3u);
        largest = std::max(largest, words);
        function = u16(wmf, at + 4);
        at += qsizetype(words) * 2;
    }
    EXPECT_EQ(at, wmf.size());
    EXPECT_EQ(function, 0); // META_EOF
    EXPECT_EQ(u32(wmf, 22 + 12), largest);
}

TEST(GridPictureFiles, PairOfFilesIsNamedAfterTheChosenName) {
    const struct {
        QString chosen;
        PictureFileFormat format;
        QString solving;
        QString solution;
    } cases[] = {
        {"/p/Sunday.wmf", PictureFileFormat::Wmf, "/p/Sunday.wmf", "/p/Sunday-A.wmf"},
        {"/p/Sunday.WMF", PictureFileFormat::Wmf, "/p/Sunday.WMF", "/p/Sunday-A.WMF"},
        {"/p/Sunday.xwd", PictureFileFormat::Wmf, "/p/Sunday.wmf", "/p/Sunday-A.wmf"},
        {"/p/Sunday", PictureFileFormat::Eps, "/p/Sunday.eps", "/p/Sunday-A.eps"},
        {"/p.d/Sunday", PictureFileFormat::Eps, "/p.d/Sunday.eps", "/p.d/Sunday-A.eps"},
        {"/p/.hidden", PictureFileFormat::Eps, "/p/.hidden.eps", "/p/.hidden-A.eps"},
        {"/p/Sun.day.eps", PictureFileFormat::Eps, "/p/Sun.day.eps", "/p/Sun.day-A.eps"},
    };
    for (const auto& c : cases) {
        const PictureFilePair pair = pictureFileNames(c.chosen, c.format);
        EXPECT_EQ(pair.solving, c.solving) << c.chosen.toStdString();
        EXPECT_EQ(pair.solution, c.solution) << c.chosen.toStdString();
    }
}

TEST(GridPictureFiles, SavesThePairOrNothingHalfWritten) {
    QTemporaryDir dir;
    const PuzzleRecord record = smallPuzzle();
    EXPECT_TRUE(SaveGridMetafiles(dir.filePath("Sunday.wmf"), record, "Arial").isEmpty());
    EXPECT_EQ(fileBytes(dir.filePath("Sunday.wmf")),
              gridPictureWmf(MakeGridPicture(record, PictureKind::SolvingGrid, "Arial")));
    EXPECT_EQ(fileBytes(dir.filePath("Sunday-A.wmf")),
              gridPictureWmf(MakeGridPicture(record, PictureKind::Solution, "Arial")));
    EXPECT_TRUE(SaveGridMetafiles(dir.filePath("Sunday.eps"), record, "Arial", PictureFileFormat::Eps).isEmpty());
    EXPECT_TRUE(fileBytes(dir.filePath("Sunday-A.eps")).startsWith("%!PS-Adobe-3.0 EPSF-3.0\n"));

    // A read-only solution file stops the command with a message naming it,
    // before the solving grid is written.
    writeFileBytes(dir.filePath("Monday-A.wmf"), "old");
    QFile::setPermissions(dir.filePath("Monday-A.wmf"), QFileDevice::ReadOwner);
    const QString error = SaveGridMetafiles(dir.filePath("Monday.wmf"), record, "Arial");
    EXPECT_TRUE(error.contains(QStringLiteral("Monday-A.wmf"))) << error.toStdString();
    EXPECT_EQ(fileBytes(dir.filePath("Monday-A.wmf")), QByteArray("old"));
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    EXPECT_EQ(left, (QStringList{"Monday-A.wmf", "Sunday-A.eps", "Sunday-A.wmf", "Sunday.eps", "Sunday.wmf"}));
}

// ---- each format through a reader we did not write ----

namespace {

// A puzzle with a letter in nearly every white square, accented letters of
// the code page among them unless `ascii`, a query square and two empty squares.
PuzzleRecord filledPuzzle(bool ascii) {
    PuzzleRecord record;
    readPuzzleFile(fixturePath("sample15.xwd"), record);
    const QByteArray letters =
        ascii ? QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ") : QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZ\xc9\xd1\xd6\xc5\x8c\x8a\xdf\xc7");
    int i = 0;
    for (int r = 1; r <= 15; ++r) {
        for (int c = 1; c <= 15; ++c) {
            if (record.isWhite(c, r) && record.square(c, r) != QuerySquare)
                record.setSquare(c, r, std::uint8_t(letters[i++ % letters.size()]));
        }
    }
    record.setSquare(5, 2, EmptySquare);
    record.setSquare(9, 9, EmptySquare);
    return record;
}

// A reader's raster, with where the picture's units fall on it: a reader may
// scale or shift a little, so the grid's outline (units 1 to 30 N + 2) is
// found in the raster and the units are mapped onto it.
struct Raster {
    QImage image;
    double pixelsPerUnit = 1; // what the reader was asked for
    double originX = 0;
    double originY = 0;
    double scaleX = 1;
    double scaleY = 1;

    bool dark(int x, int y) const { return qGray(image.pixel(x, y)) < 128; }

    // Finds the outline; false when there is no dark pixel at all.
    bool calibrate(int extent) {
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!dark(x, y))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0)
            return false;
        scaleX = (right + 1 - left) / double(extent - 1);
        scaleY = (bottom + 1 - top) / double(extent - 1);
        originX = left - scaleX;
        originY = top - scaleY;
        return true;
    }

    struct Ink {
        int count = 0;
        int total = 0;
        QRectF box; // in units
    };
    // Dark pixels whose centres lie in the rectangle of picture units.
    Ink ink(double x1, double y1, double x2, double y2) const {
        Ink result;
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        const int px1 = int(std::ceil(originX + x1 * scaleX - 0.5));
        const int px2 = int(std::floor(originX + x2 * scaleX - 0.5));
        const int py1 = int(std::ceil(originY + y1 * scaleY - 0.5));
        const int py2 = int(std::floor(originY + y2 * scaleY - 0.5));
        for (int y = std::max(0, py1); y <= std::min(image.height() - 1, py2); ++y) {
            for (int x = std::max(0, px1); x <= std::min(image.width() - 1, px2); ++x) {
                ++result.total;
                if (!dark(x, y))
                    continue;
                ++result.count;
                const double ux = (x + 0.5 - originX) / scaleX;
                const double uy = (y + 0.5 - originY) / scaleY;
                minX = std::min(minX, ux);
                maxX = std::max(maxX, ux);
                minY = std::min(minY, uy);
                maxY = std::max(maxY, uy);
            }
        }
        if (result.count > 0)
            result.box = QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
        return result;
    }
};

// Every square of the raster against what the drawing puts there; one line per fault.
QStringList checkRaster(const Raster& raster, const PuzzleRecord& record, PictureKind kind) {
    QStringList faults;
    const int n = record.side();
    const auto fault = [&](int c, int r, const QString& what) {
        faults << QStringLiteral("[%1, %2]: %3").arg(c).arg(r).arg(what);
    };
    std::map<std::pair<int, int>, bool> numbered;
    for (const auto& [square, drawing] : bySquare(MakeGridPicture(record, kind, "Arial"))) {
        for (const PictureText& t : drawing.texts)
            numbered[square] = numbered[square] || !t.centred;
    }
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const double x = 1 + 30.0 * (c - 1);
            const double y = 1 + 30.0 * (r - 1);
            if (record.isBlack(c, r)) {
                const Raster::Ink centre = raster.ink(x + 8, y + 8, x + 23, y + 23);
                if (centre.count < centre.total * 9 / 10)
                    fault(c, r, QStringLiteral("black square not dark"));
                continue;
            }
            const std::uint8_t code = record.square(c, r);
            const bool letter = kind != PictureKind::SolvingGrid && code != EmptySquare && code != QuerySquare;
            const bool number = numbered[{c, r}];
            // The number's corner (left of where an accent over the
            // manuscript letter reaches), and where the letter stands.
            const Raster::Ink corner = raster.ink(x + 2, y + 2, x + 13, y + 12);
            const double lx = kind == PictureKind::ManuscriptSolution ? x + 19.5 : x + 15.5;
            const double ly = kind == PictureKind::ManuscriptSolution ? y + 19.5 : y + 15.5;
            // Below the numbers, except in the solution, which has none.
            const double top = kind == PictureKind::Solution ? y + 3 : y + 13;
            const Raster::Ink body = raster.ink(x + 3, top, x + 29, y + 29);
            if (kind != PictureKind::Solution && number != (corner.count > 0))
                fault(c, r, number ? QStringLiteral("number missing") : QStringLiteral("ink where no number is"));
            if (letter != (body.count > 0)) {
                fault(c, r, letter ? QStringLiteral("letter missing") : QStringLiteral("ink where no letter is"));
                continue;
            }
            if (letter) {
                const QPointF centre = body.box.center();
                // An accent raises the middle of the ink a little.
                if (std::abs(centre.x() - lx) > 2.5 || std::abs(centre.y() - ly) > 3.5)
                    fault(c, r, QStringLiteral("letter centred at (%1, %2), not (%3, %4)")
                                    .arg(centre.x() - x, 0, 'f', 1)
                                    .arg(centre.y() - y, 0, 'f', 1)
                                    .arg(lx - x)
                                    .arg(ly - y));
            }
        }
    }
    return faults;
}

struct RunResult {
    bool ran = false;
    QString error;
};

RunResult runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {false, QString::fromUtf8(p.readAllStandardError())};
    return {true, {}};
}

QImage renderSvg(const QString& path, double pixelsPerUnit) {
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return {};
    const QSizeF units = svg.viewBoxF().isEmpty() ? QSizeF(svg.defaultSize()) : svg.viewBoxF().size();
    QImage image((units * pixelsPerUnit).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

constexpr double kScale = 4; // pixels a unit in the rasters

// One way to read a picture: the format we write, the program that reads it
// (empty: a reader in Qt), and how its raster comes out.
struct Reader {
    const char* name;
    const char* format;
    const char* program;
    std::function<Raster(const QString& in, const QString& folder, int extent)> read;
    // The reader fits the picture to the raster by its own measure of it.
    bool scalesItself = false;
    // The reader draws no letters beyond ASCII right (libwmf's own fonts lack
    // them, and lose their measure of later text after one): it is given
    // ASCII letters only.
    bool asciiOnly = false;
};

const Reader kReaders[] = {
    {"libwmf-wmf2gd", "wmf", "wmf2gd",
     [](const QString& in, const QString& folder, int extent) {
         const QString out = folder + QStringLiteral("/wmf2gd.png");
         const QString side = QString::number(int(extent * kScale));
         runTool(QStringLiteral("wmf2gd"), {QStringLiteral("-t"), QStringLiteral("png"), "--maxwidth=" + side,
                                             "--maxheight=" + side, QStringLiteral("--maxpect"), QStringLiteral("-o"),
                                             out, in});
         return Raster{QImage(out), kScale};
     },
     true, true},
    {"libwmf-wmf2svg", "wmf", "wmf2svg",
     [](const QString& in, const QString& folder, int) {
         const QString out = folder + QStringLiteral("/wmf2svg.svg");
         runTool(QStringLiteral("wmf2svg"), {QStringLiteral("-o"), out, in});
         // It copies the text's bytes of the code page into a document it
         // does not declare: made UTF-8 here so that an SVG reader takes it.
         writeFileBytes(out, decodeCp1252(fileBytes(out)).toUtf8());
         return Raster{renderSvg(out, kScale), kScale};
     },
     true, true},
    {"libemf2svg", "emf", "emf2svg-conv",
     [](const QString& in, const QString& folder, int) {
         const QString out = folder + QStringLiteral("/emf2svg.svg");
         runTool(QStringLiteral("emf2svg-conv"), {QStringLiteral("-i"), in, QStringLiteral("-o"), out});
         return Raster{renderSvg(out, kScale), kScale};
     }},
    {"inkscape-emf", "emf", "inkscape",
     [](const QString& in, const QString& folder, int extent) {
         const QString out = folder + QStringLiteral("/inkscape.png");
         runTool(QStringLiteral("inkscape"), {in, QStringLiteral("--export-type=png"),
                                               "--export-filename=" + out,
                                               "--export-width=" + QString::number(int(extent * kScale))});
         return Raster{QImage(out), kScale};
     }},
    {"qt-svg", "svg", "",
     [](const QString& in, const QString&, int) { return Raster{renderSvg(in, kScale), kScale}; }},
    {"ghostscript-eps", "eps", "gs",
     [](const QString& in, const QString& folder, int) {
         const QString out = folder + QStringLiteral("/gs.png");
         // 96 units an inch: kScale pixels a unit at 96 kScale dots an inch.
         runTool(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                         QStringLiteral("-dNOPAUSE"), QStringLiteral("-dEPSCrop"),
                                         QStringLiteral("-sDEVICE=pnggray"), "-r" + QString::number(96 * kScale),
                                         QStringLiteral("-dTextAlphaBits=4"), QStringLiteral("-dGraphicsAlphaBits=4"),
                                         "-sOutputFile=" + out, in});
         return Raster{QImage(out), kScale};
     }},
    {"qt-png", "png", "",
     [](const QString& in, const QString&, int) { return Raster{QImage(in, "PNG"), 3}; }},
};

QByteArray pictureBytes(const GridPicture& picture, const QByteArray& format) {
    if (format == "wmf")
        return gridPictureWmf(picture);
    if (format == "emf")
        return gridPictureEmf(picture, QStringLiteral("test"));
    if (format == "svg")
        return gridPictureSvg(picture);
    if (format == "eps")
        return gridPictureEps(picture);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    gridPictureImage(picture, 3).save(&buffer, "PNG");
    return png;
}

class PictureReaders : public ::testing::TestWithParam<std::tuple<int, PictureKind>> {};

} // namespace

TEST_P(PictureReaders, EverySquareShowsWhatTheDrawingPutsThere) {
    const Reader& reader = kReaders[std::get<0>(GetParam())];
    const PictureKind kind = std::get<1>(GetParam());
    if (*reader.program && QStandardPaths::findExecutable(QLatin1String(reader.program)).isEmpty())
        GTEST_SKIP() << reader.program << " is not installed; the " << reader.format << " picture is not read back";
    QTemporaryDir dir;
    const PuzzleRecord record = filledPuzzle(reader.asciiOnly);
    const GridPicture picture = MakeGridPicture(record, kind, QStringLiteral("Arial"));
    const QString file = dir.filePath(QStringLiteral("grid.") + QLatin1String(reader.format));
    writeFileBytes(file, pictureBytes(picture, reader.format));
    const Raster raster = reader.read(file, dir.path(), picture.extent);
    ASSERT_FALSE(raster.image.isNull()) << reader.name << " gave no picture";
    Raster found = raster;
    ASSERT_TRUE(found.calibrate(picture.extent)) << reader.name << " drew nothing";
    // The grid fills the picture at the size asked for.
    EXPECT_NEAR(found.scaleX / raster.pixelsPerUnit, 1.0, 0.03) << reader.name;
    EXPECT_NEAR(found.scaleY / raster.pixelsPerUnit, 1.0, 0.03) << reader.name;
    EXPECT_NEAR(found.originX / raster.pixelsPerUnit, 0.0, 2.0) << reader.name;
    EXPECT_NEAR(found.originY / raster.pixelsPerUnit, 0.0, 2.0) << reader.name;
    if (!reader.scalesItself) {
        // Units where they were asked to be: the outline's far edge may be cut off.
        found.originX = found.originY = 0;
        found.scaleX = found.scaleY = raster.pixelsPerUnit;
    }
    const QStringList faults = checkRaster(found, record, kind);
    EXPECT_TRUE(faults.isEmpty()) << reader.name << ":\n" << faults.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, PictureReaders,
    ::testing::Combine(::testing::Range(0, int(std::size(kReaders))),
                       ::testing::Values(PictureKind::SolvingGrid, PictureKind::Solution,
                                         PictureKind::ManuscriptSolution)),
    [](const ::testing::TestParamInfo<PictureReaders::ParamType>& info) {
        std::string name = kReaders[std::get<0>(info.param)].name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name + "_kind" + std::to_string(int(std::get<1>(info.param)));
    });
