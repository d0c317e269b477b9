/*
 * Works with the file system through POSIX calls, treating file names as raw bytes. decodeFileName
 * and encodeFileName carry a name that is not valid UTF-8 through QString by keeping each stray
 * byte as a low surrogate; the functions that hand a path to the system encode it first. Reads
 * check a file's kind and size both before and after opening it. Writes go to a new file beside
 * the target, which is synced and then renamed over it. A failure is returned as a FileRead
 * holding a FileProblem and a short reason, or as the reason text alone.
 */
#include "file_access.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace quadrel {

namespace {

// Valid UTF-8 never decodes to a surrogate, so any U+DC80–U+DCFF in a decoded name can only be a
// kept byte.
constexpr char16_t kEscapeBase = 0xDC00; // byte b >= 0x80 is kept as U+DC00 + b

// Length of the valid UTF-8 sequence at bytes[i], or 0 when the byte there
// does not start one (overlong forms, surrogates and values past U+10FFFF
// are not valid).
int validSequenceLength(QByteArrayView bytes, qsizetype i, char32_t* out) {
    const auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char b0 = at(i);
    int n;
    char32_t cp;
    char32_t min;
    if (b0 < 0x80) {
        *out = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        n = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the name is refused, so its lead byte is kept as a byte.
    if (i + n > bytes.size())
        return 0;
    for (int k = 1; k < n; ++k) {
        const unsigned char b = at(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Example: C0 80 builds 0 here, which is below its minimum of 0x80, so this overlong form is
    // refused and C0 is kept as a byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *out = cp;
    return n;
}

bool isKeptByte(char16_t u) { return u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF; }

QString errnoText(int error) {
    // The words a constructor should read for the failures that matter most.
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("the disk is full");
    case EROFS: return QStringLiteral("it is on a read-only disk");
    case EACCES:
    case EPERM: return QStringLiteral("you do not have permission to write there");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("its folder does not exist");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

FileRead problemOf(FileProblem problem, const QString& reason) {
    FileRead r;
    r.problem = problem;
    r.reason = reason;
    return r;
}

// writing changes only the wording for a permission failure; EROFS and EISDIR read the same either
// way.
FileRead fromErrno(int error, bool writing = false) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return problemOf(FileProblem::Missing, QStringLiteral("it does not exist"));
    case EACCES:
    case EPERM:
        return problemOf(FileProblem::NoPermission, writing
                                                        ? QStringLiteral("you do not have permission to change it")
                                                        : QStringLiteral("you do not have permission to read it"));
    case EROFS: return problemOf(FileProblem::NoPermission, QStringLiteral("it is on a read-only disk"));
    case EISDIR: return problemOf(FileProblem::Folder, QStringLiteral("it is a folder, not a file"));
    default: return problemOf(FileProblem::Failed, errnoText(error));
    }
}

// Folder and special files are told apart from regular files before anything
// is opened: opening a pipe or a device can block or have effects.
FileRead kindProblem(const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        return problemOf(FileProblem::Folder, QStringLiteral("it is a folder, not a file"));
    if (!S_ISREG(st.st_mode)) {
        return problemOf(FileProblem::NotRegular,
                         QStringLiteral("it is not a regular file but a pipe, device or socket"));
    }
    return {};
}

// Only exact multiples get a unit: 2048 gives '2 KB', while 1536 gives '1536 bytes'.
QString sizeText(qint64 bytes) {
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return QStringLiteral("%1 KB").arg(bytes / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

FileRead tooLarge(qint64 limit) {
    return problemOf(FileProblem::TooLarge, QStringLiteral("it is larger than %1").arg(sizeText(limit)));
}

// Owns one descriptor and closes it when it goes out of scope, so every early return releases it.
// close() sets it to -1 so that the destructor does not close it a second time.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failure to close is seen.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// A new file beside the target, written, synced and closed with every error
// checked, then renamed over it. (QSaveFile is not used: on Qt 6.4 a small
// write is buffered and a full disk at commit() goes unreported.)
QString writeByBytes(const QByteArray& name, QByteArrayView bytes) {
    QByteArray target = name;
    struct stat st {};
    // A symbolic link is resolved, so the file it points to is replaced and the link itself stays.
    // When realpath fails, the link itself is replaced.
    if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* resolved = ::realpath(name.constData(), nullptr)) {
            target = resolved;
            std::free(resolved);
        }
    }
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists) {
        if (const FileRead kind = kindProblem(st); !kind.ok())
            return kind.reason;
        // rename needs only the folder's permission, so without this check a read-only file would
        // still be replaced.
        if (::access(target.constData(), W_OK) != 0)
            return QStringLiteral("it is read-only");
    }

    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        // The temporary name is the target plus a dot and a random base-36 number. It sits in the
        // same folder, so the final rename stays on one file system. O_EXCL refuses a name that
        // already exists, and up to 100 names are tried.
        temporary = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        // The system applies the user's file-creation mask to 0666.
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return errnoText(errno);
    }
    if (fd < 0)
        return errnoText(EEXIST);
    Descriptor out(fd);
    // Every failure after the temporary file exists removes it before returning the reason. Out
    // closes the file if it is still open.
    auto fail = [&](int error) {
        ::unlink(temporary.constData());
        return errnoText(error);
    };
    // The new file takes the permission bits of the old one, so replacing a file keeps them.
    if (exists && ::fchmod(fd, st.st_mode & 07777) != 0)
        return fail(errno);
    // write can take fewer bytes than asked for. The loop carries on from where it stopped and
    // tries again after a signal.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        done += n;
    }
    // The data is synced and the close is checked before the rename, so a full disk fails here and
    // the old file stays whole.
    if (::fsync(fd) != 0)
        return fail(errno);
    if (out.close() != 0)
        return fail(errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return fail(errno);
    return {};
}

} // namespace

