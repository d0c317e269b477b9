/*
 * Tests the settings store: ReadSetting and WriteSetting over a file in registry-editor format,
 * with LF line ends unlike the CRLF backups. Absent values give the caller's default; wrong types
 * or values out of range give a default with one dialog per setting; failed writes throw
 * SettingsError and change nothing. Damaged, oversized or non-regular settings files are reported
 * by path and can be set aside. registryText and parseRegistryText are also checked on their own
 * for a lossless round trip of any text, and the settings catalogue for its entries, types and
 * defaults. Most tests use the QuadrelTest fixture, which starts them with no settings file.
 */
#include "fake_dialogs.h"
#include "settings.h"
#include "settings_catalog.h"
#include "special_folders.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QProcess>

#include <functional>
#include <random>

#include <sys/stat.h>

using namespace quadrel;
using quadrel::test::QuadrelTest;

namespace {

// Runs f and returns the message of the SettingsError it throws, or "<no error>" if it throws
// none; any other exception passes through.
QString errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const SettingsError& e) {
        return QString::fromStdString(e.what());
    }
    return QStringLiteral("<no error>");
}

} // namespace

using Settings = QuadrelTest;

TEST_F(Settings, AbsentValuesGiveTheReadersDefaultAndTheFirstWriteCreatesTheKey) {
    EXPECT_FALSE(QFile::exists(settingsFilePath()));
    EXPECT_EQ(ReadSetting("FontSize", 16), 16);
    EXPECT_EQ(ReadSetting("FontSize", 11), 11); // each reader has its own default
    EXPECT_EQ(ReadSetting("FontName", "Arial"), QStringLiteral("Arial"));
    EXPECT_TRUE(ReadSetting("SlideOn", true));
    // Reads alone must not create the settings key.
    EXPECT_FALSE(settingsStore().hasKey(kMainSettingsKey));

    WriteSetting("FontSize", 20);
    EXPECT_TRUE(settingsStore().hasKey(kMainSettingsKey));
    EXPECT_EQ(ReadSetting("FontSize", 16), 20);
}

TEST_F(Settings, ValuesKeepTheirTypesAndTrueIsStoredAsMinusOne) {
    WriteSetting("SlideOn", true);
    WriteSetting("UserDesktop", false);
    WriteSetting("Name", QStringLiteral("Ann \"Cross\" O'Word \\ Ünal"));
    WriteSetting("UserLeft", -12);

    // True is stored as −1, shown in the file as dword:ffffffff; −12 appears as fffffff4.
    EXPECT_EQ(ReadSetting("SlideOn", 0), -1);
    EXPECT_TRUE(ReadSetting("SlideOn", false));
    EXPECT_FALSE(ReadSetting("UserDesktop", true));
    EXPECT_EQ(ReadSetting("Name", ""), QStringLiteral("Ann \"Cross\" O'Word \\ Ünal"));
    EXPECT_EQ(ReadSetting("UserLeft", 0), -12);
    EXPECT_EQ(ReadSetting("userleft", 0), -12); // names match without regard to case

    const QByteArray text = quadrel::test::fileBytes(settingsFilePath());
    EXPECT_TRUE(text.startsWith("Windows Registry Editor Version 5.00\n"));
    EXPECT_TRUE(text.contains("[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\n"));
    EXPECT_TRUE(text.contains("\"SlideOn\"=dword:ffffffff\n"));
    EXPECT_TRUE(text.contains("\"UserLeft\"=dword:fffffff4\n"));
}

TEST_F(Settings, AValueOfTheWrongTypeGivesTheDefaultAndIsReportedOnce) {
    quadrel::test::FakeDialogs dialogs;
    installDialogs(&dialogs);
    WriteSetting("FontName", "Arial");
    WriteSetting("UserDesktop", "yes"); // by hand, as a string
    // FontName is read twice with wrong types, and UserDesktop twice, yet only two messages come,
    // one per setting.
    EXPECT_EQ(ReadSetting("FontName", 7), 7);
    EXPECT_EQ(ReadSetting("FontName", true), true);
    EXPECT_FALSE(ReadSetting("UserDesktop", false));
    EXPECT_FALSE(ReadSetting("UserDesktop", false));
    ASSERT_EQ(dialogs.messages.size(), 2); // once per setting
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("Invalid data type for 'FontName'")));
    EXPECT_TRUE(dialogs.messages[1].text.startsWith(QStringLiteral("Invalid data type for 'UserDesktop'")));
    EXPECT_EQ(dialogs.messages[1].icon, MessageIcon::Warning);
    installDialogs(nullptr);
}

