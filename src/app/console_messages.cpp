/*
 * Shared wording and exit codes for what commands print on standard error, the check a command
 * makes on its output path before writing, and a write to standard output that checks it arrived.
 */
#include "console_messages.h"

#include "file_access.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace quadrel {

int reportUsageError(const char* prefix, const QString& message) {
    std::fprintf(stderr, "%s: %s (see quadrel --help)\n", prefix, qUtf8Printable(message));
    return 2;
}

int reportFailure(const char* prefix, const QString& message) {
    std::fprintf(stderr, "%s: %s\n", prefix, qUtf8Printable(message));
    return 1;
}

QString outputFileProblem(const QString& output, const QStringList& inputs, bool force) {
    // stat follows symbolic links, so a link to a device or a folder is judged by what it points
    // to.
    struct stat st {};
    if (::stat(encodeFileName(output).constData(), &st) != 0)
        return QString(); // nothing there yet (or a folder that is missing: the write says so)
    const QString shown = displayFileName(output);
    if (S_ISDIR(st.st_mode))
        return writeFailureText(output, QStringLiteral("it is a folder"));
    if (!S_ISREG(st.st_mode))
        return writeFailureText(output, QStringLiteral("it is not a regular file but a pipe, device or socket"));
    // Inputs are checked before force, so --force never lets a command write over a file it reads.
    for (const QString& input : inputs) {
        if (sameFile(output, input))
            return QStringLiteral("'%1' is also read by this command; write to another file").arg(shown);
    }
    if (!force)
        return QStringLiteral("'%1' exists; give --force to replace it").arg(shown);
    return QString();
}

int writeStandardOutput(const char* prefix, QByteArrayView bytes) {
    // errno is cleared so that a nonzero value afterwards comes from this write. The code from
    // fwrite is kept ahead of one from fflush.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
    int error = errno;
    const bool flushed = std::fflush(stdout) == 0;
    if (error == 0)
        error = errno;
    if (written && flushed && !std::ferror(stdout))
        return 0;
    // The error flag is cleared so that a later write to standard output does not fail because of
    // this one. "write error" is used when neither call set errno.
    std::clearerr(stdout);
    return reportFailure(prefix, QStringLiteral("cannot write to standard output: %1")
                                     .arg(error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                                     : QStringLiteral("write error")));
}

} // namespace quadrel
