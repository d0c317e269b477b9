// quadrel settings export / import, run as a script would run them.
#include "settings.h"
#include "test_support.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// With -1 and empty texts as the defaults, a timed-out run returns an Outcome that fails every
// check against it.
struct Outcome {
    int code = -1;
    QString out;
    QString err;
};

// Puts "settings" before the given arguments. The program's standard output and standard error are
// kept apart so each can be compared on its own.
Outcome quadrelSettings(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(QUADREL_EXECUTABLE), QStringList{QStringLiteral("settings")} + args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

using SettingsCommand = QuadrelTest;

TEST_F(SettingsCommand, ExportWritesTheBackupAndImportBringsItBack) {
    QTemporaryDir dir;
    const QString backup = dir.filePath("moved.reg");
    WriteSetting("FontSize", 14);
    WriteSetting("DictPath", QStringLiteral("\"/opt/My Dict/dict\" --word"));
    WriteSetting("Name", QStringLiteral("Zo\u00EB"));
    // The stored bytes are taken before the export so that the import below can be checked to
    // restore them exactly.
    const QByteArray stored = fileBytes(settingsFilePath());

    const Outcome exported = quadrelSettings({"export", backup});
    EXPECT_EQ(exported.code, 0) << exported.err.toStdString();
    // A successful export prints nothing on either stream.
    EXPECT_EQ(exported.out + exported.err, QString());
    EXPECT_TRUE(fileBytes(backup).startsWith("Windows Registry Editor Version 5.00\r\n"));

    // Another machine: nothing stored yet.
    QFile::remove(settingsFilePath());
    const Outcome imported = quadrelSettings({"import", backup});
    EXPECT_EQ(imported.code, 0) << imported.err.toStdString();
    // One line per restored setting in the form "name: old → new". A number stands bare, and text
    // is put in double quotes with any quotes inside left as they are.
    EXPECT_EQ(imported.out, QStringLiteral("FontSize: (not set) \u2192 14\n"
                                           "DictPath: (not set) \u2192 \"\"/opt/My Dict/dict\" --word\"\n"
                                           "Name: (not set) \u2192 \"Zo\u00EB\"\n"));
    // An import onto an empty store rebuilds the file byte for byte, so export followed by import
    // loses nothing.
    EXPECT_EQ(fileBytes(settingsFilePath()), stored);
}

TEST_F(SettingsCommand, ImportListsTheRefusalsAndChangesNothing) {
    QTemporaryDir dir;
    WriteSetting("FontSize", 14);
    const QByteArray stored = fileBytes(settingsFilePath());
    const QString file = dir.filePath("bad.reg");
    writeFileBytes(file, "Windows Registry Editor Version 5.00\r\n\r\n"
                         "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n"
                         "\"FontSize\"=dword:00000010\r\n"
                         "\"FontName\"=dword:00000001\r\n"
                         "\"Colour\"=\"clRed\"\r\n");
    const Outcome run = quadrelSettings({"import", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, QString());
    // The heading names the file, followed by one indented line for each refused value, in file
    // order.
    EXPECT_EQ(run.err, QStringLiteral("quadrel: '%1' was not restored; no setting was changed:\n"
                                      "  line 5: \"FontName\" must be text, not a number\n"
                                      "  line 6: \"Colour\" is not one of Quadrel's settings\n")
                           .arg(file));
    EXPECT_EQ(fileBytes(settingsFilePath()), stored);
}

// The values of a damaged backup that used to be stored as they stood.
TEST_F(SettingsCommand, ImportNamesEveryValueTheProgramCannotUseAndChangesNothing) {
    QTemporaryDir dir;
    WriteSetting("FontSize", 14);
    const QByteArray stored = fileBytes(settingsFilePath());
    const QString file = dir.filePath("bad.reg");
    writeFileBytes(file, "Windows Registry Editor Version 5.00\r\n\r\n"
                         "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n"
                         "\"FontSize\"=dword:00000000\r\n"
                         "\"FilledSqColor\"=\"clNotAColour\"\r\n"
                         "\"HistoryMaximum\"=dword:00001000\r\n"
                         "\"DefNewGridSize\"=dword:00000009\r\n"
                         "\"GridLanguage\"=dword:0000002a\r\n"
                         "\"PaperSize\"=dword:00000007\r\n"
                         "\"PageLength\"=dword:7fffffff\r\n"
                         "\"Name\"=\"Zoe\"\r\n");
    const Outcome run = quadrelSettings({"import", file});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, QString());
    int line = 4;
    for (const char* name : {"FontSize", "FilledSqColor", "HistoryMaximum", "DefNewGridSize", "GridLanguage",
                             "PaperSize", "PageLength"}) {
        // Only the start of each refusal is pinned down; the wording after "holds" is free.
        EXPECT_TRUE(run.err.contains(QStringLiteral("  line %1: \"%2\" holds ").arg(line++).arg(QLatin1String(name))))
            << name << "\n" << run.err.toStdString();
    }
    EXPECT_EQ(run.err.count(u'\n'), 8); // the heading and one line a value
    EXPECT_EQ(fileBytes(settingsFilePath()), stored);
}

TEST_F(SettingsCommand, MistakesInTheCommandAreUsageErrors) {
    QTemporaryDir dir;
    // Mistakes in how the command is called exit with 2. A file that cannot be read, or a path
    // that cannot be written, exits with 1.
    const struct {
        QStringList args;
        int code;
        const char* says;
    } cases[] = {
        {{}, 2, "settings takes export OUT.reg or import IN.reg"},
        {{"backup", "x.reg"}, 2, "settings takes export OUT.reg or import IN.reg"},
        {{"export"}, 2, "settings export takes exactly one file"},
        {{"import", "a.reg", "b.reg"}, 2, "settings import takes exactly one file"},
        {{"import", dir.filePath("missing.reg")}, 1, "cannot be read"},
        {{"export", dir.filePath("no/such/folder.reg")}, 1, "cannot write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Outcome run = quadrelSettings(c.args);
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
    }
    // None of these runs may create the stored settings file, not even the ones that fail after
    // parsing the command.
    EXPECT_FALSE(QFile::exists(settingsFilePath()));
}
