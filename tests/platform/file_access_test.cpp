/*
 * Tests the file layer against names whose bytes are not valid UTF-8. File names are decoded so
 * that encoding returns the exact original bytes, and the decoded form also drives absolute paths.
 * readRegularFile reads only regular files, under a size limit, and classifies every refusal.
 * checkWritableFile, writeFileAtomically and setFileAside are checked on such names too. The local
 * helpers go through C stdio and dirent on raw bytes, so the results are verified outside the code
 * under test.
 */
#include "file_access.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstring>
#include <random>

#include <dirent.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace quadrel;
using quadrel::test::Fifo;
using quadrel::test::writeFileBytes;

namespace {

// Writes a file by the bytes of its name, as another program would.
void writeByName(const QByteArray& name, const QByteArray& bytes) {
    FILE* f = std::fopen(name.constData(), "wb");
    // An ASSERT inside a helper returns only from the helper, and it skips fwrite when the open
    // failed.
    ASSERT_NE(f, nullptr) << name.constData();
    ASSERT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), f), size_t(bytes.size()));
    std::fclose(f);
}

QByteArray readByName(const QByteArray& name) {
    QByteArray out;
    // A file that cannot be opened yields an empty result, not an error.
    if (FILE* f = std::fopen(name.constData(), "rb")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            out.append(buffer, qsizetype(n));
        std::fclose(f);
    }
    return out;
}

// Counts by the bytes of the names, which QDir cannot all reach.
int entriesIn(const QString& folder) {
    int n = 0;
    // A folder that cannot be opened counts as zero entries; the "." and ".." entries are never
    // counted.
    if (DIR* d = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* e = ::readdir(d))
            n += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        ::closedir(d);
    }
    return n;
}

} // namespace

TEST(FileNames, EveryByteOfANameSurvivesAndUtf8ReadsAsQtReadsIt) {
    const QByteArray names[] = {
        "plain.xwd",          "caf\xc3\xa9.xwd",   "\xe4\xb8\xad.xwd", "\xf0\x9f\x98\x80.xwd", // valid
        "latin1-\xe9.xwd",    "\xff",              "\xc3",              "\xed\xa0\x80",          // not UTF-8
        "\xf4\x90\x80\x80",   "\xc0\xaf",          "\xe4\xb8",          "\x80\x80\xc3\xa9",
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QString decoded = decodeFileName(name);
        // The round trip must be exact for invalid sequences too: a lone byte, a truncated
        // sequence, an encoded surrogate, a value above U+10FFFF and an overlong form.
        EXPECT_EQ(encodeFileName(decoded), name);
        const bool utf8 = QString::fromUtf8(name).toUtf8() == name;
        // Qt can open a decoded name exactly when Qt's own UTF-8 decoding round-trips it, and then
        // both decodings agree.
        EXPECT_EQ(qtCanOpen(decoded), utf8);
        if (utf8) {
            EXPECT_EQ(decoded, QFile::decodeName(name));
        }
        EXPECT_FALSE(displayFileName(decoded).contains(QChar(0xDCFF)));
    }
    // The fixed seed makes the 2000 random names, each 0 to 11 bytes long and some of them empty,
    // the same on every run.
    std::mt19937 random(5);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes;
        for (int n = int(random() % 12); n > 0; --n)
            bytes.append(char(random() % 256));
        ASSERT_EQ(encodeFileName(decodeFileName(bytes)), bytes) << bytes.toHex().constData();
    }
}

