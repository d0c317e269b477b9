/*
 * Drives the clue bank window through the clue editor, the way a user would. The fixture puts a
 * grid view, clue lists and clue editor in one MDI area over a small test grid. Dialogs, sounds
 * and waits are replaced, so nothing blocks, plays or pauses. Each test names a bank file in a
 * temporary folder through the settings, fills it through the session bank, then triggers actions
 * and buttons found by object name. It then checks the puzzle's clues, the bank's contents, the
 * window's list and status line, and the undo stack. TearDown destroys the widgets before it
 * closes the session bank and uninstalls the fakes.
 */
#include "clue_database_window.h"
#include "clue_editor.h"
#include "clue_lists.h"
#include "cp1252.h"
#include "fake_dialogs.h"
#include "grid_view.h"
#include "grid_state.h"
#include "puzzle_state.h"
#include "settings.h"
#include "sound_seam.h"
#include "test_support.h"
#include "wait.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>

#include <memory>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// Sound player that drops every effect; SetUp installs it and TearDown removes it.
class QuietSounds : public SoundPlayer {
public:
    void play(SoundEffect, bool) override {}
};

// 1A CAT, 1D COW, 2D ADE, 3D TEE, 4A ODE, 5A WEE.
const QStringList kGrid = {"CAT##", "ODE##", "WEE##", "#####", "#####"};

// As the window system delivers it: a click, then the double click and its release.
void doubleClick(QWidget* w, QPoint at) {
    // The plain click comes first, so the widget sees the same sequence as a real double click;
    // the double-click event is then built by hand and sent directly.
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    // The global position is mapped from the widget so that the local and global points of the
    // event agree.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &dbl);
    QTest::mouseRelease(w, Qt::LeftButton, {}, at);
}

// The grid, the clue editor and the clue lists in one MDI area, in clue mode,
// with a bank named by the tools settings.
class ClueBankWindows : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        // The fake dialogs take their answers and file names from lists the tests fill and record
        // each message shown, so no modal dialog waits for a user.
        installDialogs(&dialogs);
        installSoundPlayer(&sounds);
        // Waits become no-ops so timed pauses cost nothing in tests.
        setWaitFunction([](int) {});
        // Starts in fill mode; open() switches to clue mode only after the grid has been shown.
        state.setMode(EditMode::Fill);
        // The bank file's path is set here but not written to the settings until nameBank(), so a
        // test can open the editor with no bank named.
        bankPath = dir.filePath("bank.db");
    }
    void TearDown() override {
        // The widget tree goes first, then the session bank is closed and the fakes are
        // uninstalled, so the next test starts with no bank open.
        window.reset();
        closeSessionBank();
        installDialogs(nullptr);
        installSoundPlayer(nullptr);
        QuadrelTest::TearDown();
    }
    void nameBank() {
        WriteSetting(QStringLiteral("BankDataFile"), bankPath);
    }
    ClueBank& bank() {
        nameBank();
        // Returns the session bank for the named file; the check records a failure when no bank
        // comes back.
        ClueBank* b = sessionBank(false);
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // Builds the windows in a fixed order: the grid first, since the lists and editor are built on
    // it, then the lists, placed below the editor's subwindow.
    void open(const QStringList& rows = kGrid) {
        record = makeRecord(rows);
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        area = new QMdiArea(window.get());
        area->setGeometry(0, 0, 1400, 900);
        document = std::make_unique<PuzzleDocument>(record);
        grid = new GridView(*document, state);
        grid->addToArea(*area);
        lists = new ClueLists(*grid);
        lists->addToArea(*area);
        editor = new ClueEditor(*grid);
        lists->placeBelow(editor->addToArea(*area));
        // An entry picked in the clue lists is passed to the editor, which shows it.
        lists->setEntryTaker([this](const Entry& e) { return editor->ShowEntryAt(e); });
        window->show();
        grid->FormShow();
        // Clue mode is set after the grid's FormShow and before the editor's and lists' FormShow.
        state.setMode(EditMode::Clues);
        editor->FormShow();
        lists->FormShow();
        // Marks the document saved, so only the test's own edits count as changes from here on.
        document->markSaved();
    }
    // The editor on the entry whose word is `word`.
    void goTo(const QString& word) {
        // Entries come from numbering the record; the first entry with a matching word is shown.
        for (const Entry& e : NumberEntries(record))
            if (QString::fromLatin1(e.word) == word) {
                editor->ShowEntryAt(e);
                return;
            }
        ADD_FAILURE() << "no entry " << word.toStdString();
    }
    QString clueOf(const QString& word) const {
        for (const Entry& e : NumberEntries(record))
            if (QString::fromLatin1(e.word) == word)
                return decodeCp1252(e.clue);
        return QStringLiteral("<none>");
    }
    QStringList listed() const {
        QStringList out;
        // Rows of the bank window's list as "ANSWER: clue"; the bank window must be open, as its
        // form is used directly.
        QTreeWidget* list = child<QTreeWidget>(editor->bankForm(), "ClueList");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(ClueDatabaseWindow::AnswerColumn) + ": " +
                       list->topLevelItem(i)->text(ClueDatabaseWindow::ClueColumn);
        return out;
    }

    // Temporary folder for the bank and any files a test writes; it is removed with the fixture.
    QTemporaryDir dir;
    QString bankPath;
    FakeDialogs dialogs;
    QuietSounds sounds;
    PuzzleRecord record{};
    // Top-level widget holding the MDI area; resetting it in TearDown takes the tree down.
    std::unique_ptr<QWidget> window;
    QMdiArea* area = nullptr;
    GridEditState state;
    std::unique_ptr<PuzzleDocument> document;
    GridView* grid = nullptr;
    ClueLists* lists = nullptr;
    ClueEditor* editor = nullptr;
};