// A hand-edited value the setting cannot take reads as the default, as a
// value of the wrong type does, and the user hears of each value once.
TEST_F(Settings, AValueTheSettingCannotTakeGivesTheDefaultAndIsReportedOnce) {
    quadrel::test::FakeDialogs dialogs;
    installDialogs(&dialogs);
    WriteSettings({{"FontSize", 400}, {"GridLanguage", 4}, {"FontColor", "clNotAColour"}, {"MSFontName", " "}});
    // ReadValidNumber falls back to the catalogue's default of 16, while ReadValidSetting uses the
    // caller's 11.
    EXPECT_EQ(ReadValidNumber("FontSize"), 16);
    EXPECT_EQ(ReadValidSetting("FontSize", 11), 11);
    EXPECT_EQ(ReadSetting("FontSize", 16), 400); // what is stored stays readable as it is
    // 4 lies within GridLanguage's 0 to 8, so it reads as stored with no message.
    EXPECT_EQ(ReadValidNumber("GridLanguage"), 4);
    EXPECT_EQ(ReadValidText("FontColor"), QStringLiteral("clBlack"));
    // A name made only of a blank is refused like an empty one.
    EXPECT_EQ(ReadValidText("MSFontName"), QStringLiteral("Courier New"));
    EXPECT_EQ(ReadValidText("DefsFontName"), QStringLiteral("Arial")); // absent
    // Three messages, for FontSize, FontColor and MSFontName: FontSize was read twice and reported
    // once, and the absent DefsFontName reports nothing.
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("\"FontSize\" holds 400, which is not a number from 1 to 72")))
        << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(dialogs.messages[0].text.endsWith(QStringLiteral("Quadrel uses 16 instead until the setting is saved again.")));
    EXPECT_TRUE(dialogs.messages[1].text.contains(QStringLiteral("\"FontColor\" holds \"clNotAColour\"")));
    EXPECT_EQ(dialogs.messages[2].icon, MessageIcon::Warning);
    installDialogs(nullptr);
}

TEST_F(Settings, OnDefaultsOnlyNothingIsReadOrWritten) {
    WriteSetting("FontSize", 12);
    const QByteArray before = quadrel::test::fileBytes(settingsFilePath());
    // While on, reads ignore the file and writes are dropped; afterwards the file is unchanged and
    // 12 reads back.
    runOnDefaultSettings(true);
    EXPECT_EQ(ReadSetting("FontSize", 16), 16);
    WriteSetting("FontSize", 20);
    EXPECT_TRUE(EnumerateSettings().isEmpty());
    runOnDefaultSettings(false);
    EXPECT_EQ(quadrel::test::fileBytes(settingsFilePath()), before);
    EXPECT_EQ(ReadSetting("FontSize", 16), 12);
}

TEST_F(Settings, AFailedWriteNamesTheValueAndChangesNothing) {
    // A file where the settings folder should be: nothing can be created there.
    const QString folder = QFileInfo(settingsFilePath()).absolutePath();
    QDir(folder).removeRecursively();
    // A plain file at the folder's path, so the folder cannot be created and the write must fail.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_EQ(errorOf([] { WriteSetting("FontName", "Times"); }),
              QStringLiteral("Failed to set data for 'FontName'"));
    // The failed write left no trace: the reader's default comes back.
    EXPECT_EQ(ReadSetting("FontName", "Arial"), QStringLiteral("Arial"));
    QFile::remove(folder);
}

