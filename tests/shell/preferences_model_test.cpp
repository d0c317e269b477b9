// The Preferences window's values without the window: what Show reads, what
// Defaults puts on a page, and what Save writes.
#include "fake_dialogs.h"
#include "preferences_model.h"
#include "settings.h"
#include "settings_catalog.h"
#include "test_support.h"

#include <QMap>

#include <functional>
#include <ostream>

using namespace quadrel;
using namespace quadrel::test;

namespace quadrel {
void PrintTo(const RegistryEntry& e, std::ostream* os) {
    *os << e.name.toStdString() << '=';
    if (const QString* text = std::get_if<QString>(&e.value))
        *os << '"' << text->toStdString() << '"';
    else
        *os << std::get<qint32>(e.value);
}
} // namespace quadrel

namespace {

using Page = PreferencesModel::Page;

// A value as the model shows it, in the type its setting is stored as.
RegistryValue shown(const PreferencesModel& model, const QString& name) {
    if (settingInfo(name).type == SettingType::Text)
        return model.text(name);
    return qint32(model.number(name));
}

QMap<QString, RegistryValue> byName(const QList<RegistryEntry>& entries) {
    QMap<QString, RegistryValue> out;
    for (const RegistryEntry& e : entries)
        out.insert(e.name, e.value);
    return out;
}

class PreferencesModelTest : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        installDialogs(&dialogs);
    }

    FakeDialogs dialogs;
};

} // namespace

// Each row stores one value (or none) and says what the window shows for it
// and whether the user is told why it is not the stored one.
TEST_F(PreferencesModelTest, ReadShowsWhatTheSettingsTakeAndTheWindowsDefaultsForTheRest) {
    const struct {
        const char* name;
        std::optional<RegistryValue> stored;
        RegistryValue shown;
        const char* problem; // part of the line naming it, or nullptr
    } rows[] = {
        {"HistoryMaximum", qint32(150), qint32(150), nullptr},
        {"FontName", QStringLiteral("Verdana"), QStringLiteral("Verdana"), nullptr},
        {"BlankSqColor", QStringLiteral("$00E0FFFF"), QStringLiteral("$00E0FFFF"), nullptr},
        // The window's own defaults, not the catalogue's (the grid draws 16
        // points, the lists use Arial at 11).
        {"FontSize", std::nullopt, qint32(11), nullptr},
        {"DefsFontName", std::nullopt, QStringLiteral("Times New Roman"), nullptr},
        {"AutoFontSize", std::nullopt, qint32(11), nullptr},
        {"PlaySounds", std::nullopt, qint32(1), nullptr},
        {"SlideOn", std::nullopt, qint32(-1), nullptr},
        // Any true value shows as the setting's own true.
        {"UseCursors", qint32(-1), qint32(1), nullptr},
        {"EntryCounts", qint32(1), qint32(-1), nullptr},
        // Values of the right type the settings do not take: the default, named.
        {"DefNewGridSize", qint32(7), qint32(2), "\"DefNewGridSize\" holds 7"},
        {"GridLanguage", qint32(-1), qint32(0), "\"GridLanguage\" holds -1"},
        {"DefsFontSize", qint32(0), qint32(10), "\"DefsFontSize\" holds 0"}, // the window's default
        {"OpenLastEdit", qint32(2), qint32(0), "\"OpenLastEdit\" holds 2"},
        {"FilledSqColor", QStringLiteral("clMauve"), QStringLiteral("clBlack"),
         "\"FilledSqColor\" holds \"clMauve\""},
        {"AutoFontName", QStringLiteral(" "), QStringLiteral("Times New Roman"), "\"AutoFontName\" must name a font"},
        // The wrong type: the default, and the settings themselves tell the user.
        {"FontStyle", QStringLiteral("bold"), qint32(0), nullptr},
        // Never read back.
        {"ToolsOnTop", qint32(1), qint32(0), nullptr},
    };
    QList<RegistryEntry> stored;
    for (const auto& row : rows) {
        if (row.stored)
            stored.append({QLatin1String(row.name), *row.stored});
    }
    WriteSettings(stored);

    PreferencesModel model;
    model.read();
    model.read(); // named once however often read
    const QStringList problems = model.takeProblems();
    int named = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QLatin1String(row.name);
        EXPECT_EQ(RegistryEntry({name, shown(model, name)}), RegistryEntry({name, row.shown}));
        if (row.problem) {
            ++named;
            EXPECT_EQ(problems.filter(QLatin1String(row.problem)).size(), 1) << problems.join('\n').toStdString();
        }
    }
    EXPECT_EQ(problems.size(), named) << problems.join('\n').toStdString();
    EXPECT_TRUE(model.takeProblems().isEmpty());
}