TEST_F(ClueBankWindows, TheClueBarShowsOnceABankIsNamed) {
    open();
    // With no bank named the clue bar is hidden, and naming one takes effect only when the
    // editor's FormShow runs again.
    EXPECT_FALSE(child<QToolBar>(editor, "ClueBar")->isVisibleTo(editor));
    nameBank();
    editor->FormShow();
    EXPECT_TRUE(child<QToolBar>(editor, "ClueBar")->isVisibleTo(editor));
    EXPECT_FALSE(child<QAction>(editor, "AddBtn")->isEnabled()); // the first entry has no clue yet
}

TEST_F(ClueBankWindows, TheWindowFollowsTheEditorAndAPickIsOneUndoStep) {
    bank().add("CAT", "Feline friend", "", "", 2);
    bank().add("CAT", "Tabby");
    bank().add("ODE", "Poem of praise");
    open();
    goTo("CAT");
    // CluesBtn opens the bank window with its answer box set to the current entry's word; moving
    // the editor to ODE refilters the list without reopening it.
    child<QAction>(editor, "CluesBtn")->trigger();
    ASSERT_NE(editor->bankForm(), nullptr);
    EXPECT_EQ(child<QLineEdit>(editor->bankForm(), "AnswerEdit")->text(), "CAT");
    EXPECT_EQ(listed(), QStringList({"CAT: Feline friend", "CAT: Tabby"}));
    goTo("ODE");
    EXPECT_EQ(listed(), QStringList({"ODE: Poem of praise"}));
    goTo("CAT");

    // The typed clue is an undo step of its own, so undoing the pick below must bring back "Mine",
    // not an empty clue.
    QTest::keyClicks(child<QLineEdit>(editor, "DefEdit"), "Mine");
    ASSERT_EQ(clueOf("CAT"), "Mine");
    QTreeWidget* list = child<QTreeWidget>(editor->bankForm(), "ClueList");
    // Return on the second row applies "Tabby" to the entry the editor is on and updates the
    // editor's clue field too.
    list->setCurrentItem(list->topLevelItem(1));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(clueOf("CAT"), "Tabby");
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "Tabby");
    // One undo restores the typed clue, so the pick was recorded as a single step.
    document->undoStack().undo();
    EXPECT_EQ(clueOf("CAT"), "Mine");
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "Mine");

    // With the answer box cleared, a search by words of the clue, then a double click.
    child<QLineEdit>(editor->bankForm(), "AnswerEdit")->clear();
    QTest::keyClicks(child<QLineEdit>(editor->bankForm(), "WordsEdit"), "praise");
    ASSERT_EQ(listed(), QStringList({"ODE: Poem of praise"}));
    // Lets the list lay out its rows so that visualItemRect gives a real rectangle.
    QCoreApplication::processEvents();
    const QRect rect = list->visualItemRect(list->topLevelItem(0));
    ASSERT_TRUE(rect.isValid());
    doubleClick(list->viewport(), rect.center());
    // The double click applies the row's clue to CAT, the entry the editor is on, even though the
    // row's answer is ODE.
    EXPECT_EQ(clueOf("CAT"), "Poem of praise");

    // Closing the editor's tools closes the bank window with them.
    editor->CloseEditorTools();
    EXPECT_EQ(editor->bankForm(), nullptr);
}