// A settings folder the user may not write is named as such, at once.
TEST_F(Settings, AReadOnlySettingsFolderIsAPermissionProblem) {
    if (quadrel::test::runningAsRoot())
        GTEST_SKIP() << "permission bits do not stop the superuser";
    WriteSetting("FontSize", 12);
    const QString folder = QFileInfo(settingsFilePath()).absolutePath();
    // Write permission is removed only for the test and restored before the checks, so a failing
    // check cannot leave the folder locked.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QElapsedTimer clock;
    clock.start();
    QString detail;
    try {
        WriteSetting("FontSize", 14);
        ADD_FAILURE() << "written";
    } catch (const SettingsError& e) {
        EXPECT_EQ(QString::fromStdString(e.what()), QStringLiteral("Failed to set data for 'FontSize'"));
        detail = e.detail();
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The error must come within a second, without a long wait.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(detail, QStringLiteral("you do not have permission to change files in %1").arg(folder));
    EXPECT_EQ(ReadSetting("FontSize", 16), 12);
}

TEST_F(Settings, ADamagedFileIsReportedByName) {
    // The fifth line holds an unquoted text, so the report must name that line as well as the file
    // path.
    quadrel::test::writeFileBytes(
        settingsFilePath(),
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\n"
        "\"FontSize\"=dword:0000000c\n\"FontName\"=Arial\n");
    const QString message = errorOf([] { ReadSetting("FontSize", 16); });
    EXPECT_TRUE(message.contains(settingsFilePath())) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("line 5"))) << message.toStdString();

    // The explicit length keeps the bytes after the leading NUL.
    quadrel::test::writeFileBytes(settingsFilePath(), QByteArray("\x00\x01garbage", 9));
    EXPECT_TRUE(errorOf([] { ReadSetting("FontSize", 16); }).contains(settingsFilePath()));
    // Writes read the file first, so a damaged file stops them too.
    EXPECT_TRUE(errorOf([] { WriteSetting("FontSize", 16); }).contains(settingsFilePath()));
}

// What a puzzle path or a name can hold: line breaks, other control
// characters, quotes, backslashes, text of any script, and even the stray
// surrogates that file names which are not UTF-8 are kept as.
TEST(RegistryText, AnyTextValueRoundTrips) {
    // Code units to draw from: control characters, the file format's own syntax characters,
    // several scripts, a surrogate pair, lone surrogates, byte-order marks and Unicode line
    // separators.
    const char16_t pool[] = {u'\n', u'\r', u'\t', 0, u'"', u'\\', 0x7F, u'a', u' ', u'=', u'[', u']', u';',
                             0xE9, 0x416, 0x4E2D, 0xD83D, 0xDE00, 0xDCFF, 0xFEFF, 0xFFFE, 0xFFFD, 0x2028, 0x85};
    // A fixed seed makes every run test the same 400 values.
    std::mt19937 random(10);
    QList<RegistryEntry> entries;
    for (int i = 0; i < 400; ++i) {
        QString text;
        const int length = int(random() % 40);
        for (int k = 0; k < length; ++k)
            text.append(QChar(random() % 4 == 0 ? char16_t(random() % 0x10000) : pool[random() % std::size(pool)]));
        entries.append(RegistryEntry{QStringLiteral("V%1").arg(i), text});
    }
    // 300 line breaks make the longest hex value, which must wrap onto many lines.
    entries.append(RegistryEntry{QStringLiteral("Long"), QString(300, QChar(u'\n'))});
    const QList<RegistryKey> keys{RegistryKey{kMainSettingsKey, entries}};
    const QByteArray text = registryText(keys);
    EXPECT_EQ(parseRegistryText(text, QStringLiteral("test.reg")), keys);
    for (const QByteArray& line : text.split('\n'))
        EXPECT_LE(line.size(), 80) << line.constData(); // one value a line, wrapped as the registry editor wraps
}

