// The Preferences window offscreen.
#include "colour_names.h"
#include "colour_palette.h"
#include "fake_dialogs.h"
#include "preferences_dialog.h"
#include "preferences_page.h"
#include "preferences_test_support.h"
#include "screen_metrics.h"
#include "settings.h"
#include "settings_backup.h"
#include "settings_catalog.h"
#include "test_support.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// A swatch's colour is read from the Window role of its palette instead of from grabbed pixels.
QColor swatchColour(const QFrame* shape) { return shape->palette().color(QPalette::Window); }

int styleOf(const QFont& f) {
    // Packs a font's style into the bits FontStyle uses: 1 bold, 2 italic, 4 underline, 8
    // strike-out. Bold italic gives 3, and italic with strike-out gives 10.
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
}

// This fixture builds the Preferences dialog on its own, with no main window, over whatever
// settings the test wrote before show().
class PreferencesForm : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        installDialogs(&dialogs);
    }
    void TearDown() override {
        form.reset();
        QuadrelTest::TearDown();
    }
    // The window as the Preferences button shows it, over what is stored now.
    PreferencesDialog& show() {
        // Each call builds a new dialog and destroys the previous one, so a loop can show the
        // dialog again over the settings as the last Save or Cancel left them.
        form = std::make_unique<PreferencesDialog>();
        // Fixing the sample squares at 30 pixels makes pixel positions in the sample tests the
        // same on any screen.
        form->setSampleCellSize(30);
        form->show();
        return *form;
    }
    // A release on palette cell 0..15.
    void clickPalette(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
        form->showPage(PreferencesDialog::ViewPage);
        // Uses the same 8 by 2 cell arithmetic as the command test. Cells are numbered in the
        // order of standardColourNames(), as the last loop of the palette test shows.
        const int w = (in<QWidget>(*form, "ColorGrid1")->width() - 1) / 8;
        const int h = (in<QWidget>(*form, "ColorGrid1")->height() - 1) / 2;
        QTest::mouseClick(in<QWidget>(*form, "ColorGrid1"), button, modifiers,
                          QPoint((cell % 8) * w + w / 2, (cell / 8) * h + h / 2));
    }
    // Grabs the sample grid and returns one pixel as 0xRRGGBB, with alpha masked off.
    QRgb samplePixel(int x, int y) { return in<QWidget>(*form, "PrefGrid")->grab().toImage().pixel(x, y) & 0xFFFFFF; }
    // EnumerateSettings() lists what is stored now. The tests use it to compare or inspect what
    // Save wrote.
    static QList<RegistryEntry> storedEntries() { return EnumerateSettings(); }

    FakeDialogs dialogs;
    std::unique_ptr<PreferencesDialog> form;
};

} // namespace

