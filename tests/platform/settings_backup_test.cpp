/*
 * Tests both directions of the settings backup. settingsBackupText and writeSettingsBackup turn
 * entries into CRLF registry-editor text: quoted strings with escapes, lower-case dwords, and
 * wrapped hex(1) for text with line breaks. planSettingsRestore and planSettingsRestoreFile read
 * such a file, from hand edits, older headers or UTF-16 exports, into a RestorePlan of changes and
 * refusals. Any refusal leaves the plan with no changes, and applySettingsRestore writes only the
 * changes, so the settings file stays byte for byte as it was. The restore tests use the
 * QuadrelTest fixture.
 */
#include "settings.h"
#include "settings_backup.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

using namespace quadrel;
using quadrel::test::fileBytes;
using quadrel::test::fixturePath;
using quadrel::test::QuadrelTest;
using quadrel::test::writeFileBytes;

namespace {

const QByteArray kHead = "Windows Registry Editor Version 5.00\r\n\r\n"
                         "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n";

// The value lines of a backup, without the header and the closing empty line.
QByteArray valueLines(const QList<RegistryEntry>& values) {
    // Besides returning the lines, this checks that each backup starts with the header and ends
    // with a blank line.
    const QByteArray text = settingsBackupText(kMainSettingsKey, values);
    EXPECT_TRUE(text.startsWith(kHead));
    EXPECT_TRUE(text.endsWith("\r\n\r\n"));
    // Cutting the header and the last two bytes leaves every value line with its own CRLF, so one
    // value yields "line\r\n".
    return text.mid(kHead.size(), text.size() - kHead.size() - 2);
}

// Short builders for a text or a number entry, so the case tables stay one line per value.
RegistryEntry text(const char* name, const QString& value) { return {QString::fromLatin1(name), value}; }
RegistryEntry number(const char* name, qint32 value) { return {QString::fromLatin1(name), value}; }

} // namespace

TEST(SettingsBackup, WritesTheFixtureByteForByte) {
    const QList<RegistryEntry> values = {
        number("HistoryMaximum", 20),
        number("FontSize", 11),
        number("SlideOn", -1),
        number("UserLeft", -12),
        text("Add4", QString()),
        text("Add3", QStringLiteral("She said \"hi\" at the door")),
        text("DictPath", QStringLiteral("\"C:\\Program Files\\Dict\\dict.exe\"")),
        text("ThesPath", QStringLiteral("\"C:\\Tools\\thes.exe\" /lookup")),
        text("Name", QStringLiteral("Zo\u00EB Lindqvist")),
        text("Add1", QStringLiteral("A\tB")),
        text("FontName", QStringLiteral("Arial")),
    };
    // The fixture file fixes the exact bytes: quotes, backslashes, an empty text, negative
    // numbers, a non-ASCII letter and a tab must all come out as the stored file has them.
    EXPECT_EQ(settingsBackupText(kMainSettingsKey, values), fileBytes(fixturePath("backup/values.reg")));
}

