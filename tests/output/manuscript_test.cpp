// The RTF manuscript and the clue text, byte for byte against fixtures written
// by hand from the document template, and read back by unrtf (and LibreOffice
// where it is installed).
#include "clipboard_export.h"
#include "clues_text.h"
#include "cp1252.h"
#include "output_files.h"
#include "puzzle_file.h"
#include "rtf_manuscript.h"
#include "settings.h"
#include "small_puzzle.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// Reads a fixture from the publish folder as raw bytes, so comparisons see every byte with no
// newline or encoding conversion.
QByteArray fixture(const char* name) { return fileBytes(fixturePath(QStringLiteral("publish/") + QLatin1String(name))); }

// The text a program prints, or empty when it cannot be run.
QByteArray runTool(const QString& program, const QStringList& args, const QString& folder = {}) {
    QProcess p;
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    // A tool that is missing, still running after two minutes or crashing yields an empty array,
    // so callers test isEmpty. A nonzero exit that ends normally still returns what was printed,
    // and only standard output is read.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return p.readAllStandardOutput();
}

// Where each of the texts lies in the output; -1 for one that is missing.
std::vector<qsizetype> positions(const QByteArray& text, const QList<QByteArray>& parts) {
    std::vector<qsizetype> at;
    for (const QByteArray& part : parts)
        at.push_back(text.indexOf(part));
    return at;
}

// True only when every part was found and each starts strictly after the one before; an empty list
// counts as in order. {3, 10, 10} fails on the equal positions, and {3, −1} fails on the missing
// part.
bool inOrder(const std::vector<qsizetype>& at) {
    for (size_t i = 0; i < at.size(); ++i) {
        if (at[i] < 0 || (i > 0 && at[i] <= at[i - 1]))
            return false;
    }
    return true;
}

// The name holds a backslash and both braces, which RTF must escape, and add3 holds non-ASCII
// letters. Two tests use this same address and compare against small4-escaped.rtf.
ManuscriptAddress escapedAddress() {
    ManuscriptAddress a;
    a.name = QStringLiteral("A. Smith \\ Co {Ltd}");
    a.add1 = QStringLiteral("12 Elm Street");
    a.add2 = QStringLiteral("Springfield");
    a.add3 = QStringLiteral("Other: \u00E9t\u00E9");
    a.add4 = QStringLiteral("Box 9");
    return a;
}

class Manuscript : public QuadrelTest {
protected:
    // Each test gets its own temporary folder, removed with the fixture, and path() names a file
    // inside it.
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

} // namespace

TEST_F(Manuscript, MatchesTheFixturesByteForByte) {
    const struct {
        const char* fixture;
        QString title;
        ManuscriptAddress address;
    } cases[] = {
        {"small4-default.rtf", QStringLiteral("Sunday"), ManuscriptAddress{}},
        {"small4-escaped.rtf", QStringLiteral("Mon{day}"), escapedAddress()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QByteArray expected = fixture(c.fixture);
        // An empty fixture stops the case with its own message before the byte comparison.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(RtfManuscript(smallPuzzle(), c.title, sampleStatisticsLine(), c.address), expected);
    }
}

TEST_F(Manuscript, TakesItsAddressFromTheSettings) {
    // Before anything is written, the defaults give a placeholder name, a placeholder third line
    // and an empty fourth line.
    EXPECT_EQ(readManuscriptAddress().name, QStringLiteral("Your Name"));
    EXPECT_EQ(readManuscriptAddress().add3, QStringLiteral("Address 3"));
    EXPECT_TRUE(readManuscriptAddress().add4.isEmpty());
    const ManuscriptAddress a = escapedAddress();
    // Writing the five fields under Name and Add1 to Add4 and reading them back must give the same
    // document as passing the address directly.
    WriteSetting("Name", a.name);
    WriteSetting("Add1", a.add1);
    WriteSetting("Add2", a.add2);
    WriteSetting("Add3", a.add3);
    WriteSetting("Add4", a.add4);
    EXPECT_EQ(RtfManuscript(smallPuzzle(), QStringLiteral("Mon{day}"), sampleStatisticsLine(), readManuscriptAddress()),
              fixture("small4-escaped.rtf"));
}

TEST_F(Manuscript, TitleIsTheFileNameWithoutFolderAndExtension) {
    // Only the last extension is dropped, upper case included. "Sunday.final" keeps its inner dot,
    // a dot in a folder name is ignored, a name without an extension stays whole, and braces are
    // left as they are.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("/home/ann/Sunday.rtf"), QStringLiteral("Sunday")},
        {QStringLiteral("/home/ann/Sunday.RTF"), QStringLiteral("Sunday")},
        {QStringLiteral("/home/ann/week.12/Sunday.final.rtf"), QStringLiteral("Sunday.final")},
        {QStringLiteral("/home/ann/week.12/Sunday"), QStringLiteral("Sunday")},
        {QStringLiteral("Mon{day}.rtf"), QStringLiteral("Mon{day}")},
    };
    for (const auto& [path, title] : cases)
        EXPECT_EQ(manuscriptTitle(path), title) << path.toStdString();
}