TEST_F(PreferencesForm, ShowWithNothingStoredShowsTheDefaults) {
    PreferencesDialog& f = show();
    // With no settings file, the dialog opens on the General page with its first page button
    // checked.
    EXPECT_EQ(f.currentPage(), PreferencesDialog::GeneralPage);
    EXPECT_TRUE(f.PageBtns[0]->isChecked());
    EXPECT_EQ(in<RadioGroup>(f, "NewPuzzleRadio")->itemIndex(), 2);
    EXPECT_EQ(in<QSpinBox>(f, "RadioEd")->value(), 20);
    EXPECT_EQ(in<RadioGroup>(f, "CopyClipRadio")->itemIndex(), 3);
    EXPECT_TRUE(in<QCheckBox>(f, "MessageChk")->isChecked());
    for (QCheckBox* box :
         {in<QCheckBox>(f, "PencilChk"), in<QCheckBox>(f, "AllAcrossChk"), in<QCheckBox>(f, "CountsChk"),
          in<QCheckBox>(f, "LastEdChk"), in<QCheckBox>(f, "ToolTopChk")})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(in<QCheckBox>(f, "SlideWinChk")->isChecked());

    EXPECT_EQ(f.filledColour(), named("clBlack"));
    EXPECT_EQ(f.blankColour(), named("clWhite"));
    EXPECT_EQ(f.highlightColour(), named("clYellow"));
    EXPECT_EQ(swatchColour(in<QFrame>(f, "Shape1")), named("clWhite"));
    EXPECT_EQ(swatchColour(in<QFrame>(f, "Shape2")), named("clBlack"));
    EXPECT_EQ(swatchColour(in<QFrame>(f, "Shape3")), named("clYellow"));
    EXPECT_EQ(f.gridFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(f.gridFont().pointSize(), 11); // the grid window's own default is 16
    EXPECT_EQ(styleOf(f.gridFont()), 0);
    EXPECT_EQ(f.gridFontColour(), named("clBlack"));
    EXPECT_EQ(f.listingsFont().family(), QStringLiteral("Times New Roman")); // the lists' own is Arial
    EXPECT_EQ(f.listingsFont().pointSize(), 10);
    EXPECT_EQ(f.editorFont().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(f.editorFont().pointSize(), 11);
    // The item height is a screen-scaled pixel count, 2 more than a per-size figure: 17 for a
    // 10-point font, and the later tests give 20 for 12 points and 27 for 16.
    EXPECT_EQ(f.listingsItemHeight(), ScaleByPixelsPerInch(17 + 2));

    // Neither desktop box is ticked. Even so, ck2 shows and ck1 stays hidden. isVisible() needs
    // the View page to be current, hence showPage first; isHidden() does not.
    EXPECT_FALSE(in<QCheckBox>(f, "DeskChk")->isChecked());
    EXPECT_FALSE(in<QCheckBox>(f, "DefDeskChk")->isChecked());
    EXPECT_TRUE(in<QLabel>(f, "ck1")->isHidden());
    f.showPage(PreferencesDialog::ViewPage);
    EXPECT_TRUE(in<QLabel>(f, "ck2")->isVisible());

    for (QLineEdit* edit :
         {in<QLineEdit>(f, "NameEd"), in<QLineEdit>(f, "Add1Ed"), in<QLineEdit>(f, "Add2Ed"),
          in<QLineEdit>(f, "Add3Ed"), in<QLineEdit>(f, "Add4Ed"), in<QLineEdit>(f, "DictPathEd"),
          in<QLineEdit>(f, "ThesPathEd")})
        EXPECT_EQ(edit->text(), QString()) << edit->objectName().toStdString();
    // An empty name shows its hint only as placeholder text, never as the box's text.
    EXPECT_EQ(in<QLineEdit>(f, "NameEd")->placeholderText(), QStringLiteral("Your Name"));
    EXPECT_EQ(in<RadioGroup>(f, "PapersRadio")->itemIndex(), 0);
    EXPECT_EQ(in<RadioGroup>(f, "LangGroup")->itemIndex(), 0);

    EXPECT_EQ(in<QLineEdit>(f, "PrefAutoEd")->text(), QStringLiteral("Crossword puzzle definition"));
    // The clue-definition sample holds 13 items, numbered 16 to 28 as the first and last item
    // texts show.
    ASSERT_EQ(in<QListWidget>(f, "PrefDefsEd")->count(), 13);
    EXPECT_EQ(in<QListWidget>(f, "PrefDefsEd")->item(0)->text(),
              QStringLiteral("16 Crossword puzzle definition | QUADREL"));
    EXPECT_EQ(in<QListWidget>(f, "PrefDefsEd")->item(12)->text(),
              QStringLiteral("28 Crossword puzzle definition | QUADREL"));
    // Nothing stored means nothing unreadable, so no message may appear.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PreferencesForm, SaveWithNothingStoredWritesEveryValueInItsOrder) {
    // Save with no settings file writes every setting. Comparing the backup text byte for byte
    // with a fixture checks both the values and the order in which they are stored.
    child<QPushButton>(&show(), "SaveBtn")->click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(settingsBackupText(kMainSettingsKey, storedEntries()),
              fileBytes(fixturePath("backup/default-settings.reg")));
}

// Every value stored, none of them the default: the window shows them and a
// Save that changes nothing leaves the settings file as it was.
TEST_F(PreferencesForm, ShowReadsEveryValueAndSaveWritesWhatItShows) {
    const QList<RegistryEntry> stored = {
        {"DefNewGridSize", 5},  {"HistoryMaximum", 150}, {"DefClipOption", 1},    {"PlaySounds", 0},
        {"UseCursors", 1},      {"Threading", 1},        {"EntryCounts", -1},     {"OpenLastEdit", 1},
        {"SlideOn", 0},         {"FilledSqColor", "clNavy"}, {"BlankSqColor", "$00E0FFFF"},
        {"HiliteSqColor", "clAqua"}, {"FontColor", "clMaroon"}, {"FontName", "Verdana"}, {"FontSize", 14},
        {"FontStyle", 3},       {"UserDesktop", -1},     {"Name", "Zo\u00EB \"Z\" Lindqvist"},
        {"Add1", "1 Grid Lane"}, {"Add2", ""},           {"Add3", "zoe@example.org"}, {"Add4", "C:\\Letters"},
        {"PaperSize", 1},       {"DictPath", "\"/opt/My Dict/dict\" --word"}, {"ThesPath", "/usr/bin/thes"},
        {"ToolsOnTop", 1},      {"DefsFontName", "Georgia"}, {"DefsFontColor", "clTeal"},
        {"DefsFontSize", 12},   {"DefsFontStyle", 4},    {"AutoFontName", "Courier New"},
        {"AutoFontColor", "clPurple"}, {"AutoFontSize", 13}, {"AutoFontStyle", 8}, {"GridLanguage", 7},
    };
    // `before` holds the exact file bytes, so the final check can prove that Save rewrote nothing.
    WriteSettings(stored);
    const QByteArray before = fileBytes(settingsFilePath());

    PreferencesDialog& f = show();
    // Yes/no values are stored as -1 for yes and 0 for no: PlaySounds 0 unticks MessageChk,
    // EntryCounts -1 ticks CountsChk, and SlideOn 0 unticks SlideWinChk.
    EXPECT_EQ(in<RadioGroup>(f, "NewPuzzleRadio")->itemIndex(), 5);
    EXPECT_EQ(in<QSpinBox>(f, "RadioEd")->value(), 150);
    EXPECT_EQ(in<RadioGroup>(f, "CopyClipRadio")->itemIndex(), 1);
    EXPECT_FALSE(in<QCheckBox>(f, "MessageChk")->isChecked());
    EXPECT_TRUE(in<QCheckBox>(f, "PencilChk")->isChecked());
    EXPECT_TRUE(in<QCheckBox>(f, "CountsChk")->isChecked());
    EXPECT_FALSE(in<QCheckBox>(f, "SlideWinChk")->isChecked());
    // The $00 hex form gives its colour bytes as blue, green, red: $00E0FFFF reads as red FF,
    // green FF, blue E0.
    EXPECT_EQ(f.blankColour(), QColor(0xFF, 0xFF, 0xE0));
    EXPECT_EQ(swatchColour(in<QFrame>(f, "Shape2")), named("clNavy"));
    EXPECT_EQ(f.gridFont().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(styleOf(f.gridFont()), 3);
    // UserDesktop -1 (yes) shows ck1 and hides ck2, the reverse of the nothing-stored case.
    EXPECT_FALSE(in<QLabel>(f, "ck1")->isHidden());
    EXPECT_TRUE(in<QLabel>(f, "ck2")->isHidden());
    EXPECT_EQ(in<QLineEdit>(f, "NameEd")->text(), QStringLiteral("Zo\u00EB \"Z\" Lindqvist"));
    EXPECT_EQ(in<RadioGroup>(f, "PapersRadio")->itemIndex(), 1);
    EXPECT_EQ(in<QLineEdit>(f, "DictPathEd")->text(), QStringLiteral("\"/opt/My Dict/dict\" --word"));
    EXPECT_FALSE(in<QCheckBox>(f, "ToolTopChk")->isChecked()); // never read back
    // DefsFontSize 12 sets the listings font, and the item height becomes the 12-point figure 20
    // plus 2.
    EXPECT_EQ(f.listingsFont().pointSize(), 12);
    EXPECT_EQ(f.listingsItemHeight(), ScaleByPixelsPerInch(20 + 2));
    EXPECT_EQ(in<RadioGroup>(f, "LangGroup")->itemIndex(), 7);

    // ToolsOnTop is stored as 1 but the box opens unticked. It is ticked here so the Save changes
    // nothing, and only then can the file match `before` byte for byte.
    in<QCheckBox>(f, "ToolTopChk")->setChecked(true);
    child<QPushButton>(&f, "SaveBtn")->click();
    EXPECT_EQ(fileBytes(settingsFilePath()), before);
}

TEST_F(PreferencesForm, CancelAndClosingWriteNothing) {
    // Cancel and close() must both reject the dialog and write nothing. There was no settings file
    // before, so the file must still not exist after edits on several pages and a palette click.
    for (const bool byCancel : {true, false}) {
        SCOPED_TRACE(byCancel ? "Cancel" : "closed");
        PreferencesDialog& f = show();
        in<QCheckBox>(f, "MessageChk")->setChecked(false);
        in<QLineEdit>(f, "DictPathEd")->setText("/usr/bin/dict");
        clickPalette(9, Qt::RightButton, Qt::NoModifier);
        if (byCancel)
            child<QPushButton>(&f, "CancelBtn")->click();
        else
            f.close();
        EXPECT_EQ(f.result(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(settingsFilePath()));
    }
}

TEST_F(PreferencesForm, DefaultsActsOnTheVisiblePageOnly) {
    // Non-default values are stored across several pages, so each case can tell Defaults apart
    // from leaving a control as stored.
    WriteSettings({{"Name", "Ann Author"}, {"Add1", "1 Grid Lane"}, {"DictPath", "/usr/bin/dict"},
                   {"PaperSize", 1}, {"GridLanguage", 4}, {"DefNewGridSize", 6}, {"PlaySounds", 1},
                   {"FilledSqColor", "clNavy"}, {"DefsFontSize", 14}});
    // Each case pairs one page with checks of that page's controls after Defaults is pressed
    // there.
    struct Case {
        PreferencesDialog::Page page;
        std::function<void(PreferencesDialog&)> check;
    };
    const Case cases[] = {
        {PreferencesDialog::GeneralPage,
         [](PreferencesDialog& f) {
             EXPECT_EQ(in<RadioGroup>(f, "NewPuzzleRadio")->itemIndex(), 2);
             EXPECT_EQ(in<QSpinBox>(f, "RadioEd")->value(), 20);
             EXPECT_EQ(in<RadioGroup>(f, "CopyClipRadio")->itemIndex(), 3);
             // the sound box is unticked here, unlike at Show
             EXPECT_FALSE(in<QCheckBox>(f, "MessageChk")->isChecked());
             EXPECT_FALSE(in<QCheckBox>(f, "PencilChk")->isChecked());
             EXPECT_TRUE(in<QCheckBox>(f, "SlideWinChk")->isChecked());
         }},
        {PreferencesDialog::ViewPage,
         [](PreferencesDialog& f) {
             EXPECT_EQ(f.filledColour(), named("clBlack"));
             EXPECT_EQ(f.blankColour(), named("clWhite"));
             EXPECT_EQ(f.highlightColour(), named("clYellow"));
             EXPECT_EQ(swatchColour(in<QFrame>(f, "Shape2")), named("clBlack"));
             EXPECT_EQ(f.gridFont().family(), QStringLiteral("Arial"));
             EXPECT_EQ(f.gridFont().pointSize(), 11);
             EXPECT_EQ(styleOf(f.gridFont()), 0);
             EXPECT_FALSE(in<QCheckBox>(f, "DeskChk")->isChecked());
             // Unlike at Show, Defaults ticks DefDeskChk, so ck1 is hidden and ck2 shows.
             EXPECT_TRUE(in<QCheckBox>(f, "DefDeskChk")->isChecked());
             EXPECT_FALSE(in<QLabel>(f, "ck1")->isVisible());
             EXPECT_TRUE(in<QLabel>(f, "ck2")->isVisible());
         }},
        {PreferencesDialog::PrintPage,
         [](PreferencesDialog& f) {
             // The stored lines come back, not placeholders.
             EXPECT_EQ(in<QLineEdit>(f, "NameEd")->text(), QStringLiteral("Ann Author"));
             EXPECT_EQ(in<QLineEdit>(f, "Add1Ed")->text(), QStringLiteral("1 Grid Lane"));
             EXPECT_EQ(in<QLineEdit>(f, "Add2Ed")->text(), QString());
             // PapersRadio returns to 0 although 1 is stored, so the Print page mixes stored text
             // with default choices.
             EXPECT_EQ(in<RadioGroup>(f, "PapersRadio")->itemIndex(), 0);
         }},
        {PreferencesDialog::ToolsPage,
         [](PreferencesDialog& f) {
             // As on the Print page, the dictionary path goes back to the stored one, not to
             // empty, while ToolTopChk is unticked.
             EXPECT_EQ(in<QLineEdit>(f, "DictPathEd")->text(), QStringLiteral("/usr/bin/dict"));
             EXPECT_EQ(in<QLineEdit>(f, "ThesPathEd")->text(), QString());
             EXPECT_FALSE(in<QCheckBox>(f, "ToolTopChk")->isChecked());
         }},
        {PreferencesDialog::FontsPage,
         [](PreferencesDialog& f) {
             EXPECT_EQ(f.listingsFont().family(), QStringLiteral("Times New Roman"));
             EXPECT_EQ(f.listingsFont().pointSize(), 10);
             EXPECT_EQ(f.editorFont().family(), QStringLiteral("Times New Roman"));
             EXPECT_EQ(f.editorFont().pointSize(), 11);
             EXPECT_EQ(f.listingsItemHeight(), ScaleByPixelsPerInch(17 + 2));
         }},
        {PreferencesDialog::LanguagePage,
         [](PreferencesDialog& f) { EXPECT_EQ(in<RadioGroup>(f, "LangGroup")->itemIndex(), 0); }},
    };
    // The stored bytes are taken once; each case must leave the file exactly as this.
    const QByteArray stored = fileBytes(settingsFilePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.page));
        PreferencesDialog& f = show();
        // Unsaved edits on every page.
        in<QCheckBox>(f, "MessageChk")->setChecked(true);
        in<QSpinBox>(f, "RadioEd")->setValue(100);
        in<QLineEdit>(f, "NameEd")->setText("Someone Else");
        in<RadioGroup>(f, "PapersRadio")->setItemIndex(1);
        in<QLineEdit>(f, "DictPathEd")->setText("/tmp/other");
        in<QCheckBox>(f, "ToolTopChk")->setChecked(true);
        in<RadioGroup>(f, "LangGroup")->setItemIndex(8);
        // Defaults acts on whichever page is showing, so the page is chosen first.
        f.showPage(c.page);
        f.restoreDefaultsOfPage();
        c.check(f);
        // The other pages keep their edits.
        if (c.page != PreferencesDialog::GeneralPage) {
            EXPECT_EQ(in<QSpinBox>(f, "RadioEd")->value(), 100);
        }
        if (c.page != PreferencesDialog::PrintPage) {
            EXPECT_EQ(in<QLineEdit>(f, "NameEd")->text(), QStringLiteral("Someone Else"));
        }
        if (c.page != PreferencesDialog::ToolsPage) {
            EXPECT_TRUE(in<QCheckBox>(f, "ToolTopChk")->isChecked());
        }
        if (c.page != PreferencesDialog::LanguagePage) {
            EXPECT_EQ(in<RadioGroup>(f, "LangGroup")->itemIndex(), 8);
        }
        if (c.page != PreferencesDialog::ViewPage) {
            EXPECT_EQ(f.filledColour(), named("clNavy"));
        }
        if (c.page != PreferencesDialog::FontsPage) {
            EXPECT_EQ(f.listingsFont().pointSize(), 14);
        }
        EXPECT_EQ(fileBytes(settingsFilePath()), stored); // nothing written until Save
    }
}

TEST_F(PreferencesForm, TheDesktopPairTicksOneBoxAndSaveStoresOnlyAChoice) {
    // `storedBefore` empty means no UserDesktop key exists. `storedAfter` empty means Save must
    // still leave the key missing, and -1 or 0 are the stored yes and no.
    struct Case {
        const char* what;
        std::optional<bool> storedBefore;
        std::function<void(PreferencesDialog&)> clicks;
        bool keep, useDefault;
        std::optional<qint32> storedAfter;
    };
    const Case cases[] = {
        {"neither ticked, nothing stored", std::nullopt, [](PreferencesDialog&) {}, false, false,
         std::nullopt},
        {"neither ticked keeps true", true, [](PreferencesDialog&) {}, false, false, -1},
        {"neither ticked keeps false", false, [](PreferencesDialog&) {}, false, false, 0},
        {"Keep Desktop", false, [](PreferencesDialog& f) { in<QCheckBox>(f, "DeskChk")->click(); }, true,
         false, -1},
        {"Default Desktop", true, [](PreferencesDialog& f) { in<QCheckBox>(f, "DefDeskChk")->click(); }, false,
         true, 0},
        {"Keep Desktop ticked then unticked", std::nullopt,
         [](PreferencesDialog& f) {
             // Unticking Keep Desktop ticks Default Desktop, so after any click one of the pair is
             // always ticked; only the untouched dialog can have neither.
             in<QCheckBox>(f, "DeskChk")->click();
             in<QCheckBox>(f, "DeskChk")->click();
         },
         false, true, 0},
        {"Default Desktop unticked", true,
         [](PreferencesDialog& f) {
             in<QCheckBox>(f, "DefDeskChk")->click();
             in<QCheckBox>(f, "DefDeskChk")->click();
         },
         true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no settings file, plus UserDesktop alone when `storedBefore` is
        // set.
        QFile::remove(settingsFilePath());
        if (c.storedBefore)
            WriteSetting("UserDesktop", *c.storedBefore);
        PreferencesDialog& f = show();
        f.showPage(PreferencesDialog::ViewPage);
        c.clicks(f);
        EXPECT_EQ(in<QCheckBox>(f, "DeskChk")->isChecked(), c.keep);
        EXPECT_EQ(in<QCheckBox>(f, "DefDeskChk")->isChecked(), c.useDefault);
        // The marks are checked only when a box is ticked, because with neither ticked ck2 can
        // still show.
        if (c.keep || c.useDefault) {
            EXPECT_EQ(in<QLabel>(f, "ck1")->isVisible(), c.keep);
            EXPECT_EQ(in<QLabel>(f, "ck2")->isVisible(), c.useDefault);
        }
        child<QPushButton>(&f, "SaveBtn")->click();
        // keepDesktop() reports the Keep box as it stood at Save.
        EXPECT_EQ(f.keepDesktop(), c.keep);
        const std::optional<RegistryValue> after = settingsStore().value(kMainSettingsKey, "UserDesktop");
        if (c.storedAfter)
            EXPECT_EQ(after, RegistryValue(*c.storedAfter));
        else
            EXPECT_FALSE(after.has_value());
    }
}

TEST_F(PreferencesForm, ThePaletteSetsTheColourOfTheButtonAndModifiers) {
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        const char* sets; // "blank", "filled" or "highlight"
    };
    // A left click sets the blank colour whatever the modifiers. Right or middle set the filled
    // colour, except that Control alone sets the highlight; Control together with Shift or Alt
    // still sets the filled colour.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, "blank"},
        {Qt::LeftButton, Qt::ControlModifier, "blank"},
        {Qt::LeftButton, Qt::ShiftModifier, "blank"},
        {Qt::RightButton, Qt::NoModifier, "filled"},
        {Qt::RightButton, Qt::ControlModifier, "highlight"},
        {Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier, "filled"},
        {Qt::RightButton, Qt::AltModifier | Qt::ControlModifier, "filled"},
        {Qt::RightButton, Qt::ShiftModifier, "filled"},
        {Qt::MiddleButton, Qt::NoModifier, "filled"},
        {Qt::MiddleButton, Qt::ControlModifier, "highlight"},
    };
    PreferencesDialog& f = show();
    f.showPage(PreferencesDialog::ViewPage);
    // With show() fixing the size at 30, c is 30, so sample square [4, 1] is read at (3 * 30 + 2,
    // 2) = (92, 2).
    const int c = f.sampleCellSize();
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.button << " " << k.modifiers << " " << k.sets);
        f.restoreDefaultsOfPage(); // the View page: black, white, yellow
        clickPalette(9, k.button, k.modifiers); // red
        const QString sets = QString::fromLatin1(k.sets);
        const QColor red = named("clRed");
        EXPECT_EQ(f.blankColour(), sets == "blank" ? red : named("clWhite"));
        EXPECT_EQ(f.filledColour(), sets == "filled" ? red : named("clBlack"));
        EXPECT_EQ(f.highlightColour(), sets == "highlight" ? red : named("clYellow"));
        EXPECT_EQ(swatchColour(in<QFrame>(f, "Shape1")), f.blankColour());
        EXPECT_EQ(swatchColour(in<QFrame>(f, "Shape2")), f.filledColour());
        EXPECT_EQ(swatchColour(in<QFrame>(f, "Shape3")), f.highlightColour());
        // The sample shows it: [4, 1] filled, [1, 3] highlighted, [2, 5] blank (near a corner, off the letter).
        EXPECT_EQ(samplePixel(3 * c + 2, 2), f.filledColour().rgb() & 0xFFFFFF);
        EXPECT_EQ(samplePixel(2, 2 * c + 2), f.highlightColour().rgb() & 0xFFFFFF);
        EXPECT_EQ(samplePixel(c + 2, 4 * c + 2), f.blankColour().rgb() & 0xFFFFFF);
    }
    // Every cell gives its colour of the sixteen, in palette order.
    for (int cell = 0; cell < 16; ++cell) {
        clickPalette(cell, Qt::LeftButton, Qt::NoModifier);
        // Left clicks on cells 0 to 15 give the colours of standardColourNames() in the same
        // order.
        EXPECT_EQ(f.blankColour(), colourFromName(standardColourNames()[cell])) << cell;
    }
    // After the loop, the blank colour is that of the last cell, stored as clWhite. The highlight
    // still holds red from the last Middle+Control case.
    child<QPushButton>(&f, "SaveBtn")->click();
    EXPECT_EQ(ReadSetting("BlankSqColor", ""), QStringLiteral("clWhite"));
    EXPECT_EQ(ReadSetting("HiliteSqColor", ""), QStringLiteral("clRed"));
}

