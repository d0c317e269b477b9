// Recovery files: written soon after edits but not on every key, gone once
// saved, and found again only when the process that wrote them has ended.
#include "puzzle_document.h"
#include "recovery.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

using namespace quadrel;
using namespace quadrel::test;

namespace {

QStringList recoveryFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("*.xwr")}, QDir::Files);
}

bool sameRecord(const PuzzleRecord& a, const PuzzleRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Recovery : public QuadrelTest {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("recovery")); }
};

} // namespace

TEST_F(Recovery, EditsReachTheFileAfterAPauseAndSavingRemovesIt) {
    PuzzleRecord record = openGrid(15);
    PuzzleDocument document(record);
    document.load(record, QStringLiteral("/puzzles/Sunday.xwd"));
    {
        RecoveryKeeper keeper(document, folder(), 100, 400);
        document.typeChar({1, 1}, Direction::Across, 'C');
        QTest::qWait(30);
        EXPECT_TRUE(recoveryFiles(folder()).isEmpty()); // not on every key
        // Typing that never pauses is still written once the latest time is up.
        for (int i = 0; i < 12; ++i) {
            document.typeChar({2, 1}, Direction::Across, std::uint8_t('A' + i % 2));
            QTest::qWait(40);
        }
        ASSERT_EQ(recoveryFiles(folder()).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(sameRecord([&] {
            PuzzleRecord read{};
            QString path;
            parseRecovery(fileBytes(keeper.filePath()), read, path);
            return read;
        }(), record), 1000);

        PuzzleRecord onDisk{};
        QString path;
        ASSERT_TRUE(parseRecovery(fileBytes(keeper.filePath()), onDisk, path));
        EXPECT_EQ(path, QStringLiteral("/puzzles/Sunday.xwd"));
        EXPECT_EQ(onDisk.square(1, 1), 'C');

        document.markSaved();
        EXPECT_TRUE(recoveryFiles(folder()).isEmpty());
        document.typeChar({3, 1}, Direction::Across, 'T');
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles(folder()).size(), 1, 1000);
        // Undone back to the saved state: nothing to recover.
        document.undoStack().undo();
        EXPECT_TRUE(recoveryFiles(folder()).isEmpty());
        document.typeChar({3, 1}, Direction::Across, 'T');
        keeper.writeNow();
        EXPECT_EQ(recoveryFiles(folder()).size(), 1);
    }
    // A normal end: the changes were dropped by the user's choice.
    EXPECT_TRUE(recoveryFiles(folder()).isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty()); // no lock left either
}

TEST_F(Recovery, OnlyFilesOfEndedProcessesAreOffered) {
    PuzzleRecord record = openGrid(13);
    record.setSquare(1, 1, 'Q');
    // Another Quadrel that ends without a word, as kill -9 would end it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PuzzleRecord own = record;
        PuzzleDocument document(own);
        document.load(own, QStringLiteral("/puzzles/caf\u00E9.xwd"), true);
        RecoveryKeeper keeper(document, folder());
        keeper.writeNow();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    // A running one in this process: its file is not anybody else's to take.
    PuzzleRecord mine = openGrid(15);
    PuzzleDocument document(mine);
    document.load(mine, QStringLiteral("/puzzles/mine.xwd"), true);
    RecoveryKeeper keeper(document, folder());
    keeper.writeNow();
    ASSERT_EQ(recoveryFiles(folder()).size(), 2);

    // A damaged file is set aside, never offered.
    writeFileBytes(folder() + QStringLiteral("/0-damaged.xwr"), "not a recovery");

    std::vector<OrphanedRecovery> orphans = findOrphanedRecoveries(folder());
    ASSERT_EQ(orphans.size(), 1u);
    EXPECT_EQ(orphans[0].puzzlePath, QStringLiteral("/puzzles/caf\u00E9.xwd"));
    EXPECT_TRUE(sameRecord(orphans[0].record, record));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/0-damaged.xwr.damaged")));
    // While this process considers it, another start does not see it.
    EXPECT_TRUE(findOrphanedRecoveries(folder()).empty());

    orphans[0].discard();
    EXPECT_EQ(recoveryFiles(folder()), QStringList{QFileInfo(keeper.filePath()).fileName()});
    EXPECT_TRUE(findOrphanedRecoveries(folder()).empty());
}