TEST(SettingsBackup, EscapesLinesAsTheRegistryEditorDid) {
    struct Case {
        const char* what;
        RegistryEntry value;
        QByteArray line;
    };
    // Each case is one value alone, so valueLines must return its single line plus CRLF;
    // SCOPED_TRACE names the failing case.
    const Case cases[] = {
        {"empty text", text("Add4", QString()), R"("Add4"="")"},
        {"a text ending in =\" is left alone", text("Add2", QStringLiteral("a=\"")), R"("Add2"="a="")"},
        {"a quoted program keeps the letters of EXE", text("DictPath", QStringLiteral("\"D:\\APPS\\DICT.EXE\"")),
         R"("DictPath"="\"D:\\APPS\\DICT.EXE\"")"},
        {"a Linux program in quotes", text("ThesPath", QStringLiteral("\"/opt/My Thes/thes.exe\"")),
         R"("ThesPath"="\"/opt/My Thes/thes.exe\"")"},
        {"backslashes doubled", text("Name", QStringLiteral("C:\\x\\")), R"("Name"="C:\\x\\")"},
        {"zero", number("FontStyle", 0), "\"FontStyle\"=dword:00000000"},
        {"hex digits in lower case", number("FontSize", 255), "\"FontSize\"=dword:000000ff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(valueLines({c.value}), c.line + "\r\n");
    }
}

// A text holding a line break cannot stand in quotes, so it is written as hex(1) bytes; at this
// length the bytes wrap onto continuation lines.
TEST(SettingsBackup, ALongTextWithALineBreakIsWrappedHexWithCrLf) {
    const QString address = QStringLiteral("12 Long Street, Apartment 4\nSpringfield, Somewhere Quite Far");
    const QByteArray lines = valueLines({text("Add1", address)});
    // The address begins with "12", whose UTF-16LE code units are 31,00 and 32,00.
    EXPECT_TRUE(lines.startsWith("\"Add1\"=hex(1):31,00,32,00,"));
    // A wrapped line ends with a comma and a backslash, and the next one starts with two spaces.
    EXPECT_TRUE(lines.contains(",\\\r\n  "));
    // Every line feed in the output is part of a CRLF; none stands alone.
    EXPECT_EQ(lines.count('\n'), lines.count("\r\n"));
}

using SettingsRestore = QuadrelTest;

namespace {

// Values chosen to stress the round trip: a boolean, a negative number, an empty text, runs of
// quotes and backslashes, non-Latin letters and a path holding a line break.
void storeAssortedValues() {
    WriteSetting("HistoryMaximum", 20);
    WriteSetting("SlideOn", true);
    WriteSetting("UserLeft", -12);
    WriteSetting("Add4", "");
    WriteSetting("Add3", QStringLiteral("She said \"hi\" at the door"));
    WriteSetting("Add2", QStringLiteral("a=\""));
    WriteSetting("Add1", QStringLiteral("x=\"\"\"y\\\"z"));
    WriteSetting("DictPath", QStringLiteral("\"C:\\Program Files\\Dict\\dict.EXE\""));
    WriteSetting("ThesPath", QStringLiteral("\"/opt/thes/bin/thes\" --word \"%s\""));
    WriteSetting("Name", QStringLiteral("Zo\u00EB \u00C5berg \u4E2D"));
    WriteSetting("CurrentPuzzle", QStringLiteral("/home/zoe/Puzzles/line\nbreak.xwd"));
    WriteSetting("FontName", QStringLiteral("Arial"));
    WriteSetting("FontSize", 11);
}

} // namespace

TEST_F(SettingsRestore, ABackupRestoredGivesBackTheSettingsByteForByte) {
    QTemporaryDir dir;
    const QString backup = dir.filePath("QuadrelPreferences.reg");
    storeAssortedValues();
    // The exact bytes of the settings file before any loss; each restore must give these back.
    const QByteArray stored = fileBytes(settingsFilePath());
    ASSERT_EQ(writeSettingsBackup(backup), QString());

    struct Way {
        const char* what;
        std::function<void()> lose;
    };
    // The ways run in turn on one settings file, so the second starts from what the first restored
    // and then deletes the file outright.
    const Way ways[] = {
        {"onto changed values", [] {
             WriteSetting("HistoryMaximum", 50);
             WriteSetting("SlideOn", false);
             WriteSetting("Add3", "");
             WriteSetting("DictPath", "/usr/bin/dict");
             WriteSetting("CurrentPuzzle", "");
         }},
        {"onto no settings at all", [] { QFile::remove(settingsFilePath()); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        way.lose();
        const RestorePlan plan = planSettingsRestoreFile(backup);
        // A refused plan fails at once and prints every refusal, one per line.
        ASSERT_FALSE(plan.refused()) << plan.refusals.join(u'\n').toStdString();
        EXPECT_FALSE(plan.changes.isEmpty());
        applySettingsRestore(plan);
        EXPECT_EQ(fileBytes(settingsFilePath()), stored);
        // A second plan from the same backup must be empty: the restore leaves nothing still to
        // change.
        EXPECT_TRUE(planSettingsRestoreFile(backup).changes.isEmpty());
    }
}

TEST_F(SettingsRestore, ShowsOnlyWhatChanges) {
    WriteSetting("FontName", "Arial");
    WriteSetting("FontSize", 16);
    // FontName already holds Arial and so is left out of the changes; FontSize goes from 16 to hex
    // 12, which is 18, and DictPath was never stored.
    const RestorePlan plan = planSettingsRestore(kHead + "\"FontName\"=\"Arial\"\r\n"
                                                        "\"FontSize\"=dword:00000012\r\n"
                                                        "\"DictPath\"=\"/usr/bin/dict\"\r\n");
    ASSERT_FALSE(plan.refused());
    QStringList shown;
    for (const SettingChange& c : plan.changes)
        shown.append(describeChange(c));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("FontSize: 16 \u2192 18"),
                                  QStringLiteral("DictPath: (not set) \u2192 \"/usr/bin/dict\"")}));
}