TEST_F(PreferencesForm, TheGridSampleDrawsItsPatternWithLettersInTheGridFont) {
    PreferencesDialog& f = show();
    f.showPage(PreferencesDialog::ViewPage);
    const int c = f.sampleCellSize();
    const QImage image = in<QWidget>(f, "PrefGrid")->grab().toImage();
    const QRgb black = 0x000000, white = 0xFFFFFF, yellow = 0xFFFF00;
    // Reads a pixel 2 pixels into square [k, r], clear of its border.
    const auto inside = [&](int k, int r) { return image.pixel((k - 1) * c + 2, (r - 1) * c + 2) & 0xFFFFFF; };
    for (int r = 1; r <= 8; ++r) {
        for (int k = 1; k <= 6; ++k) {
            const SampleSquare kind = sampleSquare(k, r);
            SCOPED_TRACE(testing::Message() << "[" << k << "," << r << "]");
            // Every square of the 6 by 8 sample is checked against the kind sampleSquare() gives
            // it, in the default black, yellow and white.
            EXPECT_EQ(inside(k, r), kind == SampleSquare::Filled ? black : kind == SampleSquare::Highlight ? yellow : white);
            // Borders are drawn in the filled colour.
            EXPECT_EQ(image.pixel((k - 1) * c, (r - 1) * c + c / 3) & 0xFFFFFF, black);
        }
    }
    // These pin a few squares of the pattern itself, so changing sampleSquare() without also
    // meaning to change the drawing fails here.
    EXPECT_EQ(sampleSquare(4, 2), SampleSquare::Filled);
    EXPECT_EQ(sampleSquare(3, 3), SampleSquare::Highlight);
    EXPECT_EQ(sampleSquare(4, 3), SampleSquare::Filled);
    // A letter in the font colour in the middle of [1, 1] ("A"), none in a filled square.
    const auto inkIn = [&](int k, int r) {
        int ink = 0;
        for (int y = (r - 1) * c + 3; y < r * c - 2; ++y)
            for (int x = (k - 1) * c + 3; x < k * c - 2; ++x)
                ink += (image.pixel(x, y) & 0xFFFFFF) != white && (image.pixel(x, y) & 0xFFFFFF) != yellow;
        return ink;
    };
    EXPECT_GT(inkIn(1, 1), 10);
    EXPECT_GT(inkIn(2, 3), 10); // on the highlight
    // A larger font leaves more ink in the same square.
    const int small = inkIn(1, 1);
    // The queued choice is Arial 20 with style 1 (bold) in clRed, and it answers FontBtn's
    // request.
    dialogs.fonts.append(FontSelection{"Arial", 20, 1, "clRed"});
    in<QPushButton>(f, "FontBtn")->click();
    const QImage bigger = in<QWidget>(f, "PrefGrid")->grab().toImage();
    int ink = 0, red = 0;
    // Square [1, 1] is counted again for all non-white ink and for strongly red pixels (red above
    // 200, green below 80), which shows the letter now uses the red font colour.
    for (int y = 3; y < c - 2; ++y)
        for (int x = 3; x < c - 2; ++x) {
            ink += (bigger.pixel(x, y) & 0xFFFFFF) != white;
            red += qRed(bigger.pixel(x, y)) > 200 && qGreen(bigger.pixel(x, y)) < 80;
        }
    EXPECT_GT(ink, small);
    EXPECT_GT(red, 10);
}

