#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace quadrel {

// What a command-line command tells on standard error, after its prefix
// ("quadrel", "quadrel export"). A usage mistake points to --help and gives
// exit code 2; a failure gives 1.
int reportUsageError(const char* prefix, const QString& message);
int reportFailure(const char* prefix, const QString& message);

// The one rule for the file a command writes: an existing path that is not a
// regular file (a device, a pipe) is never replaced; nor is a file the command
// reads (the same file by device and inode, however named); any other
// existing file only with --force. Empty when the output may be written.
QString outputFileProblem(const QString& output, const QStringList& inputs, bool force);

// Writes to standard output and makes sure it arrived: a full disk or a closed
// pipe is a failure for a script, not a success. 0, or 1 after saying why.
int writeStandardOutput(const char* prefix, QByteArrayView bytes);

} // namespace quadrel