TEST_F(ClueBankWindows, AddKeepsTheClueAndEditAndDeleteChangeTheBank) {
    // Creates an empty bank so that the Add action has a bank to write to.
    bank();
    open();
    goTo("COW");
    // Add stays off while the entry's clue is empty.
    EXPECT_FALSE(child<QAction>(editor, "AddBtn")->isEnabled());
    QTest::keyClicks(child<QLineEdit>(editor, "DefEdit"), "Bossy");
    EXPECT_TRUE(child<QAction>(editor, "AddBtn")->isEnabled());
    child<QAction>(editor, "AddBtn")->trigger();
    EXPECT_TRUE(bank().contains("COW", "Bossy"));
    EXPECT_FALSE(child<QAction>(editor, "AddBtn")->isEnabled());
    document->undoStack().undo(); // the clue typed is gone, so there is nothing to add
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "");
    EXPECT_FALSE(child<QAction>(editor, "AddBtn")->isEnabled());
    document->undoStack().redo();
    EXPECT_FALSE(child<QAction>(editor, "AddBtn")->isEnabled()); // "Bossy" is in the bank already

    // The bank now holds only the clue just added.
    child<QAction>(editor, "CluesBtn")->trigger();
    QTreeWidget* list = child<QTreeWidget>(editor->bankForm(), "ClueList");
    ASSERT_EQ(listed(), QStringList({"COW: Bossy"}));
    // Editing the clue cell writes through to the bank at once and replaces the old text rather
    // than adding a second clue.
    list->topLevelItem(0)->setText(ClueDatabaseWindow::ClueColumn, "Moo maker");
    EXPECT_TRUE(bank().contains("COW", "Moo maker"));
    EXPECT_FALSE(bank().contains("COW", "Bossy"));
    EXPECT_TRUE(child<QAction>(editor, "AddBtn")->isEnabled()); // "Bossy" is no longer in the bank

    list->setCurrentItem(list->topLevelItem(0));
    // The first Delete is declined and the second confirmed; the answers are used one per
    // question, in order.
    dialogs.answers = {MessageButton::No, MessageButton::Yes};
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(bank().size(), 1);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(bank().size(), 0);
    EXPECT_TRUE(listed().isEmpty());

    // The window closes by its frame's close button.
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(editor->bankForm()->parentWidget())->windowFlags() &
                Qt::WindowCloseButtonHint);
    // Closing the MDI frame only schedules deletion, so the deferred deletes must be delivered
    // before bankForm() reports null.
    editor->bankForm()->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor->bankForm(), nullptr);
}

TEST_F(ClueBankWindows, HarvestRecentTakesTheCluesOfTheRecentPuzzlesThatExist) {
    bank();
    // Two recent files: a fixture puzzle that exists and a path in the temporary folder that was
    // never written.
    setRecentPuzzlesSource([this] {
        return QStringList{fixturePath("sample15.xwd"), dir.filePath("gone.xwd")};
    });
    open();
    child<QAction>(editor, "CluesBtn")->trigger();
    ClueDatabaseWindow* form = editor->bankForm();
    ASSERT_TRUE(child<QPushButton>(form, "RecentBtn")->isVisibleTo(form));
    child<QPushButton>(form, "RecentBtn")->click();
    // Clears the source again so later tests do not see these paths.
    setRecentPuzzlesSource({});
    // "from 1 puzzle" shows the missing file was skipped without failing the harvest.
    EXPECT_TRUE(child<QLabel>(form, "StatusLbl")->text().endsWith("from 1 puzzle.")) << child<QLabel>(form, "StatusLbl")->text().toStdString();
    EXPECT_FALSE(bank().byWords("feline").empty());
}