TEST_F(PreferencesForm, FontButtonsCarryNameSizeStyleAndColour) {
    PreferencesDialog& f = show();
    // Grid font: the request carries the sample's font, OK copies all four back.
    dialogs.fonts.append(FontSelection{"Verdana", 13, 2 | 8, "clGreen"});
    in<QPushButton>(f, "FontBtn")->click();
    // The fake records each font request, so the test can check which font the dialog offered as
    // current.
    ASSERT_EQ(dialogs.fontRequests.size(), 1);
    // The request carries the default grid font: Arial 11, no style, black.
    EXPECT_EQ(dialogs.fontRequests[0].current, (FontSelection{"Arial", 11, 0, "clBlack"}));
    EXPECT_EQ(f.gridFont().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(f.gridFont().pointSize(), 13);
    EXPECT_EQ(styleOf(f.gridFont()), 10);
    EXPECT_EQ(f.gridFontColour(), named("clGreen"));
    // Cancelled: nothing changes.
    in<QPushButton>(f, "FontBtn")->click();
    EXPECT_EQ(f.gridFont().family(), QStringLiteral("Verdana"));
    // Clue listings: the item height follows the size.
    dialogs.fonts.append(FontSelection{"Georgia", 16, 1, "clNavy"});
    in<QPushButton>(f, "DefsFontBtn")->click();
    // The listings request carries its own default, Times New Roman 10, not the grid font chosen
    // above.
    EXPECT_EQ(dialogs.fontRequests.last().current, (FontSelection{"Times New Roman", 10, 0, "clBlack"}));
    // Size 16 raises the item height to 27 plus 2; the sample list takes the family and its text
    // takes the colour.
    EXPECT_EQ(f.listingsItemHeight(), ScaleByPixelsPerInch(27 + 2));
    EXPECT_EQ(in<QListWidget>(f, "PrefDefsEd")->font().family(), QStringLiteral("Georgia"));
    EXPECT_EQ(in<QListWidget>(f, "PrefDefsEd")->palette().color(QPalette::Text), named("clNavy"));
    // A colour given in $00 hex form is shown as red 99, green 66, blue 33, and Save stores it as
    // the same text.
    dialogs.fonts.append(FontSelection{"Courier New", 12, 4, "$00336699"});
    in<QPushButton>(f, "AutoFontBtn")->click();
    EXPECT_EQ(in<QLineEdit>(f, "PrefAutoEd")->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(in<QLineEdit>(f, "PrefAutoEd")->palette().color(QPalette::Text), QColor(0x99, 0x66, 0x33));

    child<QPushButton>(&f, "SaveBtn")->click();
    // Save stores what the buttons set: grid style 10, listings size 16 with style 1, and the auto
    // colour as its hex string.
    EXPECT_EQ(ReadSetting("FontName", ""), QStringLiteral("Verdana"));
    EXPECT_EQ(ReadSetting("FontStyle", 0), 10);
    EXPECT_EQ(ReadSetting("FontColor", ""), QStringLiteral("clGreen"));
    EXPECT_EQ(ReadSetting("DefsFontSize", 0), 16);
    EXPECT_EQ(ReadSetting("DefsFontStyle", 0), 1);
    EXPECT_EQ(ReadSetting("AutoFontColor", ""), QStringLiteral("$00336699"));
}

TEST_F(PreferencesForm, BrowseTakesOnlyPrograms) {
    QTemporaryDir dir;
    // Blanks in both the folder and the file name test how a chosen path is quoted.
    const QString program = dir.filePath("My Tools/look up");
    const QString text = dir.filePath("notes.txt");
    writeFileBytes(program, "#!/bin/sh\n");
    writeFileBytes(text, "words\n");
    // Only `program` gets owner execute permission, so `notes.txt` is not a program to the dialog.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    PreferencesDialog& f = show();
    struct Case {
        QPushButton* button;
        QLineEdit* edit;
        const char* title;
    };
    const Case cases[] = {
        {in<QPushButton>(f, "DictPathBtn"), in<QLineEdit>(f, "DictPathEd"), "Link Dictionary"},
        {in<QPushButton>(f, "ThesPathBtn"), in<QLineEdit>(f, "ThesPathEd"), "Link Thesaurus"},
        {in<QPushButton>(f, "CluePathBtn"), in<QLineEdit>(f, "CluePathEd"), "Link Veverivo"},
        {in<QPushButton>(f, "ScraPathBtn"), in<QLineEdit>(f, "ScraPathEd"), "Link Scratchpad"},
        {in<QPushButton>(f, "MailPathBtn"), in<QLineEdit>(f, "MailPathEd"), "Link Postrider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Requests and messages are cleared for each button, so the counts below belong to that
        // button alone.
        dialogs.fileRequests.clear();
        dialogs.messages.clear();
        // The box holds a quoted path with an argument. The file dialog starts in that path's
        // folder with its name preselected, and the argument is dropped.
        c.edit->setText(QStringLiteral("\"/usr/local/bin/old tool\" --flag"));
        // The text file is offered first: it is refused with one message and the box keeps its old
        // text.
        dialogs.files.append(text);
        c.button->click();
        ASSERT_EQ(dialogs.fileRequests.size(), 1);
        EXPECT_EQ(dialogs.fileRequests[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(dialogs.fileRequests[0].directory, QStringLiteral("/usr/local/bin"));
        EXPECT_EQ(dialogs.fileRequests[0].fileName, QStringLiteral("old tool"));
        EXPECT_EQ(dialogs.fileRequests[0].filter, QStringLiteral("All Files (*)"));
        EXPECT_EQ(dialogs.fileRequests[0].defaultSuffix, QString());
        ASSERT_EQ(dialogs.messages.size(), 1); // not a program
        EXPECT_TRUE(dialogs.messages[0].text.contains("is not a program Quadrel can start"));
        EXPECT_EQ(c.edit->text(), QStringLiteral("\"/usr/local/bin/old tool\" --flag"));

        // The executable is then accepted and written back quoted, with no further message.
        dialogs.files.append(program);
        c.button->click();
        EXPECT_EQ(c.edit->text(), u'"' + program + u'"'); // blanks: in quotes, as a command line wants
        EXPECT_EQ(dialogs.messages.size(), 1);
        dialogs.files.append(QString()); // cancelled
        c.button->click();
        EXPECT_EQ(c.edit->text(), u'"' + program + u'"');
    }
    // A program named without a folder starts the dialog where it is found.
    in<QLineEdit>(f, "DictPathEd")->setText("sh -c true");
    in<QPushButton>(f, "DictPathBtn")->click();
    // An unquoted first word with no folder is taken as the program and looked up, so the dialog
    // starts in some non-empty folder with `sh` preselected.
    EXPECT_EQ(dialogs.fileRequests.last().fileName, QStringLiteral("sh"));
    EXPECT_FALSE(dialogs.fileRequests.last().directory.isEmpty());

    // Only the dictionary and thesaurus paths are stored; the check below looks for the program's
    // name in every stored string except ThesPath.
    child<QPushButton>(&f, "SaveBtn")->click();
    EXPECT_EQ(ReadSetting("DictPath", ""), QStringLiteral("sh -c true"));
    EXPECT_EQ(ReadSetting("ThesPath", ""), u'"' + program + u'"');
    // The other three boxes are stored nowhere.
    for (const RegistryEntry& e : storedEntries())
        EXPECT_FALSE(std::holds_alternative<QString>(e.value) && std::get<QString>(e.value).contains("look up") &&
                     e.name != "ThesPath")
            << e.name.toStdString();
}

TEST_F(PreferencesForm, BackupWritesTheStoredSettingsNotTheEditedOnes) {
    QTemporaryDir dir;
    // Only the stored values count: the 99 typed into RadioEd is never saved, so the backup still
    // shows HistoryMaximum as 30.
    WriteSettings({{"FontName", "Verdana"}, {"HistoryMaximum", 30}});
    PreferencesDialog& f = show();
    in<QSpinBox>(f, "RadioEd")->setValue(99); // not saved
    const QString target = dir.filePath("QuadrelPreferences.reg");
    dialogs.files.append(target);
    child<QPushButton>(&f, "BackupBtn")->click();
    ASSERT_EQ(dialogs.fileRequests.size(), 1);
    const FileRequest& r = dialogs.fileRequests[0];
    EXPECT_EQ(r.title, QStringLiteral("Backup Preferences"));
    EXPECT_EQ(r.fileName, QStringLiteral("QuadrelPreferences.reg"));
    EXPECT_EQ(r.defaultSuffix, QStringLiteral("reg"));
    EXPECT_EQ(r.filter, QStringLiteral("Registration Entry Files (*.reg)"));
    // The backup has a header line, a blank line and the section line, then one line per value.
    // Integers are written as 8-digit hex dwords, so 30 becomes dword:0000001e; lines end in CRLF
    // and the file ends with a blank line.
    EXPECT_EQ(fileBytes(target), QByteArray("Windows Registry Editor Version 5.00\r\n\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n"
                                            "\"FontName\"=\"Verdana\"\r\n"
                                            "\"HistoryMaximum\"=dword:0000001e\r\n\r\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // A place that cannot be written: said so, and no file is left there.
    const QString nowhere = dir.filePath("gone/QuadrelPreferences.reg");
    dialogs.files.append(nowhere);
    child<QPushButton>(&f, "BackupBtn")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    // The error names the target path in quotes and is shown as an error.
    EXPECT_TRUE(dialogs.messages[0].text.startsWith(QStringLiteral("The preferences could not be written to \"%1\"").arg(nowhere)));
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_TRUE(f.isVisible()); // the window stays open
}

TEST_F(PreferencesForm, RestoreShowsTheChangesAndWritesOnlyWhenConfirmed) {
    QTemporaryDir dir;
    const QString backup = dir.filePath("QuadrelPreferences.reg");
    // The backup is taken from these values, and the settings are then changed in FontName and
    // DictPath only.
    WriteSettings({{"FontName", "Verdana"}, {"HistoryMaximum", 30}, {"DictPath", "/usr/bin/dict"}});
    // writeSettingsBackup returns an empty string when the write succeeds.
    ASSERT_EQ(writeSettingsBackup(backup), QString());
    WriteSettings({{"FontName", "Arial"}, {"HistoryMaximum", 30}, {"DictPath", ""}});
    const QByteArray changed = fileBytes(settingsFilePath());

    PreferencesDialog& f = show();
    // The Tools page is made current so the test can later check that a restore keeps it current.
    f.showPage(PreferencesDialog::ToolsPage);
    // Declined: nothing is written.
    dialogs.files.append(backup);
    // The confirmation lists each change as name, old value, arrow, new value, and defaults to No.
    // Answering No leaves the file as it was.
    dialogs.answers.append(MessageButton::No);
    child<QPushButton>(&f, "RestoreBtn")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].defaultButton, MessageButton::No);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("FontName: \"Arial\" \u2192 \"Verdana\"")));
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("DictPath: \"\" \u2192 \"/usr/bin/dict\"")));
    // HistoryMaximum is 30 both stored and in the backup, so it is left out of the list of
    // changes.
    EXPECT_FALSE(dialogs.messages[0].text.contains(QStringLiteral("HistoryMaximum")));
    EXPECT_EQ(fileBytes(settingsFilePath()), changed);
    EXPECT_FALSE(f.restored());

    // Confirmed: written, and the window shows the restored values on the same page.
    dialogs.files.append(backup);
    dialogs.answers.append(MessageButton::Yes);
    child<QPushButton>(&f, "RestoreBtn")->click();
    // Yes writes the backup into the settings and reloads the dialog's controls from them without
    // changing page; restored() then turns true.
    EXPECT_EQ(ReadSetting("FontName", ""), QStringLiteral("Verdana"));
    EXPECT_EQ(in<QLineEdit>(f, "DictPathEd")->text(), QStringLiteral("/usr/bin/dict"));
    EXPECT_EQ(f.gridFont().family(), QStringLiteral("Verdana"));
    EXPECT_EQ(f.currentPage(), PreferencesDialog::ToolsPage);
    EXPECT_TRUE(f.restored());

    // A file with a wrong value: the refusals are listed and nothing changes.
    const QString bad = dir.filePath("bad.reg");
    writeFileBytes(bad, "Windows Registry Editor Version 5.00\r\n\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n"
                        "\"FontName\"=\"Georgia\"\r\n\"FontSize\"=\"big\"\r\n");
    const QByteArray before = fileBytes(settingsFilePath());
    dialogs.messages.clear();
    dialogs.files.append(bad);
    child<QPushButton>(&f, "RestoreBtn")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Error);
    EXPECT_TRUE(dialogs.messages[0].text.contains(QStringLiteral("line 5: \"FontSize\" must be a number, not text")));
    EXPECT_EQ(fileBytes(settingsFilePath()), before);
}