// Example: in the bytes 'a', E9, 'b', the byte E9 does not start valid UTF-8, so the result is
// 'a', U+DCE9, 'b'. encodeFileName turns that back into the same three bytes.
QString decodeFileName(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const int n = validSequenceLength(bytes, i, &cp);
        if (n == 0) {
            out.append(QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            const char16_t pair[2] = {QChar::highSurrogate(cp), QChar::lowSurrogate(cp)};
            out.append(QStringView(pair, 2));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += n;
    }
    return out;
}

QByteArray encodeFileName(QStringView name) {
    QByteArray out;
    out.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name[i].unicode();
        // A real U+DC80–U+DCFF in the text is also written as a single byte.
        if (isKeptByte(u)) {
            out.append(char(u - kEscapeBase));
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1].unicode())) {
            out.append(QStringView(name.data() + i, 2).toUtf8());
            ++i;
            continue;
        }
        out.append(QStringView(name.data() + i, 1).toUtf8()); // a stray surrogate becomes U+FFFD
    }
    return out;
}

// For display only: each kept byte shows as U+FFFD, and the result cannot be encoded back into the
// original name.
QString displayFileName(QStringView name) {
    QString out = name.toString();
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (isKeptByte(out[i].unicode()))
            out[i] = QChar::ReplacementCharacter;
    }
    return out;
}

// False when the name holds a kept byte, because only encodeFileName turns such a character back
// into its original byte.
bool qtCanOpen(QStringView name) {
    for (QChar ch : name) {
        if (isKeptByte(ch.unicode()))
            return false;
    }
    return true;
}

bool fileExists(const QString& path) {
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as missing. An empty path gives
    // false without any call.
    return !path.isEmpty() && ::stat(encodeFileName(path).constData(), &st) == 0;
}

QString absoluteFilePath(const QString& path) {
    if (path.isEmpty())
        return {};
    if (path.startsWith(u'/'))
        return QDir::cleanPath(path);
    // getcwd is used so that the folder's bytes pass through decodeFileName; QDir::currentPath is
    // the fallback when it fails. cleanPath folds '.' and '..' in both branches.
    QString folder = QDir::currentPath();
    if (char* cwd = ::getcwd(nullptr, 0)) {
        folder = decodeFileName(cwd);
        std::free(cwd);
    }
    return QDir::cleanPath(folder + u'/' + path);
}

FileRead readRegularFile(const QString& path, qint64 limit, BeyondLimit beyond) {
    const QByteArray name = encodeFileName(path);
    if (name.isEmpty())
        return fromErrno(ENOENT);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return fromErrno(errno);
    if (FileRead kind = kindProblem(st); !kind.ok())
        return kind;
    // With Refuse, an oversized file is rejected before it is opened; otherwise the file is read
    // only up to the limit.
    if (beyond == BeyondLimit::Refuse && st.st_size > limit)
        return tooLarge(limit);

    // O_NONBLOCK keeps the open from waiting if a pipe has taken the name, and O_NOCTTY keeps a
    // terminal from becoming the controlling terminal.
    Descriptor in(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (in.get() < 0)
        return fromErrno(errno);
    // The name may have been given to something else since it was looked at.
    if (::fstat(in.get(), &st) != 0)
        return fromErrno(errno);
    if (FileRead kind = kindProblem(st); !kind.ok())
        return kind;

    // A file that grows while it is read is still stopped at the limit.
    const qint64 wanted = beyond == BeyondLimit::Refuse ? limit + 1 : limit;
    FileRead result;
    // The buffer starts at the size stat reported, capped at wanted, and grows in 64 KiB steps
    // while data keeps coming. Example: limit 100 with Refuse, and a 40-byte file that has since
    // grown to 150. 40 bytes are read, the buffer grows to 101, 61 more fill it, the loop stops,
    // and 101 > 100 gives TooLarge.
    result.bytes.resize(qsizetype(qMin<qint64>(qMax<qint64>(st.st_size, 0), wanted)));
    qint64 got = 0;
    for (;;) {
        if (got == result.bytes.size()) {
            if (got >= wanted)
                break;
            result.bytes.resize(qsizetype(qMin<qint64>(wanted, got + 65536)));
        }
        const ssize_t n = ::read(in.get(), result.bytes.data() + got, size_t(result.bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fromErrno(errno);
        }
        if (n == 0)
            break;
        got += n;
    }
    result.bytes.truncate(qsizetype(got));
    if (beyond == BeyondLimit::Refuse && got > limit)
        return tooLarge(limit);
    return result;
}

// Checks the file as readRegularFile does, always refusing one over the limit, and leaves the
// descriptor open for read(). status_ keeps the first problem, and every later call stops on it.
RegularFileReader::RegularFileReader(const QString& path, qint64 limit) : limit_(limit) {
    const QByteArray name = encodeFileName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0) {
        status_ = fromErrno(name.isEmpty() ? ENOENT : errno);
        return;
    }
    if (status_ = kindProblem(st); !status_.ok())
        return;
    if (st.st_size > limit) {
        status_ = tooLarge(limit);
        return;
    }
    fd_ = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        status_ = fromErrno(errno);
        return;
    }
    // The name may have been given to something else since it was looked at.
    if (::fstat(fd_, &st) != 0)
        status_ = fromErrno(errno);
    else if (status_ = kindProblem(st); status_.ok() && st.st_size > limit)
        status_ = tooLarge(limit);
    size_ = st.st_size;
}

