/*
 * Shared helpers for the tests: they build puzzle records from text rows, read and write files,
 * create a named pipe whose write end a thread opens later, and reset global program state. SetUp
 * and TearDown both clear the installed dialogs, the sound player and the wait function, so fakes
 * from one test never reach the next. SetUp also deletes the settings file, empties the document's
 * history and selection, clears the edited flag and the file path, and sets the sound level to 1.
 */
#include "test_support.h"

#include "dialog_seam.h"
#include "puzzle_document.h"
#include "puzzle_state.h"

#include <QUndoStack>
#include "settings.h"
#include "sound_seam.h"
#include "wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quadrel::test {

// Squares are set with 1-based column and row. Characters other than #, . and ? are stored as
// their Unicode code cut to 8 bits. The grid size is the row count, so the rows should form a
// square. For example, {"#.", "A?"} gives size 2 with square (1,2) set to 'A'. The memset zeroes
// every square the rows do not reach.
PuzzleRecord makeRecord(const QStringList& rows) {
    PuzzleRecord record;
    std::memset(&record, 0, sizeof record);
    record.GridSize = std::int16_t(rows.size());
    for (int r = 1; r <= rows.size(); ++r) {
        const QString& row = rows[r - 1];
        for (int c = 1; c <= row.size(); ++c) {
            const QChar ch = row[c - 1];
            std::uint8_t code = ch == u'#'   ? BlackSquare
                                : ch == u'.' ? EmptySquare
                                : ch == u'?' ? QuerySquare
                                             : std::uint8_t(ch.unicode());
            record.setSquare(c, r, code);
        }
    }
    return record;
}

// Returns an n by n grid of empty squares.
PuzzleRecord openGrid(int n) {
    return makeRecord(QStringList(n, QString(n, u'.')));
}

// Returns an empty array when the file cannot be opened, which looks the same as an empty file.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates any missing parent folders first. The test fails if opening the file fails or if fewer
// bytes are written than given.
void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// If mkfifo fails, for instance because the path already exists, no thread is started. Otherwise
// the thread sleeps in 10 ms steps until releaseMs has passed or the destructor sets done_. It
// then opens the write end, which lets a reader blocked in open go on, and closes it at once, so
// that reader then reads end of file.
Fifo::Fifo(const QString& path, int releaseMs) : path_(QFile::encodeName(path)) {
    made_ = ::mkfifo(path_.constData(), 0600) == 0;
    if (!made_)
        return;
    releaser_ = std::thread([this, releaseMs] {
        for (int waited = 0; waited < releaseMs && !done_; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Without a reader this fails at once (ENXIO) and leaves nothing behind.
        const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });
}

// Setting done_ cuts the thread's sleep short, so the join waits at most about 10 ms plus the
// open.
Fifo::~Fifo() {
    done_ = true;
    if (releaser_.joinable())
        releaser_.join();
}

// True when the effective user id is 0.
bool runningAsRoot() { return ::geteuid() == 0; }

QString fixturePath(const QString& name) {
    return QStringLiteral(QUADREL_FIXTURES_DIR) + u'/' + name;
}

void QuadrelTest::SetUp() {
    QFile::remove(settingsFilePath());
    installDialogs(nullptr);
    installSoundPlayer(nullptr);
    setWaitFunction({});
    // Every test starts with the program's document clean, without history or path.
    Document().undoStack().clear();
    Document().setSelection({});
    SetEdited(false);
    setCurrentPuzzleFile(QString());
    setSoundLevel(1);
}

void QuadrelTest::TearDown() {
    installDialogs(nullptr);
    installSoundPlayer(nullptr);
    setWaitFunction({});
}

} // namespace quadrel::test