TEST_F(PreferencesForm, AValueThatCannotBeReadShowsItsDefaultAndIsNamed) {
    // A text FontSize and an unknown colour name fall back to their defaults, while the valid
    // HistoryMaximum of 50 is shown as stored.
    WriteSettings({{"FontSize", "large"}, {"FilledSqColor", "clMauve"}, {"HistoryMaximum", 50}});
    PreferencesDialog& f = show();
    EXPECT_EQ(f.gridFont().pointSize(), 11);
    EXPECT_EQ(f.filledColour(), named("clBlack"));
    EXPECT_EQ(in<QSpinBox>(f, "RadioEd")->value(), 50);
    // The wrong type is named by the settings themselves (once a run), the
    // colour by the window.
    QString told;
    for (const MessageRequest& m : dialogs.messages)
        told += m.text;
    EXPECT_TRUE(told.contains(QStringLiteral("\"FilledSqColor\" holds \"clMauve\", which is not a colour")));
    // Save stores what is shown, with the right types.
    child<QPushButton>(&f, "SaveBtn")->click();
    // Save replaces the unreadable values with what is shown, FontSize now as the number 11.
    EXPECT_EQ(ReadSetting("FontSize", 0), 11);
    EXPECT_EQ(ReadSetting("FilledSqColor", ""), QStringLiteral("clBlack"));
}

