/*
 * Checks the list of recently shown puzzles kept in a text file. AddToHistory puts a path first
 * and trims to the HistoryMaximum setting, readHistory and parseHistory read the list back,
 * historyText writes it, PruneHistory and RemoveFromHistory drop entries, and
 * setAsideUnusableHistory renames a file that cannot serve as a history. Each test starts with the
 * history file removed, on top of the clearing QuadrelTest does, and the last test runs the
 * history probe twice at once to show that concurrent adds keep every line.
 */
#include "file_access.h"
#include "puzzle_history.h"
#include "settings.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using namespace quadrel;
using quadrel::test::QuadrelTest;

namespace {

class History : public QuadrelTest {
protected:
    // Removing the file here makes each test begin with no history, whatever an earlier test or
    // process left behind.
    void SetUp() override {
        QuadrelTest::SetUp();
        QFile::remove(HistoryFile());
    }
};

} // namespace

TEST_F(History, LivesUnderTheApplicationDataFolder) {
    EXPECT_EQ(HistoryFile(),
              qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quadrel/XwdHistory.LISZT"));
    EXPECT_TRUE(readHistory().isEmpty());
}

TEST_F(History, NewestFirstMovingAPathAlreadyThereAndWritingCrLf) {
    AddToHistory("/p/Monday.xwd");
    AddToHistory("/p/Tuesday.xwd");
    AddToHistory("/p/Monday.xwd");
    EXPECT_EQ(readHistory(), (QStringList{"/p/Monday.xwd", "/p/Tuesday.xwd"}));
    EXPECT_EQ(quadrel::test::fileBytes(HistoryFile()), QByteArray("/p/Monday.xwd\r\n/p/Tuesday.xwd\r\n"));

    // Paths that differ in letter case are different files here.
    AddToHistory("/p/monday.xwd");
    // The lower-case path counts as new, so it goes first and the capitalised one stays in the
    // list.
    EXPECT_EQ(readHistory(), (QStringList{"/p/monday.xwd", "/p/Monday.xwd", "/p/Tuesday.xwd"}));
}

TEST_F(History, TrimsToTheMaximumEvenWhenItWasLowered) {
    WriteSetting("HistoryMaximum", 3);
    for (const char* p : {"/a.xwd", "/b.xwd", "/c.xwd", "/d.xwd"})
        AddToHistory(p);
    EXPECT_EQ(readHistory(), (QStringList{"/d.xwd", "/c.xwd", "/b.xwd"}));

    // A file already longer than the new maximum is cut down on the next add: /3 moves to the
    // front and only /1 remains after it.
    quadrel::test::writeFileBytes(HistoryFile(), "/1.xwd\r\n/2.xwd\r\n/3.xwd\r\n/4.xwd\r\n/5.xwd\r\n");
    WriteSetting("HistoryMaximum", 2);
    AddToHistory("/3.xwd");
    EXPECT_EQ(readHistory(), (QStringList{"/3.xwd", "/1.xwd"}));
}

TEST_F(History, ReadsAnyLineEndAndLiftsEveryCopyOfAPath) {
    quadrel::test::writeFileBytes(HistoryFile(), "/a.xwd\r/b.xwd\n/a.xwd\r\n/c.xwd");
    EXPECT_EQ(readHistory(), (QStringList{"/a.xwd", "/b.xwd", "/a.xwd", "/c.xwd"}));
    AddToHistory("/a.xwd");
    // Both copies of /a.xwd move to the front; an add does not merge copies already in the file.
    EXPECT_EQ(readHistory(), (QStringList{"/a.xwd", "/a.xwd", "/b.xwd", "/c.xwd"}));
}

TEST_F(History, PruningDropsPuzzlesThatAreGone) {
    QTemporaryDir dir;
    const QString kept = dir.filePath("kept.xwd");
    QFile(kept).open(QIODevice::WriteOnly);
    quadrel::test::writeFileBytes(HistoryFile(), QFile::encodeName(dir.filePath("gone.xwd")) + "\r\n" +
                                                     QFile::encodeName(kept) + "\r\n");
    PruneHistory();
    EXPECT_EQ(readHistory(), QStringList{kept});
}

TEST_F(History, APathWithALineBreakIsNotAddedAndEveryLineReadsBackAsWritten) {
    AddToHistory("/p/a.xwd");
    AddToHistory("/p/new\nline.xwd");
    AddToHistory("/p/cr\rline.xwd");
    EXPECT_EQ(readHistory(), QStringList{"/p/a.xwd"});

    // A Latin-1 byte decoded as a file name is written back as that same byte, other characters as
    // UTF-8 and blanks unchanged, and parsing that text gives back the same list.
    const QStringList lines{decodeFileName("/p/caf\xe9.xwd"), QStringLiteral("/p/\u4E2D.xwd"), "/p/ a b .xwd"};
    const QByteArray text = historyText(lines);
    EXPECT_EQ(text, QByteArray("/p/caf\xe9.xwd\r\n/p/\xe4\xb8\xad.xwd\r\n/p/ a b .xwd\r\n"));
    EXPECT_EQ(parseHistory(text), lines);
    // Empty paths and paths containing a line break are left out of the text.
    EXPECT_EQ(historyText({"", "x\ny", "/ok"}), QByteArray("/ok\r\n"));
}

// A pipe, a folder or a huge file where the history should be: start-up is
// not held up, the file is kept aside and a new history begins.
TEST_F(History, AHistoryFileThatIsNoFileOrTooLargeIsSetAsideAtOnce) {
    const QString path = HistoryFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const struct {
        const char* name;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, "pipe"},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, "folder"},
        {"huge", [&] { quadrel::test::writeFileBytes(path, QByteArray(int(kHistoryFileLimit) + 1, '/')); },
         "larger than 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(readHistory().isEmpty());
        const QString message = setAsideUnusableHistory();
        // Reading and setting aside must together take under a second, so a read that blocked
        // opening the pipe would fail here.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(message.contains(QLatin1String(c.says)) && message.contains(path + QStringLiteral(".damaged")))
            << message.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".damaged")));
        // Once the file is renamed nothing unusable is left, so a second call returns an empty
        // message and the next add starts a fresh one-line history.
        EXPECT_EQ(setAsideUnusableHistory(), QString());
        EXPECT_EQ(AddToHistory("/p/a.xwd"), QStringList{"/p/a.xwd"});
        QDir(path + QStringLiteral(".damaged")).removeRecursively();
        QFile::remove(path + QStringLiteral(".damaged"));
        QFile::remove(path);
    }

    // An update finding such a file keeps it aside as well, instead of writing over it.
    quadrel::test::writeFileBytes(path, QByteArray(int(kHistoryFileLimit) + 1, '/'));
    EXPECT_EQ(AddToHistory("/p/b.xwd"), QStringList{"/p/b.xwd"});
    // The set-aside file keeps its full size, limit + 1 bytes, so the add moved it aside instead
    // of writing over it.
    EXPECT_EQ(QFileInfo(path + QStringLiteral(".damaged")).size(), kHistoryFileLimit + 1);
}

