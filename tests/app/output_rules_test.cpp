// The one rule every command-line writer follows, tried on the real program:
// no special file replaced, no input overwritten, an existing file replaced
// only with --force, a full disk reported with the old file left whole, and
// standard output checked.
#include "file_access.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quadrel::test;

namespace {

// The code defaults to -1, so the empty Outcome that a timed-out run returns reads as a failure
// with no error text.
struct Outcome {
    int code = -1;
    QString err;
};

// Runs the program in the given environment and waits up to 60 seconds. A run that times out or
// ends by a crash gives code -1. Standard error is read whole and decoded as UTF-8 for the message
// checks.
Outcome runQuadrel(const QStringList& args, const QString& stdoutFile = {},
                   const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environment);
    // With no file named, standard output is thrown away rather than collected, so a chatty
    // command cannot fill a pipe that nobody reads.
    p.setStandardOutputFile(stdoutFile.isEmpty() ? QProcess::nullDevice() : stdoutFile);
    p.start(QStringLiteral(QUADREL_EXECUTABLE), args);
    // On a timeout the process is killed and then waited for, so it is gone before the QProcess is
    // destroyed.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
}

// Runs the program with arguments given as bytes, as a shell would pass them
// (QProcess can only pass valid text); its exit code, or -1.
int runWithByteArguments(const QList<QByteArray>& args) {
    // execv takes non-const pointers, hence the casts. The pointers refer into the caller's byte
    // arrays, which stay alive until waitpid returns.
    std::vector<char*> argv{const_cast<char*>(QUADREL_EXECUTABLE)};
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    // execv needs the argument list to end with a null pointer.
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    // In the child, both output streams go to /dev/null. If execv fails, _exit(127) keeps the
    // child from running on into the test, and the parent sees 127 rather than 0.
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    // A failed fork, a failed wait, or an end by signal all give -1, so only a real exit status is
    // compared.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// lstat looks at the name itself without following a link, so this fails if the pipe was swapped
// for a regular file or a symbolic link.
bool isFifo(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Every command that writes a file, as a function of its output path. `input`
// is the file the command reads that an output could be mistaken for.
struct Writer {
    const char* name;
    // Builds the full argument list for one run from the work folder and the output path, with
    // --force left for the caller to append.
    QStringList (*args)(const QString& work, const QString& out);
    // The path that the output must never overwrite. For the settings and clue-bank exports this
    // is the stored file under the XDG folders, not a file in the work folder.
    QString (*input)(const QString& work);
};

QString puzzleIn(const QString& work) { return work + QStringLiteral("/in.xwd"); }

// Most commands read in.xwd. Import reads the in.ipuz made in SetUp, and reconcile also reads
// stored.xwd, although only in.xwd is checked as its input.
const Writer kWriters[] = {
    {"export pdf", [](const QString& w, const QString& o) { return QStringList{"export", puzzleIn(w), "--to", "pdf", "-o", o}; }, puzzleIn},
    {"export puz", [](const QString& w, const QString& o) { return QStringList{"export", puzzleIn(w), "--to", "puz", "-o", o}; }, puzzleIn},
    {"export ipuz", [](const QString& w, const QString& o) { return QStringList{"export", puzzleIn(w), "--to", "ipuz", "-o", o}; }, puzzleIn},
    {"export jpz", [](const QString& w, const QString& o) { return QStringList{"export", puzzleIn(w), "--to", "jpz", "-o", o}; }, puzzleIn},
    {"export rtf", [](const QString& w, const QString& o) { return QStringList{"export", puzzleIn(w), "--to", "rtf", "-o", o}; }, puzzleIn},
    {"export eps", [](const QString& w, const QString& o) { return QStringList{"export", puzzleIn(w), "--to", "eps", "-o", o}; }, puzzleIn},
    {"export clues-txt", [](const QString& w, const QString& o) { return QStringList{"export", puzzleIn(w), "--to", "clues-txt", "-o", o}; }, puzzleIn},
    {"transform", [](const QString& w, const QString& o) { return QStringList{"transform", puzzleIn(w), "--kind", "flip", "-o", o}; }, puzzleIn},
    {"reconcile", [](const QString& w, const QString& o) { return QStringList{"reconcile", w + "/stored.xwd", puzzleIn(w), "-o", o}; }, puzzleIn},
    {"fill", [](const QString& w, const QString& o) { return QStringList{"fill", puzzleIn(w), "-o", o, "--words", w + "/words.txt"}; }, puzzleIn},
    {"import", [](const QString& w, const QString& o) { return QStringList{"import", w + "/in.ipuz", "-o", o}; },
     [](const QString& w) { return w + QStringLiteral("/in.ipuz"); }},
    {"settings export", [](const QString&, const QString& o) { return QStringList{"settings", "export", o}; },
     [](const QString&) { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Quadrel/settings.reg"); }},
    {"cluebank export", [](const QString&, const QString& o) { return QStringList{"cluebank", "export", o}; },
     [](const QString&) { return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Quadrel/cluebank.db"); }},
};

class OutputRules : public QuadrelTest {
protected:
    // A fresh folder is made for each test and removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString work;

    // Builds every input that some writer in kWriters reads, so any failure here stops the test
    // before the loops run.
    void SetUp() override {
        QuadrelTest::SetUp();
        work = dir.path();
        QFile::copy(fixturePath(QStringLiteral("full15.xwd")), puzzleIn(work));
        QFile::copy(fixturePath(QStringLiteral("sample15.xwd")), work + QStringLiteral("/stored.xwd"));
        writeFileBytes(work + QStringLiteral("/words.txt"), "CAT\nDOG\n");
        // The import writer's input is made by the program's own export. If that export fails,
        // SetUp fails with it.
        ASSERT_EQ(runQuadrel({"export", puzzleIn(work), "--to", "ipuz", "-o", work + "/in.ipuz"}).code, 0);
        // The stored settings and the clue bank exist, as they do for a user.
        ASSERT_EQ(runQuadrel({"cluebank", "harvest", work}).code, 0);
        // The stored settings are written as a registry file with CRLF line ends, the same form
        // the settings tests expect from an export.
        writeFileBytes(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Quadrel/settings.reg"),
                       "Windows Registry Editor Version 5.00\r\n\r\n"
                       "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n\"Name\"=\"Pat\"\r\n");
    }
};

} // namespace

TEST_F(OutputRules, AnExistingFileIsReplacedOnlyWithForceAndNeverWhenItIsAnInput) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        // The same output path serves every writer. Rewriting it on each pass makes the first run
        // always meet an existing file.
        const QString out = work + QStringLiteral("/existing.out");
        writeFileBytes(out, "keep me");
        Outcome r = runQuadrel(w.args(work, out));
        // Exit code 1 is the refusal; the message and the unchanged bytes show that nothing was
        // written first.
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("exists; give --force to replace it"))) << r.err.toStdString();
        EXPECT_EQ(fileBytes(out), QByteArray("keep me"));

        // Appending --force to the same arguments isolates that one flag as the cause of the
        // change in behaviour.
        r = runQuadrel(w.args(work, out) << QStringLiteral("--force"));
        EXPECT_EQ(r.code, 0) << r.err.toStdString();
        // Only checks that the bytes changed, not what the writer produced.
        EXPECT_NE(fileBytes(out), QByteArray("keep me"));

        // The input itself, even with --force and reached by another name.
        const QString input = w.input(work);
        const QByteArray before = fileBytes(input);
        // An empty input would make the before-and-after comparison prove nothing.
        ASSERT_FALSE(before.isEmpty());
        const QString link = work + QStringLiteral("/link-to-input");
        // The link from the previous writer's pass is removed, because QFile::link fails when the
        // name already exists.
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(input, link));
        // The output is a symbolic link to the input, so refusing it means the program compares
        // the files the names reach, not the names.
        r = runQuadrel(w.args(work, link) << QStringLiteral("--force"));
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("is also read by this command"))) << r.err.toStdString();
        EXPECT_EQ(fileBytes(input), before);
    }
}