TEST_F(SettingsRestore, ReadsHandEditedAndRegistryEditorFiles) {
    struct Case {
        const char* what;
        QByteArray file;
        const char* name;
        RegistryValue value;
    };
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    // A byte-order mark FF FE followed by UTF-16LE text, as the registry editor exports.
    const QByteArray wide = "\xFF\xFE" + QByteArray(utf16.encode(QStringLiteral(
                                             "Windows Registry Editor Version 5.00\r\n\r\n"
                                             "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n"
                                             "\"Name\"=\"Zo\u00EB\"\r\n")));
    // Each file carries one value the fixture's settings lack, so each plan must hold exactly one
    // change with that name and value.
    const Case cases[] = {
        {"old header, line feeds, a short number, blanks and comments",
         "REGEDIT4\n\n; mine\n[hkey_current_user\\software\\quadrel32\\quadrel7vovo]\n\"FontSize\"=dword:c\n",
         "FontSize", qint32(12)},
        {"escaped quotes and backslashes", kHead + R"("ThesPath"="\"C:\\My Tools\\thes.exe\" /q")",
         "ThesPath", QStringLiteral("\"C:\\My Tools\\thes.exe\" /q")},
        {"Windows-1252 text", kHead + "\"Name\"=\"Zo\xEB\"\r\n", "Name", QStringLiteral("Zo\u00EB")},
        {"the registry editor's UTF-16", wide, "Name", QStringLiteral("Zo\u00EB")},
        {"an export of the parent key, values indented",
         "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Quadrel32]\r\n\r\n"
         "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n  \"PaperSize\"=dword:00000001\r\n",
         "PaperSize", qint32(1)},
        {"the tools key", "Windows Registry Editor Version 5.00\r\n\r\n"
                          "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Tools]\r\n"
                          "\"BankDataFile\"=\"/home/zoe/bank.dbf\"\r\n",
         "BankDataFile", QStringLiteral("/home/zoe/bank.dbf")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RestorePlan plan = planSettingsRestore(c.file);
        ASSERT_FALSE(plan.refused()) << plan.refusals.join(u'\n').toStdString();
        ASSERT_EQ(plan.changes.size(), 1);
        EXPECT_EQ(plan.changes[0].name, QString::fromLatin1(c.name));
        EXPECT_EQ(plan.changes[0].after, c.value);
    }
}

TEST_F(SettingsRestore, ADamagedOrMistypedFileChangesNothingAndSaysWhy) {
    WriteSetting("FontName", "Arial");
    const QByteArray before = fileBytes(settingsFilePath());
    struct Case {
        const char* what;
        QByteArray file;
        const char* why;
    };
    const Case cases[] = {
        {"not a registry file", "FontName=Verdana\n", "This is not a registry file"},
        {"empty", "", "The file is empty."},
        {"no values", kHead, "The file holds no settings."},
        {"unknown value", kHead + "\"FontNmae\"=\"Verdana\"\r\n", "line 4: \"FontNmae\" is not one of Quadrel's settings"},
        {"number as text", kHead + "\"FontSize\"=\"12\"\r\n", "line 4: \"FontSize\" must be a number, not text"},
        {"text as number", kHead + "\"FontName\"=dword:00000001\r\n", "line 4: \"FontName\" must be text, not a number"},
        {"binary", kHead + "\"FontName\"=hex:41,00\r\n", "\"FontName\" holds neither text nor a dword number"},
        {"a tools value in the main key", kHead + "\"BankDataFile\"=\"x\"\r\n",
         "\"BankDataFile\" is not one of Quadrel's settings under [HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]"},
        {"another program's key", "Windows Registry Editor Version 5.00\r\n[HKEY_CURRENT_USER\\Software\\Other]\r\n\"A\"=\"b\"\r\n",
         "line 2: [HKEY_CURRENT_USER\\Software\\Other] is not a key of Quadrel's settings"},
        {"a removal", kHead + "\"FontName\"=-\r\n", "\"FontName\" would be removed"},
        {"a single backslash", kHead + R"("DictPath"="C:\dict.exe")" "\r\n", "a backslash in it must be written twice"},
        {"no closing quote", kHead + "\"Name\"=\"Zoe\r\n", "a text must end with a double quote"},
        {"a bad number", kHead + "\"FontSize\"=dword:1234567890\r\n", "eight hexadecimal digits"},
        {"a value before any key", "Windows Registry Editor Version 5.00\r\n\"FontName\"=\"Verdana\"\r\n",
         "line 2: a value stands before any key"},
        {"one good value beside a bad one", kHead + "\"FontName\"=\"Verdana\"\r\n\"Mystery\"=dword:00000001\r\n",
         "line 5: \"Mystery\" is not one of Quadrel's settings"},
    };
    // Each refusal must contain its reason, and applying a refused plan must leave the file as it
    // was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RestorePlan plan = planSettingsRestore(c.file);
        ASSERT_TRUE(plan.refused());
        EXPECT_TRUE(plan.refusals.join(u'\n').contains(QString::fromUtf8(c.why)))
            << plan.refusals.join(u'\n').toStdString();
        applySettingsRestore(plan);
        EXPECT_EQ(fileBytes(settingsFilePath()), before);
    }
}