TEST_F(PreferencesModelTest, AnUnreadableSettingsFileShowsTheDefaultsAndIsNamedOnce) {
    writeFileBytes(settingsFilePath(), "not a settings file\n");
    PreferencesModel model;
    model.read();
    const QStringList problems = model.takeProblems();
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("is damaged")) << problems[0].toStdString();
    EXPECT_EQ(model.number("FontSize"), 11);
    EXPECT_EQ(model.text("DefsFontName"), QStringLiteral("Times New Roman"));
    // Nothing was stored, so no address line is written for the user.
    EXPECT_FALSE(byName(model.valuesToSave()).contains("Name"));
}

// Defaults on one page, after edits on every page: every value of that page
// takes the value its row gives (absent: not saved), and no other value moves.
TEST_F(PreferencesModelTest, DefaultsSetEveryValueOfTheShownPageAndNoOther) {
    WriteSettings({{"Name", "Ann Author"}, {"Add1", "1 Grid Lane"}, {"DictPath", "/usr/bin/dict"},
                   {"PaperSize", 1}, {"GridLanguage", 4}, {"DefNewGridSize", 6}, {"FilledSqColor", "clNavy"},
                   {"DefsFontSize", 14}, {"UserDesktop", -1}, {"FontStyle", 2}});
    const auto edit = [](PreferencesModel& m) {
        m.setNumber("HistoryMaximum", 100);
        m.setOn("PlaySounds", false);
        m.setOn("Threading", true);
        m.setText("HiliteSqColor", "clAqua");
        m.setFont("Font", {"Georgia", 20, 1, "clRed"});
        m.setText("Name", "Someone Else");
        m.setText("Add2", "2 Grid Lane");
        m.setText("ThesPath", "/usr/bin/thes");
        m.setOn("ToolsOnTop", true);
        m.setFont("AutoFont", {"Verdana", 9, 4, "clTeal"});
        m.setNumber("GridLanguage", 8);
    };
    using Values = QList<RegistryEntry>;
    const struct {
        Page page;
        Values values; // every value of the page
    } rows[] = {
        {Page::General,
         // The sound box is unticked, though it starts ticked.
         {{"DefNewGridSize", 2}, {"HistoryMaximum", 20}, {"DefClipOption", 3}, {"PlaySounds", 0},
          {"UseCursors", 0}, {"Threading", 0}, {"EntryCounts", 0}, {"OpenLastEdit", 0}, {"SlideOn", -1}}},
        {Page::View,
         // Default Desktop is ticked, so UserDesktop is saved.
         {{"FilledSqColor", "clBlack"}, {"BlankSqColor", "clWhite"}, {"HiliteSqColor", "clYellow"},
          {"FontColor", "clBlack"}, {"FontName", "Arial"}, {"FontSize", 11}, {"FontStyle", 0},
          {"UserDesktop", 0}}},
        {Page::Print,
         // What is stored comes back; lines never stored and left empty are not saved.
         {{"Name", "Ann Author"}, {"Add1", "1 Grid Lane"}, {"PaperSize", 0}}},
        {Page::Tools, {{"DictPath", "/usr/bin/dict"}, {"ThesPath", ""}, {"ToolsOnTop", 0}}},
        {Page::Fonts,
         {{"DefsFontName", "Times New Roman"}, {"DefsFontColor", "clBlack"}, {"DefsFontSize", 10},
          {"DefsFontStyle", 0}, {"AutoFontName", "Times New Roman"}, {"AutoFontColor", "clBlack"},
          {"AutoFontSize", 11}, {"AutoFontStyle", 0}}},
        {Page::Language, {{"GridLanguage", 0}}},
    };
    const QStringList onPrintPage = {"Name", "Add1", "Add2", "Add3", "Add4", "PaperSize"};
    for (const auto& row : rows) {
        SCOPED_TRACE(int(row.page));
        PreferencesModel model;
        model.read();
        edit(model);
        QMap<QString, RegistryValue> expected = byName(model.valuesToSave());
        for (const RegistryEntry& e : row.values)
            expected.insert(e.name, e.value);
        if (row.page == Page::Print) {
            for (const QString& name : onPrintPage) {
                if (!byName(row.values).contains(name))
                    expected.remove(name);
            }
        }
        int told = 0;
        QObject::connect(&model, &PreferencesModel::changed, [&](Page page) { told += page == row.page; });
        model.restoreDefaults(row.page);
        EXPECT_EQ(told, 1);
        const QMap<QString, RegistryValue> after = byName(model.valuesToSave());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(RegistryEntry({it.key(), after.value(it.key())}), RegistryEntry({it.key(), it.value()}));
        EXPECT_EQ(after.keys(), expected.keys());
    }
}

