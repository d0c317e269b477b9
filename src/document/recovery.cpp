#include "recovery.h"

#include "file_access.h"
#include "puzzle_document.h"
#include "special_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quadrel {

namespace {

const QByteArray kTrailer = "\nQUADREL-RECOVERY 1\n";
const QString kSuffix = QStringLiteral(".xwr");
constexpr qint64 kLargestRecovery = kPuzzleFileSize + 64 * 1024;

QString lockPathOf(const QString& recoveryFile) {
    QString base = recoveryFile;
    if (base.endsWith(kSuffix))
        base.chop(kSuffix.size());
    return base + QStringLiteral(".lock");
}

} // namespace

QString recoveryFolder() { return GetSpecialFolder(kFolderAppData) + QStringLiteral("/Quadrel/recovery"); }

QByteArray recoveryBytes(const PuzzleRecord& record, const QString& puzzlePath) {
    QByteArray bytes(reinterpret_cast<const char*>(&record), kPuzzleFileSize);
    return bytes + kTrailer + encodeFileName(puzzlePath);
}

bool parseRecovery(QByteArrayView bytes, PuzzleRecord& record, QString& puzzlePath) {
    if (bytes.size() < kPuzzleFileSize + kTrailer.size() ||
        bytes.sliced(kPuzzleFileSize, kTrailer.size()) != QByteArrayView(kTrailer))
        return false;
    PuzzleRecord read;
    std::memcpy(&read, bytes.data(), sizeof read);
    if (!isValidGridSize(read.GridSize))
        return false;
    const QByteArrayView path = bytes.sliced(kPuzzleFileSize + kTrailer.size());
    if (path.isEmpty() || path.contains('\0') || path.contains('\n'))
        return false;
    record = read;
    puzzlePath = decodeFileName(path);
    return true;
}

// ---- the lock ----

RecoveryLock::~RecoveryLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

RecoveryLock::RecoveryLock(RecoveryLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1))
    , lockPath_(std::move(other.lockPath_)) {}

RecoveryLock& RecoveryLock::operator=(RecoveryLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        lockPath_ = std::move(other.lockPath_);
    }
    return *this;
}

bool RecoveryLock::tryTake(const QString& recoveryFile) {
    if (fd_ >= 0)
        return true;
    const QString path = lockPathOf(recoveryFile);
    const int fd = ::open(encodeFileName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    // flock, not a pid in a file: the system drops it with the process, and
    // a second open of the file (even in this process) is refused it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    lockPath_ = path;
    return true;
}

void RecoveryLock::removeAndRelease() {
    if (fd_ < 0)
        return;
    // Unlinked while still held: no other process takes a lock that is going.
    ::unlink(encodeFileName(lockPath_).constData());
    ::close(fd_);
    fd_ = -1;
}

// ---- the keeper ----

RecoveryKeeper::RecoveryKeeper(PuzzleDocument& document, const QString& folder, int quietMs, int latestMs,
                               QObject* parent)
    : QObject(parent)
    , document_(document)
    , quiet_(new QTimer(this))
    , latest_(new QTimer(this)) {
    QDir().mkpath(folder);
    // A name no other process has: its process number and a random part.
    const QString id = QStringLiteral("%1-%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    file_ = folder + u'/' + id + kSuffix;
    lock_.tryTake(file_);
    quiet_->setSingleShot(true);
    quiet_->setInterval(quietMs);
    latest_->setSingleShot(true);
    latest_->setInterval(latestMs);
    connect(quiet_, &QTimer::timeout, this, &RecoveryKeeper::write);
    connect(latest_, &QTimer::timeout, this, &RecoveryKeeper::write);
    const auto onChange = [this] { changed(); };
    connect(&document_, &PuzzleDocument::squaresChanged, this, onChange);
    connect(&document_, &PuzzleDocument::cluesChanged, this, onChange);
    connect(&document_, &PuzzleDocument::bylineChanged, this, onChange);
    connect(&document_, &PuzzleDocument::recordReplaced, this, onChange);
    connect(&document_, &PuzzleDocument::pathChanged, this, onChange);
    connect(&document_, &PuzzleDocument::editedChanged, this, onChange);
}

RecoveryKeeper::~RecoveryKeeper() {
    remove();
    lock_.removeAndRelease();
}

void RecoveryKeeper::changed() {
    if (!document_.isOpen() || !document_.isEdited()) {
        remove();
        return;
    }
    quiet_->start(); // a pause in the edits
    if (!latest_->isActive())
        latest_->start(); // or, while they go on, this long after the first
}

void RecoveryKeeper::writeNow() {
    if (document_.isOpen() && document_.isEdited())
        write();
}

void RecoveryKeeper::write() {
    quiet_->stop();
    latest_->stop();
    if (!lock_.held() && !lock_.tryTake(file_))
        return; // without its lock the file could be taken for an orphan
    const QString problem = writeFileAtomically(file_, recoveryBytes(document_.record(), document_.path()));
    if (problem.isEmpty())
        written_ = true;
    // A failure (a full disk) is tried again with the next change; the
    // puzzle itself is unharmed and the user is not interrupted.
}

void RecoveryKeeper::remove() {
    quiet_->stop();
    latest_->stop();
    if (written_)
        ::unlink(encodeFileName(file_).constData());
    written_ = false;
}

// ---- files left by ended processes ----

void OrphanedRecovery::discard() {
    ::unlink(encodeFileName(file).constData());
    if (lock)
        lock->removeAndRelease();
}

std::vector<OrphanedRecovery> findOrphanedRecoveries(const QString& folder) {
    std::vector<OrphanedRecovery> found;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time | QDir::Reversed)) {
        OrphanedRecovery orphan;
        orphan.file = info.absoluteFilePath();
        orphan.lock = std::make_shared<RecoveryLock>();
        if (!orphan.lock->tryTake(orphan.file))
            continue; // a running Quadrel's
        const FileRead read = readRegularFile(orphan.file, kLargestRecovery);
        if (read.problem == FileProblem::Missing) {
            orphan.lock->removeAndRelease(); // restored or discarded a moment ago
            continue;
        }
        if (!read.ok() || !parseRecovery(read.bytes, orphan.record, orphan.puzzlePath)) {
            setFileAside(orphan.file);
            orphan.lock->removeAndRelease();
            continue;
        }
        found.push_back(std::move(orphan));
    }
    // Locks of ended processes that never wrote a recovery.
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral("*.lock")}, QDir::Files)) {
        QString recovery = info.absoluteFilePath();
        recovery.chop(5);
        recovery += kSuffix;
        if (QFileInfo::exists(recovery))
            continue;
        RecoveryLock stale;
        if (stale.tryTake(recovery))
            stale.removeAndRelease();
    }
    return found;
}

} // namespace quadrel
