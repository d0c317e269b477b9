// The Preferences command: what the Preferences window saved (or a backup
// it restored) shows in the open windows at once.
#include "child_windows.h"
#include "clue_editor.h"
#include "clue_lists.h"
#include "fake_dialogs.h"
#include "grid_view.h"
#include "grid_state.h"
#include "main_window.h"
#include "preferences_dialog.h"
#include "preferences_test_support.h"
#include "puzzle_document.h"
#include "puzzle_state.h"
#include "settings.h"
#include "settings_commands.h"
#include "sound_seam.h"
#include "test_support.h"
#include "wait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace quadrel;
using namespace quadrel::test;

namespace {

class PreferencesCommand : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        // The fake dialogs go in before the window starts, because opening the puzzle below takes
        // its file name from dialogs.files rather than from a real file dialog.
        installDialogs(&dialogs);
        // The wait function is made to return at once, so nothing in these tests sleeps.
        setWaitFunction([](int) {});
        window = std::make_unique<MainWindow>();
        window->startUp({});
        // The fixture is copied into the temporary folder and made readable and writable by its
        // owner, so the window opens and may change the copy while the shared fixture file stays
        // untouched.
        QFile::copy(fixturePath("sample15.xwd"), dir.filePath("p.xwd"));
        QFile::setPermissions(dir.filePath("p.xwd"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        dialogs.files.append(dir.filePath("p.xwd"));
        // Triggering Open takes the queued file name; the assertion ends the test here if no
        // puzzle opened, since every check below reads the open document.
        window->action("OpenPuzzleBtn")->trigger();
        ASSERT_TRUE(Document().isOpen());
    }
    void TearDown() override {
        // The window is destroyed before the base teardown runs, so it goes while the test
        // environment it was built in still stands.
        window.reset();
        QuadrelTest::TearDown();
    }
    // Presses Preferences... and, in the window it shows, does `work`.
    void inPreferences(const std::function<void(PreferencesDialog&)>& work) {
        // The zero-delay timer fires inside the dialog's own event loop, where the dialog is the
        // active modal widget. If `work` leaves it open, reject() ends that loop so trigger() can
        // return. `ran` shows the callback got that far, since a failed ASSERT inside the lambda
        // only returns from the lambda.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<PreferencesDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(shown, nullptr);
            ran = true;
            work(*shown);
            if (shown->isVisible())
                shown->reject();
        });
        window->action("PrefsBtn")->trigger();
        EXPECT_TRUE(ran);
    }
    // A pixel near the top-left corner of a square of the grid window.
    QRgb gridPixel(int column, int row) {
        // Reads a pixel 3 pixels in from the square's top-left corner, clear of the grid lines;
        // with CellSize 30, column 2 and row 1 read pixel (33, 3). The alpha byte is masked off so
        // results compare as 0xRRGGBB.
        GridView* grid = window->gridForm();
        return grid->grab().toImage().pixel((column - 1) * grid->CellSize + 3, (row - 1) * grid->CellSize + 3) &
               0xFFFFFF;
    }
    Square find(std::uint8_t code) const {
        // Scans row by row and returns the first square holding `code`, or {0, 0} when none does;
        // callers assert column > 0 before relying on it.
        const PuzzleRecord& r = Document().record();
        for (int row = 1; row <= r.side(); ++row)
            for (int column = 1; column <= r.side(); ++column)
                if (r.square(column, row) == code)
                    return {column, row};
        return {0, 0};
    }
    void clickPaletteOf(PreferencesDialog& f, int cell, Qt::MouseButton button) {
        f.showPage(PreferencesDialog::ViewPage);
        // The palette is an 8 by 2 grid: width minus one is split into eight columns and height
        // minus one into two rows. With a width of 161, w is 20, so cell 14 (column 6 of row 1) is
        // clicked at x = 6 * 20 + 10 = 130.
        const int w = (in<QWidget>(f, "ColorGrid1")->width() - 1) / 8;
        const int h = (in<QWidget>(f, "ColorGrid1")->height() - 1) / 2;
        QTest::mouseClick(in<QWidget>(f, "ColorGrid1"), button, Qt::NoModifier,
                          QPoint((cell % 8) * w + w / 2, (cell / 8) * h + h / 2));
    }

    FakeDialogs dialogs;
    // The temporary folder holds the copied puzzle and is removed when the fixture is destroyed.
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(PreferencesCommand, SaveShowsTheNewSettingsInTheOpenWindowsAtOnce) {
    const Square black = find(BlackSquare);
    const Square empty = find(EmptySquare);
    ASSERT_GT(black.column, 0);
    ASSERT_GT(empty.column, 0);
    // Before any change the filled square draws black, the empty one white, and the dictionary
    // action is disabled with no dictionary path stored.
    EXPECT_EQ(gridPixel(black.column, black.row), 0x000000u);
    EXPECT_EQ(gridPixel(empty.column, empty.row), 0xFFFFFFu);
    EXPECT_FALSE(window->action("DictBtn")->isEnabled());
    // A non-zero sound level gives the unticked MessageChk something to turn off; the check
    // further down expects 0.
    setSoundLevel(1);

    inPreferences([&](PreferencesDialog& f) {
        // A right click sets the filled colour and a left click the blank colour.
        clickPaletteOf(f, 4, Qt::RightButton); // navy squares
        clickPaletteOf(f, 14, Qt::LeftButton); // on aqua
        in<QCheckBox>(f, "DeskChk")->click();
        in<QCheckBox>(f, "SlideWinChk")->setChecked(false);
        in<QCheckBox>(f, "MessageChk")->setChecked(false);
        // Any path is enough to enable the dictionary action after Save; no thesaurus path is set,
        // so ThesBtn stays disabled.
        in<QLineEdit>(f, "DictPathEd")->setText("/usr/bin/true");
        child<QPushButton>(&f, "SaveBtn")->click();
    });
    // The grid shows the new colours as soon as the modal dialog returns, with no reopening of the
    // puzzle.
    EXPECT_EQ(gridPixel(black.column, black.row), 0x000080u);
    EXPECT_EQ(gridPixel(empty.column, empty.row), 0x00FFFFu);
    EXPECT_TRUE(window->action("DictBtn")->isEnabled());
    EXPECT_FALSE(window->action("ThesBtn")->isEnabled());
    EXPECT_FALSE(window->editState().sliding());
    EXPECT_EQ(soundLevel(), 0);
    // Ticking DeskChk makes Save store the main window's current geometry alongside UserDesktop
    // true.
    const QRect bounds = window->geometry();
    EXPECT_EQ(ReadSetting("UserDesktop", false), true);
    EXPECT_EQ(ReadSetting("UserLeft", -1), bounds.left());
    EXPECT_EQ(ReadSetting("UserTop", -1), bounds.top());
    EXPECT_EQ(ReadSetting("UserWidth", -1), bounds.width());
    EXPECT_EQ(ReadSetting("UserHeight", -1), bounds.height());
}

