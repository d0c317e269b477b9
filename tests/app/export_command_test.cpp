// The export command of the real program, its files read by poppler's tools.
#include "clues_text.h"
#include "grid_statistics.h"
#include "puzzle_file.h"
#include "rtf_manuscript.h"
#include "settings.h"
#include "test_support.h"

#include <QDir>
#include <QImage>
#include <QProcessEnvironment>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// The code stays -1 after a timeout or crash; out keeps raw bytes because pages-json output is
// parsed as JSON straight from them.
struct Outcome {
    int code = -1;
    QByteArray out;
    QString err;
};

// Waits up to a minute. A timeout returns a default Outcome (code -1, empty streams), and a crash
// gives -1 with whatever the streams held. When stdoutFile is set, standard output goes to that
// file and out stays empty.
Outcome run(const QString& program, const QStringList& args, const QString& stdoutFile = {},
            const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environment);
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            QString::fromUtf8(p.readAllStandardError())};
}

// The program's path comes from the QUADREL_EXECUTABLE macro, so these tests run the built program
// as a separate process.
Outcome runQuadrel(const QStringList& args, const QString& stdoutFile = {},
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    return run(QStringLiteral(QUADREL_EXECUTABLE), args, stdoutFile, environment);
}

// Both poppler tools must be found on the search path; tests that need them skip otherwise.
bool havePoppler() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty();
}

// One word from pdftotext: its text and the top-left corner of its box, in points.
struct Word {
    QString text;
    double x, y;
};

// pdftotext -bbox: the words of every page with their top-left corners in points.
std::vector<std::vector<Word>> pdfWords(const QString& pdf) {
    // The last argument '-' sends the XHTML to standard output, which is read here line by line.
    const Outcome r = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<std::vector<Word>> pages;
    // Only xMin and yMin are captured; the max corners must be present for a match but are not
    // used.
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    // Each line holding a page tag opens a new page, and each word line joins the latest page; a
    // word before any page tag is dropped.
    for (const QByteArray& line : r.out.split('\n')) {
        if (line.contains("<page "))
            pages.emplace_back();
        const QRegularExpressionMatch m = word.match(QString::fromUtf8(line));
        if (m.hasMatch() && !pages.empty())
            pages.back().push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    }
    return pages;
}

// Each test gets its own temporary directory, removed with the fixture, and path() names a file
// inside it.
class ExportCommand : public QuadrelTest {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(ExportCommand, HelpListsBothExports) {
    const Outcome r = runQuadrel({QStringLiteral("--help")});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains("export PUZZLE.xwd --to pdf -o OUT.pdf [--pages KINDS] [--title TEXT]"));
    EXPECT_TRUE(r.out.contains("export PUZZLE.xwd --to pages-json --design print|pdf"));
    EXPECT_TRUE(r.out.contains("manuscript-grid"));
}