// Whatever the controls hand over, Save writes only values the settings take,
// each as its setting stores it.
TEST_F(PreferencesModelTest, SaveWritesOnlyValuesTheSettingsTake) {
    WriteSettings({{"Add1", "1 Grid Lane"}});
    const struct {
        const char* what;
        std::function<void(PreferencesModel&)> edit;
        const char* name;
        std::optional<RegistryValue> saved; // empty: not written
    } rows[] = {
        {"a tick stored as 1", [](PreferencesModel& m) { m.setOn("PlaySounds", true); }, "PlaySounds", qint32(1)},
        {"a Boolean tick stored as -1", [](PreferencesModel& m) { m.setOn("EntryCounts", true); }, "EntryCounts",
         qint32(-1)},
        {"a history limit beyond the range", [](PreferencesModel& m) { m.setNumber("HistoryMaximum", 500); },
         "HistoryMaximum", qint32(20)},
        {"no language chosen", [](PreferencesModel& m) { m.setNumber("GridLanguage", -1); }, "GridLanguage",
         qint32(0)},
        {"a colour that names none", [](PreferencesModel& m) { m.setText("FilledSqColor", "clMauve"); },
         "FilledSqColor", QStringLiteral("clBlack")},
        {"a font size typed too large", [](PreferencesModel& m) { m.setFont("DefsFont", {"Verdana", 400, 0, ""}); },
         "DefsFontSize", qint32(72)},
        {"a font colour that names none", [](PreferencesModel& m) { m.setFont("DefsFont", {"Verdana", 400, 0, ""}); },
         "DefsFontColor", QStringLiteral("clBlack")},
        {"style bits beyond the four", [](PreferencesModel& m) { m.setFont("Font", {"Arial", 12, 0x13, "clRed"}); },
         "FontStyle", qint32(3)},
        {"a font without a name", [](PreferencesModel& m) { m.setFont("AutoFont", {"", 12, 0, "clRed"}); },
         "AutoFontName", QStringLiteral("Times New Roman")},
        {"Keep Desktop never ticked", nullptr, "UserDesktop", std::nullopt},
        {"Keep Desktop ticked", [](PreferencesModel& m) { m.setOn("UserDesktop", true); }, "UserDesktop",
         qint32(-1)},
        {"an empty line never stored", [](PreferencesModel& m) { m.setText("Add2", ""); }, "Add2", std::nullopt},
        {"a line typed", [](PreferencesModel& m) { m.setText("Add3", "Box 9"); }, "Add3", QStringLiteral("Box 9")},
        {"a stored line emptied", [](PreferencesModel& m) { m.setText("Add1", ""); }, "Add1", QString()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PreferencesModel model;
        model.read();
        int told = 0;
        QObject::connect(&model, &PreferencesModel::changed, [&] { ++told; });
        if (row.edit)
            row.edit(model);
        // A refused value is announced too, so that a control showing it shows the model's again.
        EXPECT_EQ(told, row.edit ? 1 : 0);
        const QList<RegistryEntry> values = model.valuesToSave();
        const QMap<QString, RegistryValue> saved = byName(values);
        if (row.saved)
            EXPECT_EQ(RegistryEntry({row.name, saved.value(row.name)}), RegistryEntry({row.name, *row.saved}));
        else
            EXPECT_FALSE(saved.contains(row.name));
        for (const RegistryEntry& e : values)
            EXPECT_EQ(settingValueProblem(settingInfo(e.name), e.value), QString()) << e.name.toStdString();
    }
}

TEST(ToolCommandLines, AProgramPathComesBackOutOfTheCommandLineItMakes) {
    for (const QString& path : {QStringLiteral("/usr/bin/dict"), QStringLiteral("/opt/My Tools/look up"),
                               QStringLiteral("/opt/tab\there"), QStringLiteral("/opt/\"quoted\" name")}) {
        SCOPED_TRACE(path.toStdString());
        const QString word = asCommandWord(path);
        EXPECT_EQ(programOfCommandLine(word + QStringLiteral(" --lookup %s")), path);
        EXPECT_EQ(word == path, !path.contains(u' ') && !path.contains(u'\t') && !path.contains(u'"'));
    }
    // A program named without a folder is looked for on the search path.
    EXPECT_TRUE(programOfCommandLine(QStringLiteral("sh -c true")).endsWith(QStringLiteral("/sh")));
    EXPECT_EQ(programOfCommandLine(QStringLiteral("no-such-program-here")), QStringLiteral("no-such-program-here"));
    EXPECT_EQ(programOfCommandLine(QString()), QString());
}
