#include "settings.h"
#include "settings_catalog.h"
#include "special_folders.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace quadrel;
using quadrel::test::QuadrelTest;

namespace {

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

TEST_F(Settings, AValueOfTheWrongTypeIsAnError) {
    WriteSetting("FontName", "Arial");
    WriteSetting("FontSize", 12);
    EXPECT_EQ(errorOf([] { ReadSetting("FontName", 0); }),
              QStringLiteral("Invalid data type for 'FontName'"));
    EXPECT_EQ(errorOf([] { ReadSetting("FontSize", ""); }),
              QStringLiteral("Invalid data type for 'FontSize'"));
    EXPECT_EQ(errorOf([] { ReadSetting("FontName", true); }),
              QStringLiteral("Invalid data type for 'FontName'"));
}

TEST_F(Settings, AFailedWriteNamesTheValueAndChangesNothing) {
    // A file where the settings folder should be: nothing can be created there.
    const QString folder = QFileInfo(settingsFilePath()).absolutePath();
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_EQ(errorOf([] { WriteSetting("FontName", "Times"); }),
              QStringLiteral("Failed to set data for 'FontName'"));
    EXPECT_EQ(ReadSetting("FontName", "Arial"), QStringLiteral("Arial"));
    QFile::remove(folder);
}

TEST_F(Settings, ADamagedFileIsReportedByName) {
    quadrel::test::writeFileBytes(
        settingsFilePath(),
        "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\n"
        "\"FontSize\"=dword:0000000c\n\"FontName\"=Arial\n");
    const QString message = errorOf([] { ReadSetting("FontSize", 16); });
    EXPECT_TRUE(message.contains(settingsFilePath())) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("line 5"))) << message.toStdString();

    quadrel::test::writeFileBytes(settingsFilePath(), QByteArray("\x00\x01garbage", 9));
    EXPECT_TRUE(errorOf([] { ReadSetting("FontSize", 16); }).contains(settingsFilePath()));
    EXPECT_TRUE(errorOf([] { WriteSetting("FontSize", 16); }).contains(settingsFilePath()));
}

TEST_F(Settings, EnumerationKeepsStoredOrderAndKeysStayApart) {
    WriteSetting("HistoryMaximum", 20);
    WriteSetting("FontName", "Arial");
    WriteSetting("SlideOn", true);
    WriteSetting("FontName", "Tahoma"); // a rewrite keeps its place
    {
        SettingsKeyScope tools(kToolsSettingsKey);
        WriteSetting("BankDataFile", "/data/clues.dbf");
    }
    EXPECT_EQ(SettingsKey(), kMainSettingsKey);
    EXPECT_EQ(ReadSetting("BankDataFile", ""), QString()); // not in the main key

    const QList<RegistryEntry> entries = EnumerateSettings();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].name, QStringLiteral("HistoryMaximum"));
    EXPECT_EQ(entries[1].name, QStringLiteral("FontName"));
    EXPECT_EQ(std::get<QString>(entries[1].value), QStringLiteral("Tahoma"));
    EXPECT_EQ(std::get<qint32>(entries[2].value), -1);

    SettingsKeyScope tools(kToolsSettingsKey);
    EXPECT_EQ(ReadSetting("BankDataFile", ""), QStringLiteral("/data/clues.dbf"));
}

TEST_F(Settings, AnotherProcessSeesAWriteAtItsNextRead) {
    WriteSetting("HistoryMaximum", 33);
    QProcess probe;
    probe.start(QStringLiteral(QUADREL_SETTINGS_PROBE),
                {QStringLiteral("read"), QStringLiteral("HistoryMaximum")});
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.readAllStandardOutput().trimmed(), QByteArray("33"));

    probe.start(QStringLiteral(QUADREL_SETTINGS_PROBE),
                {QStringLiteral("write"), QStringLiteral("HistoryMaximum"), QStringLiteral("44")});
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(ReadSetting("HistoryMaximum", 20), 44);
}

TEST(SettingsCatalog, ListsEveryValueOnceWithItsType) {
    QStringList names;
    for (const SettingInfo& info : settingsCatalog())
        names.append(QString::fromLatin1(info.name));
    EXPECT_EQ(names.size(), 54);
    EXPECT_EQ(names.removeDuplicates(), 0);
    ASSERT_NE(findSetting("slideon"), nullptr);
    EXPECT_EQ(findSetting("SlideOn")->type, SettingType::Boolean);
    EXPECT_TRUE(findSetting("BankDataFile")->inToolsKey);
    EXPECT_EQ(findSetting("NoSuchValue"), nullptr);
}

TEST(SpecialFolders, AppDataAndDocumentsFollowTheUsersFolders) {
    EXPECT_EQ(GetSpecialFolder(kFolderAppData), qEnvironmentVariable("XDG_DATA_HOME"));
    EXPECT_EQ(GetSpecialFolder(kFolderDocuments),
              qEnvironmentVariable("HOME") + QStringLiteral("/Documents"));
    EXPECT_EQ(GetSpecialFolder(7), QString());
}