// Usage mistakes exit with 2 and problems with files with 1, and each run must give the reason on
// standard error.
TEST_F(ExportCommand, WrongArgumentsAreRefusedWithAReason) {
    const QString puzzle = fixturePath(QStringLiteral("full15.xwd"));
    const QString out = path(QStringLiteral("out.pdf"));
    const struct Case {
        QStringList args;
        int code;
        const char* message;
    } cases[] = {
        {{"export", puzzle}, 2, "export needs --to pdf|pages-json"},
        {{"export", puzzle, "--to", "doc"}, 2, "unknown format 'doc'"},
        {{"export", puzzle, "--to", "pdf"}, 2, "--to pdf needs -o OUT.pdf"},
        {{"export", puzzle, "--to", "pdf", "-o", out, "--pages", "manuscript,poster"}, 2, "unknown page kind 'poster'"},
        {{"export", puzzle, "--to", "pdf", "-o", out, "--design", "print"}, 2, "--design does not apply to --to pdf"},
        {{"export", puzzle, "--to", "pages-json"}, 2, "--to pages-json needs --design print or --design pdf"},
        {{"export", puzzle, "--to", "pages-json", "--design", "pdf", "-o", out}, 2, "--output does not apply"},
        {{"export", puzzle, "--to", "pdf", "--colour", "red"}, 2, "unknown option '--colour'"},
        {{"export", puzzle, "--to"}, 2, "--to needs a value"},
        {{"export", puzzle, puzzle, "--to", "pdf", "-o", out}, 2, "exactly one puzzle file"},
        {{"export", path("missing.xwd"), "--to", "pdf", "-o", out}, 1, "does not exist"},
        {{"export", puzzle, "--to", "pdf", "-o", path("no/such/folder/x.pdf")}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        const Outcome r = runQuadrel(c.args);
        EXPECT_EQ(r.code, c.code) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // Several cases name out as the output, yet none of them may leave it behind.
    EXPECT_FALSE(QFile::exists(out));
}

// Standard output goes to /dev/full, so writing the JSON fails; the process must report that and
// exit with 1 instead of 0.
TEST_F(ExportCommand, AFailedWriteOfStandardOutputFails) {
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this machine";
    const Outcome r = runQuadrel({"export", fixturePath("full15.xwd"), "--to", "pages-json", "--design", "print"},
                          QStringLiteral("/dev/full"));
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write to standard output"))) << r.err.toStdString();
}

TEST_F(ExportCommand, SaysNothingAboutAMissingRuntimeFolder) {
    // As under sudo, ssh or cron: Qt's note about it is no concern of the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without this variable Qt would print a warning at startup; the run must still leave standard
    // error empty.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const Outcome r = runQuadrel({"export", fixturePath("full15.xwd"), "--to", "pages-json", "--design", "pdf"}, {},
                                 environment);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, QString());
}