TEST(RegistryText, PlainTextKeepsItsQuotedFormAndTheRestIsWrittenInHex) {
    const struct {
        QString value;
        QString line;
    } cases[] = {
        {QStringLiteral("Arial"), QStringLiteral(R"("V"="Arial")")},
        {QStringLiteral(R"(Ann "Cross" \ Ünal 中)"), QStringLiteral(R"("V"="Ann \"Cross\" \\ Ünal 中")")},
        {QString(), QStringLiteral(R"("V"="")")},
        {QStringLiteral("a\nb"), QStringLiteral(R"("V"=hex(1):61,00,0a,00,62,00,00,00)")},
        {QStringLiteral("\t"), QStringLiteral(R"("V"=hex(1):09,00,00,00)")},
        {QString(QChar(0xDCFF)), QStringLiteral(R"("V"=hex(1):ff,dc,00,00)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QList<RegistryKey> keys{RegistryKey{QStringLiteral("K"), {RegistryEntry{QStringLiteral("V"), c.value}}}};
        const QByteArray text = registryText(keys);
        EXPECT_EQ(text, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n" + c.line.toUtf8() + '\n');
        EXPECT_EQ(parseRegistryText(text, QString()), keys);
    }
}

TEST(RegistryText, ReadsTextInHexAsTheRegistryEditorWritesIt) {
    // Checks that hex(2) also reads as text, upper-case digits and a wrapped line are accepted, a
    // missing end 00,00 is allowed and empty hex gives empty text.
    const QByteArray text = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n"
                            "\"Path\"=hex(2):25,00,48,00,\\\r\n  4f,00,4D,00,45,00,25,00,00,00\r\n"
                            "\"NoEnd\"=hex(1):41,00\r\n"
                            "\"Empty\"=hex(1):\r\n";
    const QList<RegistryKey> keys = parseRegistryText(text, QString());
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys[0].entries, (QList<RegistryEntry>{{QStringLiteral("Path"), QStringLiteral("%HOME%")},
                                                     {QStringLiteral("NoEnd"), QStringLiteral("A")},
                                                     {QStringLiteral("Empty"), QString()}}));

    for (const char* bad : {"hex(1):41", "hex(1):41,00,4", "hex(1):4g,00", "hex(1):41,,00", "hex(1):0x41,00"}) {
        SCOPED_TRACE(bad);
        const QByteArray file =
            QByteArray("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\K]\n\"V\"=") + bad + '\n';
        EXPECT_TRUE(errorOf([&] { parseRegistryText(file, QStringLiteral("f.reg")); }).contains("line 3"));
    }
}

// A puzzle opened as "new" + line break + "line.xwd" is remembered; the file
// must still read at the next start.
TEST_F(Settings, ALineBreakInAStoredPathLeavesTheFileReadable) {
    WriteSetting("FontSize", 12);
    WriteSetting("CurrentPuzzle", QStringLiteral("/p/new\nline.xwd"));
    WriteSetting("FontName", "Arial");
    // An empty result from settingsFileProblem means the file still parses, so the values written
    // before and after the path survive.
    EXPECT_EQ(settingsFileProblem(), QString());
    EXPECT_EQ(ReadSetting("CurrentPuzzle", ""), QStringLiteral("/p/new\nline.xwd"));
    EXPECT_EQ(ReadSetting("FontSize", 16), 12);
    EXPECT_EQ(ReadSetting("FontName", ""), QStringLiteral("Arial"));
}

TEST_F(Settings, ANameThatCannotStandOnOneLineIsNotWritten) {
    RegistryStore store(settingsFilePath());
    // A line break in a value name or a key path cannot be written, so setValue throws and the
    // file stays sound.
    EXPECT_THROW(store.setValue(kMainSettingsKey, QStringLiteral("A\nB"), 1), SettingsError);
    EXPECT_THROW(store.setValue(QStringLiteral("Software\n"), QStringLiteral("A"), 1), SettingsError);
    EXPECT_EQ(settingsFileProblem(), QString());
}

// Only a regular file of a sane size is read as the settings: anything else is
// reported at once, as a damaged file is, and can be set aside the same way.
TEST_F(Settings, ASettingsFileThatIsNoFileOrTooLargeIsReportedAtOnce) {
    const QString path = settingsFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const struct {
        const char* name;
        std::function<void()> make;
        const char* says;
    } cases[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }, "pipe"},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(path)); }, "folder"},
        {"huge", [&] {
             // The limit's worth of padding plus the header line puts the file over
             // kSettingsFileLimit.
             quadrel::test::writeFileBytes(path, "Windows Registry Editor Version 5.00\n" +
                                                     QByteArray(int(kSettingsFileLimit), ';'));
         }, "larger than 1 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        QElapsedTimer clock;
        clock.start();
        const QString problem = settingsFileProblem();
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_TRUE(problem.contains(path) && problem.contains(QLatin1String(c.says))) << problem.toStdString();
        // The odd entry is renamed with .damaged appended, after which the settings read as
        // absent.
        const QString moved = setAsideSettingsFile();
        EXPECT_EQ(moved, path + QStringLiteral(".damaged"));
        EXPECT_EQ(settingsFileProblem(), QString());
        EXPECT_EQ(ReadSetting("FontSize", 16), 16);
        // The moved entry may be a folder or a file, so both removals are tried.
        QDir(moved).removeRecursively();
        QFile::remove(moved);
    }
}