// Names holding kept bytes resolve against the current folder, lose their "." and ".." segments,
// and keep their bytes; an empty name stays empty.
TEST(FileNames, AbsolutePathsKeepTheBytesAndMatchQtForOtherNames) {
    const QString current = QDir::currentPath();
    const QString keptByte = decodeFileName("caf\xe9.xwd");
    const struct {
        QString given;
        QString absolute;
    } cases[] = {
        {keptByte, current + u'/' + keptByte},
        {QStringLiteral("sub/../") + keptByte, current + u'/' + keptByte},
        {QStringLiteral("/p/./q/") + keptByte, QStringLiteral("/p/q/") + keptByte},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(absoluteFilePath(c.given), c.absolute) << c.given.toStdString();
    // For ordinary names, absoluteFilePath must agree with QFileInfo.
    for (const QString& name : {QStringLiteral("x.xwd"), QStringLiteral("a/../b/./c.xwd"), QStringLiteral("/r/s.xwd")})
        EXPECT_EQ(absoluteFilePath(name), QFileInfo(name).absoluteFilePath());
}

// Nothing but a regular file is read, and nothing waits: a pipe without a
// writer would block open() for ever, a device read could never end.
TEST(RegularFile, ReadsOnlyRegularFilesAndRefusesTheRestAtOnce) {
    QTemporaryDir dir;
    const QString file = dir.filePath("ten.txt");
    writeFileBytes(file, "0123456789");
    Fifo fifo(dir.filePath("pipe"));
    ASSERT_TRUE(fifo.made());

    // With Refuse, a file larger than the limit gives TooLarge and no bytes, while exactly 10
    // bytes against a limit of 10 passes. ReadFirst returns the first limit bytes instead. A path
    // running through a file, and an empty path, both count as Missing.
    const struct {
        QString path;
        qint64 limit;
        BeyondLimit beyond;
        FileProblem problem;
        QByteArray bytes;
    } cases[] = {
        {file, 10, BeyondLimit::Refuse, FileProblem::None, "0123456789"},
        {file, 9, BeyondLimit::Refuse, FileProblem::TooLarge, {}},
        {file, 4, BeyondLimit::ReadFirst, FileProblem::None, "0123"},
        {file, 100, BeyondLimit::ReadFirst, FileProblem::None, "0123456789"},
        {dir.filePath("missing"), 10, BeyondLimit::Refuse, FileProblem::Missing, {}},
        {dir.filePath("ten.txt/below"), 10, BeyondLimit::Refuse, FileProblem::Missing, {}},
        {QString(), 10, BeyondLimit::Refuse, FileProblem::Missing, {}},
        {dir.path(), 10, BeyondLimit::Refuse, FileProblem::Folder, {}},
        {dir.filePath("pipe"), 10, BeyondLimit::Refuse, FileProblem::NotRegular, {}},
        {QStringLiteral("/dev/zero"), 10, BeyondLimit::ReadFirst, FileProblem::NotRegular, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QElapsedTimer clock;
        clock.start();
        const FileRead read = readRegularFile(c.path, c.limit, c.beyond);
        // The one-second bound shows that the fifo and /dev/zero are refused without opening or
        // reading them.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_EQ(read.problem, c.problem) << read.reason.toStdString();
        EXPECT_EQ(read.bytes, c.bytes);
        // A reason is given exactly when the read failed.
        EXPECT_EQ(read.reason.isEmpty(), read.ok());
    }
    EXPECT_EQ(readRegularFile(file, 9).reason, QStringLiteral("it is larger than 9 bytes"));
    EXPECT_EQ(readRegularFile(dir.path(), 1).reason, QStringLiteral("it is a folder, not a file"));
}

TEST(RegularFile, PermissionProblemsAreNamedAsSuch) {
    if (quadrel::test::runningAsRoot())
        GTEST_SKIP() << "permission bits do not stop the superuser";
    QTemporaryDir dir;
    const QString file = dir.filePath("secret.txt");
    writeFileBytes(file, "x");
    // Only the owner's write bit is left, so the read fails with NoPermission rather than Missing.
    QFile::setPermissions(file, QFileDevice::WriteOwner);
    const FileRead read = readRegularFile(file, 10);
    EXPECT_EQ(read.problem, FileProblem::NoPermission);
    EXPECT_EQ(read.reason, QStringLiteral("you do not have permission to read it"));
}

TEST(RegularFile, AWritableFileIsOneThatMayBeWrittenInPlace) {
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("mine"), "x");
    writeFileBytes(dir.filePath("locked"), "x");
    QFile::setPermissions(dir.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    Fifo fifo(dir.filePath("pipe"));
    const struct {
        const char* name;
        FileProblem problem;
    } cases[] = {
        {"mine", FileProblem::None},       {"locked", FileProblem::ReadOnly}, {"missing", FileProblem::Missing},
        {"pipe", FileProblem::NotRegular}, {"", FileProblem::Folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkWritableFile(dir.filePath(QString::fromLatin1(c.name))).problem, c.problem);
    }
}

TEST(RegularFile, ANameThatIsNotUtf8IsReadAndWrittenByItsBytes) {
    QTemporaryDir dir;
    const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9-\xff.xwd";
    writeByName(name, "old");
    ::chmod(name.constData(), 0640);
    const QString path = decodeFileName(name);
    // This confirms that the name really takes the byte-preserving path rather than Qt's.
    ASSERT_FALSE(qtCanOpen(path));

    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(readRegularFile(path, 100).bytes, QByteArray("old"));
    EXPECT_EQ(checkWritableFile(path).problem, FileProblem::None);
    // An empty string means the write succeeded.
    EXPECT_EQ(writeFileAtomically(path, "new"), QString());
    EXPECT_EQ(readByName(name), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u); // kept its permissions
    EXPECT_EQ(entriesIn(dir.path()), 1); // no temporary file left

    // A link is followed: the file it points to gets the new content.
    const QByteArray link = QFile::encodeName(dir.path()) + "/link-\xff";
    ASSERT_EQ(::symlink(name.constData(), link.constData()), 0);
    EXPECT_EQ(writeFileAtomically(decodeFileName(link), "linked"), QString());
    EXPECT_EQ(readByName(name), QByteArray("linked"));
    struct stat lst {};
    ASSERT_EQ(::lstat(link.constData(), &lst), 0);
    // The link is still a link after the write, so the write replaced the target and not the link.
    EXPECT_TRUE(S_ISLNK(lst.st_mode));

    // A folder that does not exist yields a non-empty error message.
    EXPECT_FALSE(writeFileAtomically(decodeFileName(QFile::encodeName(dir.path()) + "/no\xff/x"), "x").isEmpty());

    // QTemporaryDir cannot reach these names either.
    ::unlink(link.constData());
    ::unlink(name.constData());
}

TEST(RegularFile, SettingAsideKeepsTheFileUnderTheNextFreeName) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.reg");
    // Each round writes a fresh file under the same name, and setFileAside moves it to the first
    // free name: .damaged, then .damaged2, then .damaged3. The content moves with it, and the
    // original name is left free.
    for (const char* expected : {"settings.reg.damaged", "settings.reg.damaged2", "settings.reg.damaged3"}) {
        writeFileBytes(path, expected);
        EXPECT_EQ(setFileAside(path), dir.filePath(QString::fromLatin1(expected)));
        EXPECT_EQ(quadrel::test::fileBytes(dir.filePath(QString::fromLatin1(expected))), QByteArray(expected));
        EXPECT_FALSE(QFile::exists(path));
    }
    // A missing file is not moved, and the result is an empty string.
    EXPECT_EQ(setFileAside(dir.filePath("missing")), QString());
}
