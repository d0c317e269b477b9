#include "puzzle_history.h"
#include "settings.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace quadrel;
using quadrel::test::QuadrelTest;

namespace {

class History : public QuadrelTest {
protected:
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
    EXPECT_EQ(readHistory(), (QStringList{"/p/monday.xwd", "/p/Monday.xwd", "/p/Tuesday.xwd"}));
}

TEST_F(History, TrimsToTheMaximumEvenWhenItWasLowered) {
    WriteSetting("HistoryMaximum", 3);
    for (const char* p : {"/a.xwd", "/b.xwd", "/c.xwd", "/d.xwd"})
        AddToHistory(p);
    EXPECT_EQ(readHistory(), (QStringList{"/d.xwd", "/c.xwd", "/b.xwd"}));

    quadrel::test::writeFileBytes(HistoryFile(), "/1.xwd\r\n/2.xwd\r\n/3.xwd\r\n/4.xwd\r\n/5.xwd\r\n");
    WriteSetting("HistoryMaximum", 2);
    AddToHistory("/3.xwd");
    EXPECT_EQ(readHistory(), (QStringList{"/3.xwd", "/1.xwd"}));
}

TEST_F(History, ReadsAnyLineEndAndLiftsEveryCopyOfAPath) {
    quadrel::test::writeFileBytes(HistoryFile(), "/a.xwd\r/b.xwd\n/a.xwd\r\n/c.xwd");
    EXPECT_EQ(readHistory(), (QStringList{"/a.xwd", "/b.xwd", "/a.xwd", "/c.xwd"}));
    AddToHistory("/a.xwd");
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