// A value of the right type that no reader could use is refused by name, as
// a value of the wrong type is.
TEST_F(SettingsRestore, AValueOutsideWhatTheSettingTakesIsRefusedByName) {
    WriteSetting("FontName", "Arial");
    const QByteArray before = fileBytes(settingsFilePath());
    struct Case {
        QByteArray line;
        // An empty reason marks a line that must be restored, not refused.
        const char* why; // empty: restored
    };
    // The dword hex decodes as: 48 = 72 and 49 = 73 around the 1 to 72 range, 18 = 24 and 19 = 25,
    // ffffffff = −1, 10 = 16, 1000 = 4096, c8 = 200, 2a = 42, 7fffffff = 2147483647, ffff8000 =
    // −32768 and 10000 = 65536.
    const Case cases[] = {
        {"\"FontSize\"=dword:00000000", "\"FontSize\" holds 0, which is not a number from 1 to 72"},
        {"\"FontSize\"=dword:00000001", ""},
        {"\"FontSize\"=dword:00000048", ""},
        {"\"FontSize\"=dword:00000049", "\"FontSize\" holds 73"},
        {"\"MSFontSize\"=dword:00000018", ""},
        {"\"MSFontSize\"=dword:00000019", "\"MSFontSize\" holds 25, which is not a number from 1 to 24"},
        {"\"PPFontSize\"=dword:ffffffff", "\"PPFontSize\" holds -1"},
        {"\"FontStyle\"=dword:00000010", "\"FontStyle\" holds 16, which is not a number from 0 to 15"},
        {"\"FilledSqColor\"=\"clNotAColour\"", "\"FilledSqColor\" holds \"clNotAColour\", which is not a colour"},
        {"\"FilledSqColor\"=\"$00FF8000\"", ""},
        {"\"HiliteSqColor\"=\"clBtnFace\"", ""},
        {"\"FontColor\"=\"$FF0000FF\"", "\"FontColor\" holds \"$FF0000FF\", which is not a colour"},
        {"\"HistoryMaximum\"=dword:00001000", "\"HistoryMaximum\" holds 4096, which is not a number from 3 to 200"},
        {"\"HistoryMaximum\"=dword:00000002", "\"HistoryMaximum\" holds 2"},
        {"\"HistoryMaximum\"=dword:00000003", ""},
        {"\"HistoryMaximum\"=dword:000000c8", ""},
        {"\"DefNewGridSize\"=dword:00000009", "\"DefNewGridSize\" holds 9, which is not a number from 0 to 6"},
        {"\"DefNewGridSize\"=dword:00000006", ""},
        {"\"DefClipOption\"=dword:00000004", "\"DefClipOption\" holds 4"},
        {"\"GridLanguage\"=dword:0000002a", "\"GridLanguage\" holds 42, which is not a number from 0 to 8"},
        {"\"GridLanguage\"=dword:00000008", ""},
        {"\"PaperSize\"=dword:00000007", "\"PaperSize\" holds 7, which is not a number from 0 to 1"},
        {"\"PageLength\"=dword:7fffffff", "\"PageLength\" holds 2147483647, which is not a number from 1 to 9"},
        {"\"PageBottomMargin\"=dword:00000000", "\"PageBottomMargin\" holds 0"},
        {"\"PageBottomMargin\"=dword:00000009", ""},
        {"\"SlideOn\"=dword:00000005", "\"SlideOn\" holds 5, which is neither 0 (off) nor 1 or -1 (on)"},
        {"\"SlideOn\"=dword:00000001", ""}, // written by hand, read as true like -1
        {"\"PlaySounds\"=dword:ffffffff", ""},
        {"\"FontName\"=\"\"", "\"FontName\" must name a font, not be empty"},
        {"\"UserLeft\"=dword:ffff8000", ""},
        {"\"UserWidth\"=dword:00010000", "\"UserWidth\" holds 65536, which is not a number from 1 to 32767"},
        {"\"Add1\"=\"\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.constData());
        const RestorePlan plan = planSettingsRestore(kHead + c.line + "\r\n");
        // why is a C string, so a first byte of zero means the empty reason.
        if (*c.why == 0) {
            EXPECT_FALSE(plan.refused()) << plan.refusals.join(u'\n').toStdString();
            continue;
        }
        ASSERT_EQ(plan.refusals.size(), 1);
        // Only the reason's start is checked: some cases give just the value and not the range
        // text.
        EXPECT_TRUE(plan.refusals[0].startsWith(QStringLiteral("line 4: ") + QString::fromUtf8(c.why)))
            << plan.refusals[0].toStdString();
        applySettingsRestore(plan);
        EXPECT_EQ(fileBytes(settingsFilePath()), before);
    }

    // Several at once: each is named, and the good values beside them are not restored either.
    const RestorePlan plan = planSettingsRestore(kHead + "\"FontSize\"=dword:00000000\r\n"
                                                         "\"Name\"=\"Zoe\"\r\n"
                                                         "\"GridLanguage\"=dword:0000002a\r\n"
                                                         "\"FilledSqColor\"=\"clNotAColour\"\r\n");
    EXPECT_EQ(plan.refusals.size(), 3);
    EXPECT_TRUE(plan.changes.isEmpty());
    applySettingsRestore(plan);
    EXPECT_EQ(fileBytes(settingsFilePath()), before);
}

TEST_F(SettingsRestore, AFileThatCannotBeReadIsRefused) {
    QTemporaryDir dir;
    const RestorePlan missing = planSettingsRestoreFile(dir.filePath("none.reg"));
    ASSERT_TRUE(missing.refused());
    // The refusal names the full path it tried.
    EXPECT_TRUE(missing.refusals[0].startsWith(QStringLiteral("The file '%1' cannot be read").arg(dir.filePath("none.reg"))));
    // A folder is not a readable file either and is refused.
    EXPECT_TRUE(planSettingsRestoreFile(dir.path()).refused());
}

// A failed backup reports a non-empty message, and no file, partial or temporary, is left behind.
TEST_F(SettingsRestore, ABackupThatCannotBeWrittenLeavesNoFile) {
    QTemporaryDir dir;
    WriteSetting("FontName", "Arial");
    const QString inMissingFolder = dir.filePath("missing-folder/QuadrelPreferences.reg");
    EXPECT_FALSE(writeSettingsBackup(inMissingFolder).isEmpty());
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    QDir(dir.path()).mkdir("a-folder");
    // The target is an existing folder, so the write must fail.
    EXPECT_FALSE(writeSettingsBackup(dir.filePath("a-folder")).isEmpty());
    QDir(dir.path()).rmdir("a-folder");
    // An existing backup stays whole when the new one cannot replace it.
    const QString target = dir.filePath("QuadrelPreferences.reg");
    writeFileBytes(target, "old backup");
    // The folder loses its write permission, so no new file can replace the old one; root ignores
    // permission bits, so the check is skipped then.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!quadrel::test::runningAsRoot()) {
        EXPECT_FALSE(writeSettingsBackup(target).isEmpty());
        EXPECT_EQ(fileBytes(target), QByteArray("old backup"));
    }
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(writeSettingsBackup(target), QString());
    EXPECT_TRUE(fileBytes(target).startsWith(kHead));
    // After the good write, the folder holds only the backup itself, with no temporary file left
    // over.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"QuadrelPreferences.reg"});
}