TEST_F(ClueBankWindows, SpeedClueFillsOnlyEmptyCluesInOneStep) {
    // CAT has two bank clues; speed clue is expected to take "Feline friend", the one added with a
    // count of 3.
    bank().add("CAT", "Feline friend", "", "", 3);
    bank().add("CAT", "Tabby");
    bank().add("ODE", "Poem of praise");
    bank().add("TEE", "Golf peg");
    open();
    goTo("ODE");
    // ODE gets a clue of its own, which speed clue must leave as it is.
    QTest::keyClicks(child<QLineEdit>(editor, "DefEdit"), "Mine");
    goTo("WEE");
    // Counted after the typing, so the single extra step expected below is the speed fill alone.
    const int steps = document->undoStack().count();
    child<QAction>(editor, "RoboBtn")->trigger();
    EXPECT_EQ(clueOf("CAT"), "Feline friend");
    EXPECT_EQ(clueOf("TEE"), "Golf peg");
    EXPECT_EQ(clueOf("ODE"), "Mine");
    // COW and WEE have no bank clues and stay empty, so the filled entries are CAT and TEE, which
    // matches "2 clues".
    EXPECT_EQ(clueOf("COW"), "");
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.back().text.contains("2 clues")) << dialogs.messages.back().text.toStdString();
    EXPECT_EQ(document->undoStack().count(), steps + 1);
    // One undo empties both filled clues and keeps the typed one.
    document->undoStack().undo();
    EXPECT_EQ(clueOf("CAT"), "");
    EXPECT_EQ(clueOf("TEE"), "");
    EXPECT_EQ(clueOf("ODE"), "Mine");
}

// The window's Import... reads and counts as the command does: again, the
// same file changes nothing; a file it cannot read is reported and changes nothing.
TEST_F(ClueBankWindows, ImportSaysWhatItCountedAndAFileReadAgainChangesNothing) {
    // CAT starts with "Feline friend" at a count of 2, from a.xwd.
    bank().add("CAT", "Feline friend", "a.xwd", "", 2);
    // Three rows: a CAT clue whose quoted field holds a line break, from b.xwd; a new ODE clue;
    // and a COW row with no clue, which is not kept.
    writeFileBytes(dir.filePath("in.csv"), "CAT,\"Feline\nfriend\",b.xwd,,1\nODE,Poem,c.xwd,,1\nCOW,,,,\n");
    open();
    goTo("CAT");
    child<QAction>(editor, "CluesBtn")->trigger();
    ClueDatabaseWindow* form = editor->bankForm();
    // One file name per Import click: the CSV twice, then the folder itself.
    dialogs.files = {dir.filePath("in.csv"), dir.filePath("in.csv"), dir.path()};
    child<QPushButton>(form, "ImportBtn")->click();
    // The CAT clue with the line break counts as the existing "Feline friend", so CAT's count goes
    // from 2 to 3 and no second CAT row appears.
    EXPECT_EQ(child<QLabel>(form, "StatusLbl")->text(),
              "3 clues read: 1 new, 1 counted again, 0 already in the bank, 1 without an answer or a clue (not kept).");
    EXPECT_EQ(listed(), QStringList({"CAT: Feline friend"}));
    EXPECT_EQ(child<QTreeWidget>(form, "ClueList")->topLevelItem(0)->text(ClueDatabaseWindow::CountColumn), "3");
    child<QPushButton>(form, "ImportBtn")->click();
    // On the second read both kept rows are already in the bank, and CAT's count stays at 3.
    EXPECT_TRUE(child<QLabel>(form, "StatusLbl")->text().startsWith("3 clues read: 0 new, 0 counted again, 2 already"));
    EXPECT_EQ(child<QTreeWidget>(form, "ClueList")->topLevelItem(0)->text(ClueDatabaseWindow::CountColumn), "3");
    child<QPushButton>(form, "ImportBtn")->click();
    EXPECT_TRUE(child<QLabel>(form, "StatusLbl")->text().contains("it is a folder")) << child<QLabel>(form, "StatusLbl")->text().toStdString();
    // ODE was the only clue added, so the bank holds 2 clues.
    EXPECT_EQ(bank().size(), 2);
}