TEST_F(OutputRules, ANameThatIsNotUtf8IsWrittenByItsBytes) {
    // A lone 0xE9 byte is not valid UTF-8, so this name cannot survive a round trip through text.
    const QByteArray name = QFile::encodeName(work) + "/caf\xe9.out"; // Latin-1, as old folders hold
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        ::unlink(name.constData());
        QList<QByteArray> args;
        // Each argument is decoded and re-encoded, so the output argument must come back as the
        // exact original bytes for the check to pass.
        for (const QString& a : w.args(work, quadrel::decodeFileName(name)))
            args << quadrel::encodeFileName(a);
        EXPECT_EQ(runWithByteArguments(args), 0);
        struct stat st {};
        // The stat uses the raw bytes, so it passes only if the file was written under exactly
        // that name.
        EXPECT_EQ(::stat(name.constData(), &st), 0);
        EXPECT_GT(st.st_size, 0);
    }
    ::unlink(name.constData()); // Qt's own removal of the folder cannot reach this name
}

TEST_F(OutputRules, ASpecialFileIsNeverReplaced) {
    const QString fifo = work + QStringLiteral("/pipe");
    // The Fifo object makes the named pipe in the work folder, and made() reports whether that
    // worked.
    Fifo pipe(fifo);
    ASSERT_TRUE(pipe.made());
    QString device;
    if (runningAsRoot()) {
        // A private copy of /dev/null: a fault replaces this one, not the system's.
        device = work + QStringLiteral("/null");
        // Making a device node with mknod needs the superuser, so without root the device half is
        // left empty.
        ASSERT_EQ(::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        // An empty target is the device that could not be made, and it is skipped.
        for (const QString& target : {fifo, device}) {
            if (target.isEmpty())
                continue;
            // --force is given so that the refusal must come from the special-file rule and not
            // from the existing-file rule.
            const Outcome r = runQuadrel(w.args(work, target) << QStringLiteral("--force"));
            EXPECT_EQ(r.code, 1);
            EXPECT_TRUE(r.err.contains(QStringLiteral("not a regular file"))) << r.err.toStdString();
        }
        // Checked after both targets, so a writer that replaced the pipe with a regular file or
        // link fails here even if its exit code looked right.
        EXPECT_TRUE(isFifo(fifo));
        if (!device.isEmpty()) {
            struct stat st {};
            EXPECT_TRUE(::stat(QFile::encodeName(device).constData(), &st) == 0 && S_ISCHR(st.st_mode));
        }
    }
    // Skipping only after the loop means a user without root still runs every pipe check, and the
    // test is then reported as skipped.
    if (device.isEmpty())
        GTEST_SKIP() << "the device-node half needs the superuser (mknod); the pipe half ran";
}

TEST_F(OutputRules, AFullDiskFailsAndLeavesTheOldFileWhole) {
    if (!runningAsRoot())
        GTEST_SKIP() << "mounting a small disk needs the superuser";
    const QString disk = work + QStringLiteral("/disk");
    QDir().mkpath(disk);
    // A 64 KB tmpfs is mounted over the disk folder; where mounting is not allowed, the test is
    // skipped instead of failing.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    // The guard unmounts on every way out of the test, including a failed assertion, so the
    // temporary folder can be removed afterwards.
    const auto unmount = qScopeGuard([&] { ::umount(QFile::encodeName(disk).constData()); });

    // The stored settings live on the small disk too: a restore must not empty them.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child processes see this environment. The test itself writes the settings file
    // through its full path.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), disk + QStringLiteral("/config"));
    const QByteArray settings = "Windows Registry Editor Version 5.00\r\n\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n\"Name\"=\"Pat\"\r\n";
    writeFileBytes(disk + QStringLiteral("/config/Quadrel/settings.reg"), settings);
    writeFileBytes(work + QStringLiteral("/restore.reg"),
                   "Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n\"Name\"=\"Someone Else\"\r\n");
    const QString old = disk + QStringLiteral("/old.out");
    // The old file is written before the filler so that it is sure to have room.
    writeFileBytes(old, "the old file");
    // Whatever room is left is taken.
    QFile filler(disk + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(1024, 'x');
    // Writes 1 KB blocks until a write or a flush falls short. The flush is needed because QFile
    // buffers, so a write alone can succeed in memory with no space left on the disk.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();

    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        // Each writer must fail on the full disk without first emptying or cutting short the file
        // it replaces.
        const Outcome r = runQuadrel(w.args(work, old) << QStringLiteral("--force"), {}, environment);
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("the disk is full"))) << r.err.toStdString();
        EXPECT_EQ(fileBytes(old), QByteArray("the old file"));
    }
    // With the configuration folder on the full disk, an import into the stored settings must fail
    // and leave their bytes exactly as written above.
    const Outcome r = runQuadrel({"settings", "import", work + "/restore.reg"}, {}, environment);
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("the disk is full"))) << r.err.toStdString();
    EXPECT_EQ(fileBytes(disk + QStringLiteral("/config/Quadrel/settings.reg")), settings);
}

TEST_F(OutputRules, EveryCommandChecksItsStandardOutput) {
    // Every write to /dev/full fails as if the disk were full, so the test is skipped where it
    // does not exist.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full on this machine";
    writeFileBytes(work + QStringLiteral("/restore.reg"),
                   "Windows Registry Editor Version 5.00\r\n\r\n"
                   "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n\"Name\"=\"Someone Else\"\r\n");
    // Each command here is expected to write to standard output. The clue-bank export writes its
    // file in the work folder, and only its standard output goes to /dev/full.
    const QStringList commands[] = {
        {"--info", puzzleIn(work)},
        {"--help"},
        {"export", puzzleIn(work), "--to", "pages-json", "--design", "pdf"},
        {"cluebank", "search", "???"},
        {"cluebank", "harvest", work},
        {"cluebank", "export", work + "/bank.csv"},
        {"settings", "import", work + "/restore.reg"},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        // Exit code 1 with this message shows that the failed write was noticed rather than lost
        // at exit.
        const Outcome r = runQuadrel(command, QStringLiteral("/dev/full"));
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("cannot write to standard output"))) << r.err.toStdString();
    }
}