TEST_F(Settings, EnumerationKeepsStoredOrderAndKeysStayApart) {
    WriteSetting("HistoryMaximum", 20);
    WriteSetting("FontName", "Arial");
    WriteSetting("SlideOn", true);
    // Rewriting FontName changes its value but not its place, so it stays second.
    WriteSetting("FontName", "Tahoma"); // a rewrite keeps its place
    WriteSetting("BankDataFile", "/data/clues.dbf"); // the catalogue puts it in the tools key
    EXPECT_FALSE(settingsStore().value(kMainSettingsKey, "BankDataFile").has_value());

    const QList<RegistryEntry> entries = EnumerateSettings();
    // BankDataFile lives under the tools key, so the main key's enumeration holds three entries.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QStringLiteral("HistoryMaximum"));
    EXPECT_EQ(entries[1].name, QStringLiteral("FontName"));
    EXPECT_EQ(std::get<QString>(entries[1].value), QStringLiteral("Tahoma"));
    // The third entry is SlideOn, stored as −1 for true.
    EXPECT_EQ(std::get<qint32>(entries[2].value), -1);

    EXPECT_EQ(settingsStore().value(kToolsSettingsKey, "BankDataFile"), RegistryValue(QStringLiteral("/data/clues.dbf")));
    EXPECT_EQ(ReadSetting("BankDataFile", ""), QStringLiteral("/data/clues.dbf"));
}

TEST_F(Settings, AnotherProcessSeesAWriteAtItsNextRead) {
    WriteSetting("HistoryMaximum", 33);
    QProcess probe;
    // The probe is a separate program that reads or writes one number; reading 33 shows the write
    // reached the file.
    probe.start(QStringLiteral(QUADREL_SETTINGS_PROBE),
                {QStringLiteral("read"), QStringLiteral("HistoryMaximum")});
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray("33"));

    probe.start(QStringLiteral(QUADREL_SETTINGS_PROBE),
                {QStringLiteral("write"), QStringLiteral("HistoryMaximum"), QStringLiteral("44")});
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitCode(), 0);
    // The value written by the other process is seen here at the next read, not an earlier one
    // kept in memory.
    EXPECT_EQ(ReadSetting("HistoryMaximum", 20), 44);
}

TEST(SettingsCatalog, ListsEveryValueOnceWithItsType) {
    QStringList names;
    for (const SettingInfo& info : settingsCatalog())
        names.append(QString::fromLatin1(info.name));
    EXPECT_EQ(names.size(), 54);
    // removeDuplicates returns how many it removed, so 0 means all 54 names are distinct.
    EXPECT_EQ(names.removeDuplicates(), 0);
    // Lookup ignores case.
    ASSERT_NE(findSetting("slideon"), nullptr);
    EXPECT_EQ(findSetting("SlideOn")->type, SettingType::Boolean);
    EXPECT_TRUE(findSetting("BankDataFile")->inToolsKey);
    EXPECT_EQ(findSetting("NoSuchValue"), nullptr);
}

// An absent value reads as the catalogue's default without a word, so every
// default must be one of its setting's values.
TEST(SettingsCatalog, EveryDefaultIsOneOfItsSettingsValues) {
    for (const SettingInfo& info : settingsCatalog()) {
        const QString name = QString::fromLatin1(info.name);
        // These two have no fixed default to check.
        if (name == QLatin1String("UserWidth") || name == QLatin1String("UserHeight"))
            continue; // measured from the screen by their reader
        EXPECT_EQ(settingValueProblem(info, settingDefault(info)), QString()) << info.name;
    }
}

TEST(SpecialFolders, AppDataAndDocumentsFollowTheUsersFolders) {
    EXPECT_EQ(GetSpecialFolder(kFolderAppData), qEnvironmentVariable("XDG_DATA_HOME"));
    EXPECT_EQ(GetSpecialFolder(kFolderDocuments),
              qEnvironmentVariable("HOME") + QStringLiteral("/Documents"));
    EXPECT_EQ(GetSpecialFolder(7), QString());
}
