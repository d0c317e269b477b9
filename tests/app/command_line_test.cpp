/*
 * Tests console commands in-process through runConsoleCommand, passing an argument list headed by
 * the program name. runWithOutputTo points descriptors 1 and 2 at a chosen target and a temporary
 * file, runs the command, restores both and returns the exit code with the captured standard
 * error. The tests use /dev/full to make writing fail and /dev/null to let it succeed.
 */
#include "command_line.h"
#include "file_access.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

using namespace quadrel;
using quadrel::test::fixturePath;

namespace {

// Runs a console command with one standard stream going to `target`.
struct Outcome {
    int code = -1;
    QByteArray err;
};
// The flushes keep output buffered earlier out of the target, and dup keeps the original
// descriptors so they can be put back afterwards.
Outcome runWithOutputTo(const QStringList& arguments, const char* target) {
    std::fflush(stdout);
    std::fflush(stderr);
    QTemporaryDir dir;
    const QByteArray errPath = QFile::encodeName(dir.filePath("err"));
    const int savedOut = ::dup(1);
    const int savedErr = ::dup(2);
    const int out = ::open(target, O_WRONLY);
    const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    Outcome run;
    run.code = runConsoleCommand(QStringList{QStringLiteral("quadrel")} + arguments);
    // Flushing before the restore makes a failed write happen within this run; clearerr drops
    // stdout's sticky error flag so the next run in the same process does not inherit it.
    std::fflush(stdout);
    std::clearerr(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    ::close(out);
    ::close(err);
    ::close(savedOut);
    ::close(savedErr);
    // Read only after descriptor 2 is restored and the file closed, so every byte of standard
    // error is in it.
    run.err = quadrel::test::fileBytes(dir.filePath("err"));
    return run;
}

} // namespace

// A full disk or any failed write is a failure for the script that asked.
TEST(CommandLine, AnOutputThatCannotBeWrittenIsAFailure) {
    const QStringList commands[] = {
        {QStringLiteral("--info"), fixturePath("sample15.xwd")},
        {QStringLiteral("--help")},
        {QStringLiteral("--version")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.first().toStdString());
        // /dev/full fails every write with ENOSPC while /dev/null accepts it, so only the target
        // differs between the two runs of each command.
        const Outcome full = runWithOutputTo(command, "/dev/full");
        EXPECT_EQ(full.code, 1);
        EXPECT_EQ(full.err, QByteArray("quadrel: cannot write to standard output: No space left on device\n"));
        const Outcome fine = runWithOutputTo(command, "/dev/null");
        EXPECT_EQ(fine.code, 0);
        EXPECT_EQ(fine.err, QByteArray());
    }
}

// Both paths carry the puzzle extension. Opening a pipe for reading can block until a writer
// appears, so the one-second limit checks that the refusal does not wait on it.
TEST(CommandLine, InfoRefusesWhatIsNotAPuzzleFileAtOnce) {
    QTemporaryDir dir;
    QDir().mkdir(dir.filePath("folder.xwd"));
    quadrel::test::Fifo fifo(dir.filePath("pipe.xwd"));
    const struct {
        const char* name;
        const char* says;
    } cases[] = {
        {"folder.xwd", "is a folder, not a puzzle file"},
        {"pipe.xwd", "is not a puzzle file: it is a pipe, device or socket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        const Outcome run = runWithOutputTo({QStringLiteral("--info"), dir.filePath(QString::fromLatin1(c.name))},
                                        "/dev/null");
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.constData();
    }
}

// The bytes of a file name reach the file, whatever its encoding.
TEST(CommandLine, ArgumentsKeepTheBytesOfFileNames) {
    QTemporaryDir dir;
    // The name holds a byte that is not valid UTF-8; the symlink gives that exact byte sequence a
    // readable puzzle.
    const QByteArray name = QFile::encodeName(dir.path()) + "/Mont\xe9" "e.xwd";
    ASSERT_EQ(::symlink(QFile::encodeName(fixturePath("sample15.xwd")).constData(), name.constData()), 0);
    QByteArray program = "quadrel";
    QByteArray option = "--info";
    QByteArray file = name;
    char* argv[] = {program.data(), option.data(), file.data(), nullptr};
    // argumentsOf and encodeFileName must round-trip the raw bytes, and the --info run shows the
    // file opens by them.
    const QStringList arguments = argumentsOf(3, argv);
    EXPECT_EQ(encodeFileName(arguments[2]), name);
    const Outcome run = runWithOutputTo(arguments.mid(1), "/dev/null");
    EXPECT_EQ(run.code, 0) << run.err.constData();
    ::unlink(name.constData());
}