TEST_F(PreferencesCommand, CancelLeavesTheWindowsAndTheSettingsAlone) {
    const Square black = find(BlackSquare);
    inPreferences([&](PreferencesDialog& f) {
        clickPaletteOf(f, 9, Qt::RightButton);
        in<QCheckBox>(f, "DeskChk")->click();
        child<QPushButton>(&f, "CancelBtn")->click();
    });
    EXPECT_EQ(gridPixel(black.column, black.row), 0x000000u);
    // Cancel writes no key at all, so both keys are absent, not merely holding defaults.
    EXPECT_FALSE(settingsStore().value(kMainSettingsKey, "FilledSqColor").has_value());
    EXPECT_FALSE(settingsStore().value(kMainSettingsKey, "UserLeft").has_value());
}

TEST_F(PreferencesCommand, TheClueWindowsTakeTheirNewFontsAndARestoreAppliesEvenWhenCancelled) {
    // The AutoclueBtn action brings up the clue editor; the assertion makes sure it is not
    // minimised before its fonts are checked.
    window->action("AutoclueBtn")->trigger();
    ASSERT_FALSE(window->clueEditor()->isMinimised());
    inPreferences([&](PreferencesDialog& f) {
        // Each queued FontSelection answers the next font request in order, so the first goes to
        // AutoFontBtn and the second to DefsFontBtn.
        dialogs.fonts.append(FontSelection{"Georgia", 15, 0, "clMaroon"});
        in<QPushButton>(f, "AutoFontBtn")->click();
        dialogs.fonts.append(FontSelection{"Verdana", 9, 1, "clGreen"});
        in<QPushButton>(f, "DefsFontBtn")->click();
        child<QPushButton>(&f, "SaveBtn")->click();
    });
    // The AutoFontBtn font reaches the editor's DefEdit box. The DefsFontBtn font reaches both
    // clue lists: style 1 shows as bold on DwnList, and clGreen becomes AcrList's text colour.
    EXPECT_EQ(child<QLineEdit>(window->clueEditor(), "DefEdit")->font().family(), QStringLiteral("Georgia"));
    EXPECT_EQ(child<QLineEdit>(window->clueEditor(), "DefEdit")->font().pointSize(), 15);
    EXPECT_EQ(child<QListWidget>(window->clueLists(), "AcrList")->font().family(), QStringLiteral("Verdana"));
    EXPECT_TRUE(child<QListWidget>(window->clueLists(), "DwnList")->font().bold());
    EXPECT_EQ(child<QListWidget>(window->clueLists(), "AcrList")->palette().color(QPalette::Text), named("clGreen"));

    const QString backup = dir.filePath("fonts.reg");
    // The backup holds a single value, DefsFontName. Answering Yes to the restore writes it, and
    // the lists take the new family even though the dialog is then closed with Cancel.
    writeFileBytes(backup, "Windows Registry Editor Version 5.00\r\n\r\n"
                           "[HKEY_CURRENT_USER\\Software\\Quadrel32\\Quadrel7Vovo]\r\n"
                           "\"DefsFontName\"=\"Courier New\"\r\n");
    inPreferences([&](PreferencesDialog& f) {
        dialogs.files.append(backup);
        dialogs.answers.append(MessageButton::Yes);
        child<QPushButton>(&f, "RestoreBtn")->click();
        child<QPushButton>(&f, "CancelBtn")->click();
    });
    EXPECT_EQ(child<QListWidget>(window->clueLists(), "AcrList")->font().family(), QStringLiteral("Courier New"));
}