RegularFileReader::~RegularFileReader() {
    if (fd_ >= 0)
        ::close(fd_);
}

// Each call does at most one read and returns 0 at end of file. Example: limit 10, 8 bytes already
// read, max 100: at most 3 bytes are asked for. If all 3 arrive, the position reaches 11, passes
// the limit, and the reader fails with TooLarge.
qint64 RegularFileReader::read(char* into, qint64 max) {
    if (!ok())
        return -1;
    // One byte past the limit is asked for, to see that the file grew past it.
    const qint64 wanted = qMin(max, limit_ + 1 - position_);
    for (;;) {
        const ssize_t n = ::read(fd_, into, size_t(qMax<qint64>(wanted, 0)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            status_ = fromErrno(errno);
            return -1;
        }
        position_ += n;
        if (position_ > limit_) {
            status_ = tooLarge(limit_);
            return -1;
        }
        return n;
    }
}

bool RegularFileReader::rewind() {
    if (!ok())
        return false;
    // lseek returns the new offset, which must be 0.
    if (::lseek(fd_, 0, SEEK_SET) != 0) {
        status_ = fromErrno(errno);
        return false;
    }
    position_ = 0;
    return true;
}

FileRead checkWritableFile(const QString& path) {
    const QByteArray name = encodeFileName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0)
        return fromErrno(name.isEmpty() ? ENOENT : errno, true);
    if (FileRead kind = kindProblem(st); !kind.ok())
        return kind;
    // A file with no write bit at all gives ReadOnly before anything is opened. Otherwise the open
    // below, made without O_TRUNC, finds what the bits cannot show, such as a read-only disk.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        return problemOf(FileProblem::ReadOnly, QStringLiteral("it is read-only"));
    // Opening for writing changes nothing in the file; it proves the disk and
    // the user's rights allow the save.
    Descriptor probe(::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (probe.get() < 0)
        return fromErrno(errno, true);
    return {};
}

QString writeFileAtomically(const QString& path, QByteArrayView bytes) {
    // An empty path gives the wording for a missing folder.
    if (path.isEmpty())
        return errnoText(ENOENT);
    return writeByBytes(encodeFileName(path), bytes);
}

QString writeFailureText(const QString& path, const QString& reason) {
    return QStringLiteral("cannot write '%1': %2").arg(displayFileName(path), reason);
}

QString writeFailureSentence(const QString& path, const QString& reason) {
    QString text = writeFailureText(path, reason);
    // Example: "cannot write 'x': the disk is full" becomes "Cannot write 'x': the disk is full."
    text[0] = text[0].toUpper();
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

bool folderIsFull(const QString& folder) {
    struct statvfs st {};
    // f_bavail counts the blocks free to unprivileged users. A folder that cannot be looked at is
    // not reported as full.
    return ::statvfs(encodeFileName(folder).constData(), &st) == 0 && st.f_bavail == 0;
}

bool sameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    // Compares device and inode, so two names or hard links for one file match. An empty or
    // missing path never matches.
    return !a.isEmpty() && !b.isEmpty() && ::stat(encodeFileName(a).constData(), &sa) == 0 &&
           ::stat(encodeFileName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString setFileAside(const QString& path) {
    const QByteArray from = encodeFileName(path);
    struct stat st {};
    // Tries 'name.damaged', then 'name.damaged2', and so on up to 'name.damaged999'; lstat counts
    // even a dangling link as taken. Returns the new path, or empty when every name is taken or
    // the rename fails.
    for (int i = 1; i < 1000; ++i) {
        const QByteArray to = from + (i == 1 ? QByteArray(".damaged") : ".damaged" + QByteArray::number(i));
        if (::lstat(to.constData(), &st) == 0)
            continue;
        // Looked at just before: these files belong to the one user.
        if (::rename(from.constData(), to.constData()) != 0)
            return {};
        return decodeFileName(to);
    }
    return {};
}

} // namespace quadrel
