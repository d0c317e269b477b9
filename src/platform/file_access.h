#pragma once

#include <QByteArray>
#include <QString>

namespace quadrel {

// ---- file names ----
//
// Linux file names are bytes. Qt decodes them as UTF-8 and turns bytes that
// are not UTF-8 into U+FFFD, after which the file cannot be found again. These
// two keep every byte: a byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC80..U+DCFF and turns back into the same byte. Valid UTF-8
// names give the same text as QFile::decodeName.
QString decodeFileName(QByteArrayView bytes);
QByteArray encodeFileName(QStringView name);
// The name for messages and window titles: kept bytes shown as U+FFFD.
QString displayFileName(QStringView name);
// True when Qt's own file classes reach the file this name stands for.
bool qtCanOpen(QStringView name);

// The file (or anything else) at path exists; a link counts by its target.
bool fileExists(const QString& path);
// The path made absolute against the current folder and cleaned of "." and
// "..", as QFileInfo::absoluteFilePath does, keeping the bytes of the name
// (which QFileInfo loses).
QString absoluteFilePath(const QString& path);

// ---- reading ----

enum class FileProblem {
    None,
    Missing,
    Folder,       // a folder where a file was expected
    NotRegular,   // a pipe, device or socket: reading it could block or never end
    NoPermission, // the user may not read (or, for checkWritableFile, write) it
    ReadOnly,     // its permission bits let nobody write it
    TooLarge,     // over the limit the caller gave
    Failed,       // any other error of the system
};

struct FileRead {
    FileProblem problem = FileProblem::None;
    // Why the file could not be read, as the end of a sentence that names the
    // file: "it is a folder", "it is larger than 1 MB". Empty when read.
    QString reason;
    QByteArray bytes;

    bool ok() const { return problem == FileProblem::None; }
};

enum class BeyondLimit {
    Refuse,    // a file over the limit is a problem (TooLarge)
    ReadFirst, // the first `limit` bytes are read, the rest ignored
};

// Reads a regular file whole (or its first `limit` bytes). Anything else is
// refused at once without waiting: the file is looked at before it is
// opened, opened without blocking, and looked at again once open.
FileRead readRegularFile(const QString& path, qint64 limit, BeyondLimit beyond = BeyondLimit::Refuse);

// A regular file read in pieces, for inputs too large to hold whole. It is
// opened with the checks of readRegularFile (anything else is refused at once,
// nothing blocks); a file over `limit` is refused, and one that grows past it
// while read ends with TooLarge.
class RegularFileReader {
public:
    RegularFileReader(const QString& path, qint64 limit);
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    // None while all is well; otherwise the problem and its reason.
    const FileRead& status() const { return status_; }
    bool ok() const { return status_.ok(); }
    // The size when opened.
    qint64 size() const { return size_; }
    // Up to `max` bytes into `into`: how many, 0 at the end, -1 on a failure.
    qint64 read(char* into, qint64 max);
    // Back to the first byte; false on a failure.
    bool rewind();

private:
    FileRead status_;
    int fd_ = -1;
    qint64 limit_ = 0;
    qint64 size_ = 0;
    qint64 position_ = 0;
};

// What stands in the way of writing the existing regular file in place:
// Missing, Folder, NotRegular, ReadOnly (even for the superuser, who could
// write it anyway), NoPermission or None.
FileRead checkWritableFile(const QString& path);

// ---- writing ----

// Replaces the file at path with `bytes` atomically: until the new content is
// complete on disk the old file stays whole. A link is followed and its target
// replaced; an existing file keeps its permissions; an existing path that is
// not a regular file (a device, a pipe) is refused, never replaced. Every
// write, the sync and the close are checked, so a full disk is reported.
// Returns why it failed ("the disk is full"), or an empty string.
QString writeFileAtomically(const QString& path, QByteArrayView bytes);

// The one wording of a failed write: "cannot write 'NAME': REASON" for the
// command line, "Cannot write 'NAME': REASON." as a window says it.
QString writeFailureText(const QString& path, const QString& reason);
QString writeFailureSentence(const QString& path, const QString& reason);

// No room is left for a new block on the disk that holds the folder.
bool folderIsFull(const QString& folder);

// Both paths exist and name the same file (device and inode), whatever links
// or spellings lead to it.
bool sameFile(const QString& a, const QString& b);

// Renames the file at path to "<path>.damaged" (numbered when that exists),
// keeping it as it is. Returns the new path, or empty when it could not be moved.
QString setFileAside(const QString& path);

} // namespace quadrel