TEST_F(Manuscript, EscapesOnlyBackslashAndBraces) {
    // Backslash and each brace get a backslash in front. Bytes above 0x7F pass through unchanged,
    // and a NUL byte becomes a blank, so the three bytes A, NUL, B give "A B".
    EXPECT_EQ(rtfText("a\\b{c}d"), QByteArray("a\\\\b\\{c\\}d"));
    EXPECT_EQ(rtfText("\x93" "Caf\xe9\x94"), QByteArray("\x93" "Caf\xe9\x94"));
    EXPECT_EQ(rtfText(QByteArrayView("A\0B", 3)), QByteArray("A B"));
}

TEST_F(Manuscript, UnrtfReadsTheCluesInOrder) {
    if (QStandardPaths::findExecutable(QStringLiteral("unrtf")).isEmpty())
        GTEST_SKIP() << "unrtf is not installed (Debian package unrtf)";
    writeFileBytes(path("Sunday.rtf"), fixture("small4-escaped.rtf"));
    const QByteArray text = runTool(QStringLiteral("unrtf"), {QStringLiteral("--text"), path("Sunday.rtf")});
    ASSERT_FALSE(text.isEmpty());
    // The expected pieces are the unescaped address and clue texts. An escape that unrtf reads
    // back wrongly therefore shows as a missing or misplaced piece.
    EXPECT_TRUE(inOrder(positions(text, {"A. Smith \\ Co {Ltd}", "Box 9", "ACROSS", "friend", "CAT", "Plain",
                                         "Canine", "DOG", "DOWN", "brace}", "Back\\slash", "TE?G", "ST",
                                         "Insert puzzle grid"})))
        << text.toStdString();
}

TEST_F(Manuscript, LibreOfficeOpensItWithTheCluesInOrder) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (Debian package libreoffice-writer-nogui); not checked";
    writeFileBytes(path("Sunday.rtf"), fixture("small4-escaped.rtf"));
    // The conversion uses a fresh profile inside the temporary folder. Its result is read from
    // Sunday.txt written beside the input, and the tool's output is ignored.
    runTool(soffice,
            {QStringLiteral("-env:UserInstallation=file://") + path("profile"), QStringLiteral("--headless"),
             QStringLiteral("--convert-to"), QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
             dir.path(), path("Sunday.rtf")});
    const QByteArray text = fileBytes(path("Sunday.txt"));
    ASSERT_FALSE(text.isEmpty());
    // This conversion writes UTF-8, so the pieces are given in their Unicode forms: curly quotes
    // and é.
    EXPECT_TRUE(inOrder(positions(text, {"A. Smith \\ Co {Ltd}", "\u201C" "Feline\u201D friend", "CAT", "Plain",
                                         "Caf\u00E9", "DOG", "It\u2019s a {brace}", "Back\\slash", "TE?G",
                                         "\u201C" "A\u201D and \u201C" "B\u201D", "Insert puzzle grid"})))
        << text.toStdString();
}