// Values of the right type that no control can show (a hand edit, an old
// backup): each shows its default and is named, and Save stores only values
// the settings take, a font size typed too large included.
TEST_F(PreferencesForm, ValuesTheSettingsCannotTakeShowTheirDefaultsAndAreNamed) {
    // Each value has the right type but is out of range for its control: SlideOn 5 is neither -1
    // nor 0, and AutoFontName is empty.
    WriteSettings({{"HistoryMaximum", 4096}, {"GridLanguage", 42}, {"FontSize", 0}, {"SlideOn", 5},
                   {"AutoFontName", ""}});
    PreferencesDialog& f = show();
    EXPECT_EQ(in<QSpinBox>(f, "RadioEd")->value(), 20);
    EXPECT_EQ(in<RadioGroup>(f, "LangGroup")->itemIndex(), 0);
    EXPECT_EQ(f.gridFont().pointSize(), 11);
    EXPECT_TRUE(in<QCheckBox>(f, "SlideWinChk")->isChecked());
    EXPECT_EQ(f.editorFont().family(), QStringLiteral("Times New Roman"));
    // All five problems are named together in a single message.
    ASSERT_EQ(dialogs.messages.size(), 1);
    for (const char* named : {"\"HistoryMaximum\" holds 4096", "\"GridLanguage\" holds 42", "\"FontSize\" holds 0",
                              "\"SlideOn\" holds 5", "\"AutoFontName\" must name a font"})
        EXPECT_TRUE(dialogs.messages[0].text.contains(QString::fromLatin1(named))) << named;

    // A 400-point font is far above the DefsFontSize maximum, so Save stores that maximum instead.
    dialogs.fonts.append(FontSelection{"Verdana", 400, 0, "clBlack"});
    in<QPushButton>(f, "DefsFontBtn")->click();
    child<QPushButton>(&f, "SaveBtn")->click();
    // Every stored entry must pass settingValueProblem(); an empty string means the value is
    // acceptable.
    for (const RegistryEntry& e : storedEntries()) {
        EXPECT_EQ(settingValueProblem(settingInfo(e.name), e.value), QString()) << e.name.toStdString();
    }
    EXPECT_EQ(ReadSetting("DefsFontSize", 0), settingInfo("DefsFontSize").maximum);
    EXPECT_EQ(ReadSetting("HistoryMaximum", 0), 20);
}

TEST_F(PreferencesForm, ASaveThatFailsSaysSoKeepsTheWindowAndWritesNothing) {
    PreferencesDialog& f = show();
    // The settings folder cannot be made: a file stands in its place.
    const QString folder = QFileInfo(settingsFilePath()).absolutePath();
    QDir(folder).removeRecursively();
    writeFileBytes(folder, "in the way");
    child<QPushButton>(&f, "SaveBtn")->click();
    // A failed Save neither accepts nor closes the dialog, and it shows exactly one message.
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.isVisible());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].instruction, QStringLiteral("The preferences were not saved"));
    // The file standing in the way is not overwritten, and it is removed at the end of the test.
    EXPECT_EQ(fileBytes(folder), QByteArray("in the way"));
    QFile::remove(folder);
}