// A bank clue the puzzle cannot hold whole is never cut or thinned without a
// word: the window refuses it and says why, speed clue says what it left.
TEST_F(ClueBankWindows, AClueThePuzzleCannotHoldIsRefusedNotCut) {
    // "Long clue " is 10 characters, so nine copies plus "!" make 91, over the 80 a clue can hold;
    // TEE's clue below is exactly 80.
    const QString tooLong = QStringLiteral("Long clue ").repeated(9) + u'!';
    bank().add("CAT", tooLong, "", "", 2);
    // Holds a character outside Windows-1252, which the record's clue bytes cannot store.
    bank().add("CAT", QString::fromUtf8("Cat in Chinese: \u732b"));
    bank().add("ODE", tooLong);
    bank().add("TEE", QString(80, u'x'));
    open();
    goTo("CAT");
    child<QAction>(editor, "CluesBtn")->trigger();
    ClueDatabaseWindow* form = editor->bankForm();
    ASSERT_EQ(child<QTreeWidget>(form, "ClueList")->topLevelItemCount(), 2);
    // Row 0 is the 91-character clue and row 1 the one with the unstorable character; each pick
    // must leave CAT empty and say why in the status line.
    const struct {
        int line;
        const char* says;
    } cases[] = {{0, "91 characters"}, {1, "cannot hold"}};
    for (const auto& c : cases) {
        child<QTreeWidget>(form, "ClueList")->setCurrentItem(child<QTreeWidget>(form, "ClueList")->topLevelItem(c.line));
        QTest::keyClick(child<QTreeWidget>(form, "ClueList"), Qt::Key_Return);
        EXPECT_EQ(clueOf("CAT"), "");
        EXPECT_TRUE(child<QLabel>(form, "StatusLbl")->text().contains(c.says)) << child<QLabel>(form, "StatusLbl")->text().toStdString();
    }

    // Speed clue fills TEE's 80-character clue and leaves ODE and CAT empty, since none of their
    // bank clues fit, so it reports one filled and two entries left.
    child<QAction>(editor, "RoboBtn")->trigger();
    EXPECT_EQ(clueOf("TEE"), QString(80, u'x'));
    EXPECT_EQ(clueOf("ODE"), "");
    EXPECT_EQ(clueOf("CAT"), "");
    ASSERT_FALSE(dialogs.messages.isEmpty());
    const QString told = dialogs.messages.back().text;
    EXPECT_TRUE(told.contains("1 clue was filled") && told.contains("2 entries")) << told.toStdString();
}

TEST_F(ClueBankWindows, ADamagedBankIsReportedAndThePuzzleIsUntouched) {
    // 4096 bytes of "x" stand where the bank file should be.
    writeFileBytes(bankPath, QByteArray(4096, 'x'));
    nameBank();
    open();
    goTo("CAT");
    QTest::keyClicks(child<QLineEdit>(editor, "DefEdit"), "Feline");
    const int steps = document->undoStack().count();
    // Speed clue and opening the bank window must both fail on this bank, so two messages are
    // expected and the first names the damage.
    child<QAction>(editor, "RoboBtn")->trigger();
    child<QAction>(editor, "CluesBtn")->trigger();
    EXPECT_EQ(editor->bankForm(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[0].text.contains("damaged"));
    // No undo step was added, and the typed clue survives.
    EXPECT_EQ(document->undoStack().count(), steps);
    EXPECT_EQ(clueOf("CAT"), "Feline");
}

} // namespace