TEST_F(History, APuzzleFoundMissingIsRemoved) {
    for (const char* p : {"/a.xwd", "/b.xwd", "/a.xwd", "/c.xwd"})
        AddToHistory(p);
    RemoveFromHistory("/a.xwd");
    // After the adds the history is /c, /a, /b; removal drops /a.xwd wherever it stands.
    EXPECT_EQ(readHistory(), (QStringList{"/c.xwd", "/b.xwd"}));
}

// Two Quadrel windows showing puzzles at the same time lose none of each
// other's lines.
TEST_F(History, TwoProcessesAddingAtOnceLoseNothing) {
    // A maximum of 100 keeps all 40 paths from being trimmed, so any missing line was lost between
    // the two processes.
    WriteSetting("HistoryMaximum", 100);
    QProcess first;
    QProcess second;
    // QUADREL_HISTORY_PROBE names the probe program; both processes start before either is waited
    // on, so their adds overlap.
    first.start(QStringLiteral(QUADREL_HISTORY_PROBE), {QStringLiteral("/first"), QStringLiteral("20")});
    second.start(QStringLiteral(QUADREL_HISTORY_PROBE), {QStringLiteral("/second"), QStringLiteral("20")});
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);
    QStringList lines = readHistory();
    EXPECT_EQ(lines.size(), 40);
    lines.sort();
    EXPECT_EQ(lines.removeDuplicates(), 0);
    EXPECT_EQ(lines.first(), QStringLiteral("/first-1.xwd"));
    // Sorting is by text, so /second-9.xwd comes after /second-20.xwd and ends the list.
    EXPECT_EQ(lines.last(), QStringLiteral("/second-9.xwd"));
}