TEST_F(Manuscript, IsWrittenToExactlyTheNameGivenAndNeverHalfWritten) {
    // The name the save dialog asked about is the one written, in its own case.
    const QByteArray document = fixture("small4-default.rtf");
    // An empty string from writeOutputFile means success. The folder must then hold only that one
    // file, in the case given, with no leftover temporary file.
    EXPECT_TRUE(writeOutputFile(path("Sunday.rtf"), document).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Sunday.rtf"});
    EXPECT_EQ(fileBytes(path("Sunday.rtf")), document);

    // Replacing keeps the old document whole until the new one is complete;
    // a file that cannot be written leaves what was there.
    writeFileBytes(path("locked.rtf"), "old");
    // Read-only for its owner, the file cannot be replaced. The error must name it, and the old
    // bytes must still be there.
    QFile::setPermissions(path("locked.rtf"), QFileDevice::ReadOwner);
    const QString error = writeOutputFile(path("locked.rtf"), document);
    EXPECT_TRUE(error.contains(QStringLiteral("locked.rtf"))) << error.toStdString();
    EXPECT_EQ(fileBytes(path("locked.rtf")), QByteArray("old"));

    // A folder with the target's name and a missing parent folder must both fail. The final
    // listing, hidden files included, shows that no failed write left a file behind.
    QDir().mkpath(path("a folder.rtf"));
    EXPECT_FALSE(writeOutputFile(path("a folder.rtf"), document).isEmpty());
    EXPECT_FALSE(writeOutputFile(path("no such folder/x.rtf"), document).isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"locked.rtf", "Sunday.rtf"}));
}

TEST_F(Manuscript, CluesTextMatchesTheFixture) {
    EXPECT_EQ(CluesText(smallPuzzle()), fixture("small4-clues.txt"));
}

TEST_F(Manuscript, CluesTextOfAnEmptyGridListsEveryEntryWithAnEmptyClue) {
    // Each line is the number right-aligned to three characters, a blank and an empty clue. The 24
    // CRLFs are two headings plus 22 entries, 11 across and 11 down.
    const QByteArray text = CluesText(openGrid(11));
    EXPECT_TRUE(text.startsWith("ACROSS\r\n  1 \r\n 12 \r\n 13 \r\n"));
    EXPECT_TRUE(text.contains("\r\nDOWN\r\n  1 \r\n  2 \r\n"));
    EXPECT_TRUE(text.endsWith(" 11 \r\n"));
    EXPECT_EQ(text.count("\r\n"), 2 + 22);
}

TEST_F(Manuscript, TheClipboardGetsTheWholeClueText) {
    // 179 clues of 80 letters: some 15 kilobytes.
    PuzzleRecord full;
    readPuzzleFile(fixturePath("full23.xwd"), full);
    for (int slot = 1; slot <= kClueSlots; ++slot)
        full.setClue(slot, QByteArray::number(slot).rightJustified(80, '\x93'));
    const QByteArray expected = CluesText(full);
    ASSERT_GT(expected.size(), 14000);
    CopyCluesText(full);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The clipboard holds the CP1252 text decoded to Unicode, not the raw bytes.
    EXPECT_EQ(data->text(), decodeCp1252(expected));

    CopyCluesText(smallPuzzle());
    // The second copy replaces the first. Quotes stay straight in the clue text, the accented byte
    // decodes to é, and clue 3 ends right after its number and blank.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ACROSS\r\n  1 \"Feline\" friend\r\n  4 Plain\r\n"
                                                                   "  6 Caf\u00E9\r\n  7 Canine\r\nDOWN\r\n"
                                                                   "  1 It's a {brace}\r\n  2 Back\\slash\r\n"
                                                                   "  3 \r\n  5 \"A\" and \"B\"\r\n"));
}