TEST_F(ExportCommand, PagesJsonDescribesEveryOperation) {
    // PaperSize 1 gives A4: 210 mm × 1440 / 25.4 ≈ 11906 twips wide, and 297 mm gives 16838 twips
    // high.
    WriteSetting(QStringLiteral("PaperSize"), 1);
    const Outcome r = runQuadrel({"export", fixturePath("full15.xwd"), "--to", "pages-json", "--design", "print", "--pages",
                           "numbered-grid,puzzle-page"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonObject doc = QJsonDocument::fromJson(r.out).object();
    EXPECT_EQ(doc["units"].toString(), QStringLiteral("twip"));
    EXPECT_EQ(doc["page"].toObject(), (QJsonObject{{"width", 11906}, {"height", 16838}})); // A4 from PaperSize
    EXPECT_EQ(doc["margins"].toObject(), (QJsonObject{{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}}));
    const QJsonArray pages = doc["pages"].toArray();
    ASSERT_EQ(pages.size(), 4); // numbered grid, puzzle page, its continuation and solution
    std::map<QString, int> seen;
    // Each page is an array of drawing operations, and each operation must have exactly the keys
    // of its kind; the keys are sorted so the comparison does not depend on the order keys()
    // returns.
    for (const QJsonValue& page : pages) {
        for (const QJsonValue& v : page.toArray()) {
            const QJsonObject op = v.toObject();
            const QString kind = op["op"].toString();
            ++seen[kind];
            QStringList keys = op.keys();
            keys.sort();
            if (kind == QLatin1String("text")) {
                EXPECT_EQ(keys, QStringList({"font", "height", "op", "text", "width", "x", "y"}));
                const QJsonObject font = op["font"].toObject();
                EXPECT_TRUE(font.contains("family") && font.contains("bold") && font.contains("italic"));
                // A text font carries either a size or a height: never both, never neither.
                EXPECT_NE(font.contains("size"), font.contains("height"));
            } else if (kind == QLatin1String("rect")) {
                EXPECT_EQ(keys, QStringList({"brush", "op", "pen", "x1", "x2", "y1", "y2"}));
                // A brush is a lower-case six-digit hex colour or the word clear.
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^(#[0-9a-f]{6}|clear)$"))
                                .match(op["brush"].toString()).hasMatch());
            } else {
                // Whatever is neither text nor rect must be a line, so no fourth kind can appear.
                EXPECT_EQ(kind, QStringLiteral("line"));
                EXPECT_EQ(keys, QStringList({"op", "pen", "x1", "x2", "y1", "y2"}));
            }
        }
    }
    // All three kinds must occur at least once across these pages.
    EXPECT_GT(seen["text"], 0);
    EXPECT_GT(seen["rect"], 0);
    EXPECT_GT(seen["line"], 0);
    // The title defaults to the file name without its extension; --title replaces it.
    EXPECT_EQ(pages[1].toArray()[1].toObject()["text"].toString(), QStringLiteral("full15")); // after the title rule
    // The pdf design is checked here as well: its units are tenths of a millimetre, so Letter's
    // 215.9 mm width is 2159, and the --title text, non-ASCII letters included, replaces the file
    // name.
    const Outcome titled = runQuadrel({"export", fixturePath("full15.xwd"), "--to", "pages-json", "--design", "pdf",
                                "--pages", "puzzle-page", "--title", "Sunday \u00C9dition"});
    const QJsonObject pdf = QJsonDocument::fromJson(titled.out).object();
    EXPECT_EQ(pdf["units"].toString(), QStringLiteral("0.1mm"));
    EXPECT_EQ(pdf["page"].toObject()["width"].toInt(), 2159); // the PDF is always Letter
    EXPECT_EQ(pdf["pages"].toArray()[0].toArray()[1].toObject()["text"].toString(), QStringLiteral("Sunday \u00C9dition"));
}

TEST_F(ExportCommand, PdfEmbedsEveryFontAndPlacesTextWhereTheDocumentSays) {
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdffonts) are not installed";
    const QString pdf = path(QStringLiteral("full15.pdf"));
    const QStringList pages = {"--pages", "manuscript,solution-grid,puzzle-page"};
    const Outcome made = runQuadrel(QStringList{"export", fixturePath("full15.xwd"), "--to", "pdf", "-o", pdf} + QStringList(pages));
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    // No file with '.pdf.' in its name may remain beside the output once the export has finished.
    EXPECT_FALSE(QDir(dir.path()).entryList(QDir::Files).filter(QStringLiteral(".pdf.")).size() > 0)
        << "a temporary file was left beside the PDF";

    const Outcome fonts = run(QStringLiteral("pdffonts"), {pdf});
    ASSERT_EQ(fonts.code, 0);
    const QList<QByteArray> lines = fonts.out.split('\n');
    int listed = 0;
    for (qsizetype i = 2; i < lines.size(); ++i) { // after the two heading lines
        // The last columns of a font row are emb, sub, uni and an object ID of two fields, so the
        // fifth field from the end is the emb column; a row with fewer than five fields, such as
        // the trailing empty line, is skipped.
        const QList<QByteArray> fields = lines[i].simplified().split(' ');
        if (fields.size() < 5)
            continue;
        ++listed;
        EXPECT_EQ(fields[fields.size() - 5], "yes") << "not embedded: " << lines[i].constData();
    }
    EXPECT_GE(listed, 3); // Courier New, Arial and Times New Roman at least
    // The listing must name each of these three families among the fonts it found.
    for (const char* family : {"LiberationMono", "LiberationSans", "LiberationSerif"})
        EXPECT_TRUE(fonts.out.contains(family)) << family;

    // The same composition as JSON: every title, heading and clue number stands
    // where pdftotext finds it (tenths of a millimetre to points).
    const Outcome json = runQuadrel(QStringList{"export", fixturePath("full15.xwd"), "--to", "pages-json", "--design", "pdf"} + QStringList(pages));
    // Both runs get the same --pages list, so JSON page p lines up with PDF page p, which the size
    // check below demands.
    const QJsonArray docPages = QJsonDocument::fromJson(json.out).object()["pages"].toArray();
    const std::vector<std::vector<Word>> words = pdfWords(pdf);
    ASSERT_EQ(words.size(), size_t(docPages.size()));
    // Only the title, the two headings and the clue numbers are compared; each is a single token
    // that can match one pdftotext word.
    static const QRegularExpression checked(QStringLiteral("^(full15|ACROSS|DOWN|[0-9]+)$"));
    int compared = 0;
    for (qsizetype p = 0; p < docPages.size(); ++p) {
        for (const QJsonValue& v : docPages[p].toArray()) {
            const QJsonObject op = v.toObject();
            const QString text = op["text"].toString();
            if (op["op"] != QLatin1String("text") || !checked.match(text).hasMatch())
                continue;
            // 254 tenths of a millimetre make an inch of 72 points, so x = 254 gives 72.0 and x =
            // 127 gives 36.0.
            const double x = op["x"].toInt() * 72.0 / 254;
            const double y = op["y"].toInt() * 72.0 / 254;
            const bool found = std::any_of(words[size_t(p)].begin(), words[size_t(p)].end(), [&](const Word& w) {
                // A word matches on equal text with its corner within 1 point across and 1.5
                // points down.
                return w.text == text && std::abs(w.x - x) < 1.0 && std::abs(w.y - y) < 1.5;
            });
            EXPECT_TRUE(found) << "page " << p + 1 << " '" << text.toStdString() << "' at " << x << "," << y;
            ++compared;
        }
    }
    // Over 150 matches are required, so a document that is empty or parsed wrongly cannot pass by
    // comparing nothing.
    EXPECT_GT(compared, 150);
}

namespace {

// Our environment without any display: what a script on a server has.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, so no platform chosen in the caller's environment reaches the
    // child.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    return env;
}

// Reads the four bytes at `at` as an unsigned little-endian value; each byte goes through quint8
// first so a negative char does not spread sign bits into the higher bytes. Bytes 01 00 00 00 give
// 1.
quint32 le32(const QByteArray& b, qsizetype at) {
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

} // namespace

// Each mistake must exit with 2 and give its reason.
TEST_F(ExportCommand, PublishingFormatsRefuseWrongArguments) {
    const QString puzzle = fixturePath(QStringLiteral("sample15.xwd"));
    const struct Case {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"export", puzzle, "--to", "clues-txt"}, "--to clues-txt needs -o OUT.txt"},
        {{"export", puzzle, "--to", "rtf"}, "--to rtf needs -o OUT.rtf"},
        {{"export", puzzle, "--to", "emf"}, "--to emf needs -o OUT"},
        {{"export", puzzle, "--to", "eps", "--kind", "grid", "-o", path("x.eps")}, "unknown picture kind 'grid'"},
        {{"export", puzzle, "--to", "rtf", "--kind", "solution", "-o", path("x.rtf")}, "--kind does not apply to --to rtf"},
        {{"export", puzzle, "--to", "svg", "--pages", "manuscript", "-o", path("x.svg")}, "--pages does not apply"},
    };
    for (const Case& c : cases) {
        const Outcome r = runQuadrel(c.args);
        EXPECT_EQ(r.code, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // Some cases name an output file, yet the folder must stay empty, so a refused command writes
    // nothing.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ExportCommand, CluesAndManuscriptAreWhatTheWindowsWriteWithoutADisplay) {
    // The name and the address come from these settings; the braces in the name check how the RTF
    // escapes them.
    WriteSetting("Name", "Ann {Author}");
    WriteSetting("Add4", "Box 9");
    PuzzleRecord record;
    // The record read in this process is the reference: the exported files must equal what
    // CluesText and RtfManuscript build from it, byte for byte.
    readPuzzleFile(fixturePath("sample15.xwd"), record);

    // withoutDisplay shows that these exports need no display connection.
    const Outcome clues = runQuadrel({"export", fixturePath("sample15.xwd"), "--to", "clues-txt", "-o", path("c.txt")},
                                     {}, withoutDisplay());
    ASSERT_EQ(clues.code, 0) << clues.err.toStdString();
    EXPECT_EQ(fileBytes(path("c.txt")), CluesText(record));

    // Written to exactly the name given; its title is that name without the extension.
    const Outcome rtf = runQuadrel({"export", fixturePath("sample15.xwd"), "--to", "rtf", "-o", path("Sunday.rtf")},
                                   {}, withoutDisplay());
    ASSERT_EQ(rtf.code, 0) << rtf.err.toStdString();
    EXPECT_EQ(fileBytes(path("Sunday.rtf")),
              RtfManuscript(record, QStringLiteral("Sunday"), statusLineText(record), readManuscriptAddress()));
    // The name from the settings reaches the file with its braces escaped as \{ and \}, since RTF
    // takes a bare brace as a group delimiter.
    EXPECT_TRUE(fileBytes(path("Sunday.rtf")).contains("{\\tx6400\\f4\\fs22 Ann \\{Author\\}\r\n"));
    // Only the two requested files exist afterwards, under exactly the names given.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"c.txt", "Sunday.rtf"}));
}

TEST_F(ExportCommand, PicturesInEachFormatWithoutADisplay) {
    // The SVG and EPS checks below look for this font in the output.
    WriteSetting("FontName", "Courier New");
    const QString puzzle = fixturePath(QStringLiteral("sample15.xwd"));
    const struct {
        const char* format;
        const char* kind; // empty: the default
        std::function<bool(const QByteArray&)> looksRight;
    } cases[] = {
        {"emf", "",
         [](const QByteArray& b) {
             // The description names the file; the bounds are those of a 15 x 15 grid.
             const QByteArray description = QByteArray("Q\0u\0a\0d\0r\0e\0l\0" "7\0\0\0g\0r\0i\0d\0.\0e\0m\0f\0\0\0\0\0", 38);
             // By the EMF header layout, offset 0 holds the record type (1, the header), offset 16
             // the right edge of the bounds, and offsets 60 and 64 the description's length in
             // UTF-16 units and its offset; twice that length is the number of bytes compared.
             return le32(b, 0) == 1 && le32(b, 16) == 451 && b.mid(le32(b, 64), 2 * le32(b, 60)) == description;
         }},
        {"wmf", "solution", [](const QByteArray& b) { return le32(b, 0) == 0x9AC6CDD7u && b.size() > 1000; }},
        {"svg", "manuscript-solution",
         [](const QByteArray& b) {
             // This kind must draw both a letter and a clue number as text, and its viewBox is 452
             // units square.
             return b.contains("viewBox=\"0 0 452 452\"") && b.contains("font-family=\"Courier New\"") &&
                    b.contains(">C</text>") && b.contains(">1</text>");
         }},
        {"png", "solving", [](const QByteArray& b) { return QImage::fromData(b, "PNG").size() == QSize(1356, 1356); }},
        {"eps", "",
         [](const QByteArray& b) {
             // The default kind draws numbers but no letters: "(1) " must appear and "(C) " must
             // not.
             return b.startsWith("%!PS-Adobe-3.0 EPSF-3.0\n") && b.contains("%%BoundingBox: 0 0 339 339\n") &&
                    b.contains("/CourierNewPS-BoldMT") && b.contains("(1) ") && !b.contains("(C) ");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const QString out = path(QStringLiteral("grid.") + QLatin1String(c.format));
        QStringList args = {"export", puzzle, "--to", QLatin1String(c.format), "-o", out};
        if (*c.kind)
            args << QStringLiteral("--kind") << QLatin1String(c.kind);
        const Outcome r = runQuadrel(args, {}, withoutDisplay());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_TRUE(c.looksRight(fileBytes(out)));
    }
}

TEST_F(ExportCommand, AFileThatCannotBeReplacedIsLeftAsItWas) {
    writeFileBytes(path("locked.wmf"), "older");
    // Read-only for its owner, the target cannot be replaced, so each format's write must fail.
    QFile::setPermissions(path("locked.wmf"), QFileDevice::ReadOwner);
    // Each format must exit with 1 and name the file in its message.
    for (const char* format : {"wmf", "rtf", "clues-txt"}) {
        const Outcome r = runQuadrel({"export", fixturePath("sample15.xwd"), "--to", format, "-o", path("locked.wmf")});
        EXPECT_EQ(r.code, 1) << format;
        EXPECT_TRUE(r.err.contains(QStringLiteral("locked.wmf"))) << r.err.toStdString();
    }
    EXPECT_EQ(fileBytes(path("locked.wmf")), QByteArray("older"));
    // Listing hidden files as well shows that no temporary file was left beside the locked one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"locked.wmf"});
}
