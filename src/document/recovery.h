#pragma once

#include "puzzle_record.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QTimer;

namespace quadrel {

class PuzzleDocument;

// The folder of the recovery files: "recovery" in the program's data folder.
QString recoveryFolder();

// A lock on a recovery file, held by the process that may write or restore it.
// The system lets it go when the process ends however it ends (kill -9, a
// power cut), so a file whose lock can be had belongs to no running Quadrel.
class RecoveryLock {
public:
    RecoveryLock() = default;
    ~RecoveryLock();
    RecoveryLock(RecoveryLock&& other) noexcept;
    RecoveryLock& operator=(RecoveryLock&& other) noexcept;
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;

    // Takes the lock of `recoveryFile` without waiting: false when another
    // process holds it (or the lock file cannot be made).
    bool tryTake(const QString& recoveryFile);
    bool held() const { return fd_ >= 0; }
    // Removes the lock file and lets the lock go.
    void removeAndRelease();

private:
    int fd_ = -1;
    QString lockPath_;
};

// Keeps the open puzzle's unsaved changes in a recovery file of its own, so
// that a freeze, a power cut or kill -9 costs at most the last few seconds of
// editing. The file is written (atomically) once the edits pause for
// `quietMs`, and at the latest `latestMs` after a change that is not yet in
// it, never on every key. It is removed when the puzzle is saved or reverted,
// when another puzzle takes its place, and when the program ends normally
// (any unsaved changes were then dropped by the user's choice).
//
// The file is the puzzle record itself followed by the puzzle's path, so a
// recovery file is also a puzzle file any reader of puzzles opens.
class RecoveryKeeper : public QObject {
    Q_OBJECT

public:
    RecoveryKeeper(PuzzleDocument& document, const QString& folder, int quietMs = 1500, int latestMs = 5000,
                   QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    const QString& filePath() const { return file_; }
    // Writes what is pending at once (after a restore, so nothing waits).
    void writeNow();

private:
    void changed();
    void write();
    void remove();

    PuzzleDocument& document_;
    QString file_;
    RecoveryLock lock_;
    QTimer* quiet_;
    QTimer* latest_;
    bool written_ = false;
};

// A recovery file no running Quadrel holds, locked by this process until it
// is restored, discarded or let go.
struct OrphanedRecovery {
    QString file;
    QString puzzlePath; // the file the changes belong to
    PuzzleRecord record{};
    std::shared_ptr<RecoveryLock> lock;

    // The user declined it, or its changes are now the open puzzle's.
    void discard();
};

// The recovery files of `folder` that belong to no running Quadrel, oldest
// first. Files that cannot be read as a recovery are set aside as ".damaged".
std::vector<OrphanedRecovery> findOrphanedRecoveries(const QString& folder);

// The record and path of a recovery file's bytes; false for bytes that are not one.
bool parseRecovery(QByteArrayView bytes, PuzzleRecord& record, QString& puzzlePath);
QByteArray recoveryBytes(const PuzzleRecord& record, const QString& puzzlePath);

} // namespace quadrel
