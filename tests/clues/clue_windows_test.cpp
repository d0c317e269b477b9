/*
 * Drives the grid view, clue editor and clue lists together inside one MDI area and checks how
 * clue mode keeps them in step. The fixture installs fake dialogs, a recording sound player and a
 * wait function that logs each delay and the number label shown during it, so notices are checked
 * without real pauses. Each test calls open to build the windows over a PuzzleRecord, then usually
 * enterClueMode, which switches the shared GridEditState to clue mode, shows the editor and lists
 * and marks the document saved. Input goes in through the DefEdit field, toolbar actions, list
 * lines and grid clicks. Results are read back from the record's clue slots, the list lines, the
 * editor's WalkState and the document selection.
 */
#include "special_characters_palette.h"
#include "clue_editor.h"
#include "clue_lists.h"
#include "clue_text.h"
#include "fake_dialogs.h"
#include "grid_editing.h"
#include "grid_view.h"
#include "grid_state.h"
#include "puzzle_state.h"
#include "screen_metrics.h"
#include "settings.h"
#include "sound_seam.h"
#include "test_support.h"
#include "wait.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <memory>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// Records every effect played with its waitForEnd flag, in call order, so tests can compare the
// whole sequence, including which sounds block until they end.
class FakeSounds : public SoundPlayer {
public:
    QList<std::pair<SoundEffect, bool>> played;
    void play(SoundEffect effect, bool waitForEnd) override { played.append({effect, waitForEnd}); }
};

// 1A 1D 2D 3D 4D in row 1, 5A, 6A and 7D in row 3 ([1,3], [4,3]), 8A, 9A.
const QStringList kSmall = {
    "CAT#.", "...#.", "?....", ".#...", ".#...",
};

// Builds an n by n grid of open squares only, so every row and column is one full-length entry and
// all across words look alike while empty.
QStringList emptyGrid(int n) {
    QStringList rows;
    for (int i = 0; i < n; ++i)
        rows.append(QString(n, u'.'));
    return rows;
}

// The grid, the clue editor and the clue lists in one MDI area, as in clue mode.
class ClueWindows : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        installDialogs(&dialogs);
        installSoundPlayer(&sounds);
        // Each wait is logged and the editor's number label is sampled at that moment, which is
        // how a notice shown only during the pause can be seen; duringWait lets a test inject
        // calls while the notice is up.
        setWaitFunction([this](int ms) {
            waits.append(ms);
            if (editor)
                numberDuringWaits.append(child<QLabel>(editor, "NumLbl")->text());
            if (duringWait)
                duringWait();
        });
        ScreenMetrics m;
        // The client height is fixed so the grid's square size, and with it clickSquare's
        // coordinates, is the same on every machine.
        m.fullScreenClientHeight = 830; // squares of 30 pixels
        m.menuHeight = 20;
        setScreenMetrics(m);
        // The grid starts in Fill mode; tests that never call enterClueMode see the editor as it
        // behaves outside clue mode.
        state.setMode(EditMode::Fill);
        setCurrentPuzzleFile(QStringLiteral("/home/ann/Puzzles/Sample.xwd"));
    }
    void TearDown() override {
        // The windows are destroyed before the metrics are reset, so nothing lays itself out
        // against default metrics during teardown.
        window.reset();
        setScreenMetrics(ScreenMetrics{});
        QuadrelTest::TearDown();
    }

    // Builds the grid, lists and editor sub-windows over a fresh record; the lists are placed
    // below the editor window, and clicks on their lines are handed to the editor's ShowEntryAt.
    void open(const QStringList& rows) {
        record = makeRecord(rows);
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        area = new QMdiArea(window.get());
        area->setGeometry(0, 0, 1400, 900);
        document = std::make_unique<PuzzleDocument>(record);
        grid = new GridView(*document, state);
        gridWindow = grid->addToArea(*area);
        lists = new ClueLists(*grid);
        listsWindow = lists->addToArea(*area);
        editor = new ClueEditor(*grid);
        editorWindow = editor->addToArea(*area);
        lists->placeBelow(editorWindow);
        // The lists do not move the editor themselves: the taker decides whether a clicked entry
        // is shown, which is where the word limit test sees clicks refused.
        lists->setEntryTaker([this](const Entry& e) { return editor->ShowEntryAt(e); });
        window->show();
        grid->FormShow();
        // The grid window sits one frame thickness in from the area's corner; the editor and lists
        // are positioned relative to it.
        gridWindow->move(FrameThickness(), FrameThickness());
        listsWindow->resize(listsWindow->width(), 500);
    }
    void enterClueMode() {
        state.setMode(EditMode::Clues);
        editor->FormShow();
        lists->FormShow();
        // Marking the document saved here makes isEdited a test of what happens after entering
        // clue mode.
        document->markSaved();
    }
    // Returns whether the top window actually became active; tests that depend on keyboard focus
    // assert it first.
    bool activate() {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    void type(const QString& text) { QTest::keyClicks(child<QLineEdit>(editor, "DefEdit"), text); }
    void typeCharacter(const QString& ch) {
        // Sends a key press with key code 0 and only the text, so characters that no key produces
        // still reach the clue field's input handling.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
        QApplication::sendEvent(child<QLineEdit>(editor, "DefEdit"), &press);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(child<QLineEdit>(editor, "DefEdit"), k, mods);
    }
    // Clicks the centre of square (c, r), both counted from 1; with 30-pixel squares, square (3,
    // 4) is hit at (75, 105). The right button selects the down entry.
    void clickSquare(int c, int r, Qt::MouseButton button = Qt::LeftButton) {
        const int s = grid->CellSize;
        QTest::mouseClick(grid, button, Qt::NoModifier, QPoint((c - 1) * s + s / 2, (r - 1) * s + s / 2));
    }
    // The row is zero-based and is clicked at its visual centre, as a user would.
    void clickLine(Direction d, int row) {
        QListWidget* list = d == Direction::Across ? child<QListWidget>(lists, "AcrList") : child<QListWidget>(lists, "DwnList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(row)).center());
    }
    // Looks the entry up by number and direction in the record's numbering; a missing entry fails
    // the test and returns a default Entry.
    Entry entry(int number, Direction d) const {
        for (const Entry& e : NumberEntries(record)) {
            if (e.number == number && e.direction == d)
                return e;
        }
        ADD_FAILURE() << "no entry " << number;
        return {};
    }
    Square typingSquare() const { return document->selection().square; }

    PuzzleRecord record{};
    GridEditState state;
    FakeDialogs dialogs;
    FakeSounds sounds;
    QList<int> waits;
    QStringList numberDuringWaits;
    std::function<void()> duringWait;
    // Declared before window, so the windows, which refer to the document, are destroyed first.
    std::unique_ptr<PuzzleDocument> document; // outlives the windows
    std::unique_ptr<QWidget> window;
    QMdiArea* area = nullptr;
    GridView* grid = nullptr;
    ClueLists* lists = nullptr;
    ClueEditor* editor = nullptr;
    QMdiSubWindow* gridWindow = nullptr;
    QMdiSubWindow* listsWindow = nullptr;
    QMdiSubWindow* editorWindow = nullptr;
};

} // namespace

TEST_F(ClueWindows, TypingStoresTheClueInItsSlotAndEnterMovesOn) {
    open(kSmall);
    enterClueMode();
    // Entering clue mode starts the walk on 1-Across and selects its line in the across list.
    EXPECT_EQ(editor->state(), (WalkState{1, 1, 1, 1, Direction::Across}));
    EXPECT_EQ(child<QLabel>(editor, "NumLbl")->text(), "1  Across");
    EXPECT_EQ(child<QLabel>(editor, "ClueLbl")->text(), "CAT");
    EXPECT_EQ(lists->selectedRow(Direction::Across), 0);

    type("Feline");
    // The first clue typed lands in slot 1, and the square at (1, 1) records slot 1 for its across
    // entry.
    EXPECT_EQ(record.clue(1), "Feline");
    EXPECT_EQ(record.slots(1, 1).AcrossSlot, 1);
    EXPECT_TRUE(document->isEdited());
    EXPECT_EQ(lists->lines(Direction::Across).first(), "    1  Feline  | CAT");

    key(Qt::Key_Return);
    // Enter moves the walk from 1-Across to 1-Down in the same square, clearing the field and
    // moving the grid highlight and the list selection to the down side.
    EXPECT_EQ(editor->state(), (WalkState{1, 1, 1, 2, Direction::Down}));
    EXPECT_EQ(child<QLabel>(editor, "NumLbl")->text(), "1  Down");
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "");
    // An empty square shows as a dot and a query square as "?".
    EXPECT_EQ(child<QLabel>(editor, "ClueLbl")->text(), QStringLiteral("C\u00B7?\u00B7\u00B7"));
    EXPECT_EQ(document->selection().direction, Direction::Down);
    EXPECT_EQ(typingSquare(), (Square{1, 1}));
    EXPECT_EQ(lists->selectedRow(Direction::Down), 0);
    EXPECT_EQ(lists->selectedRow(Direction::Across), -1);

    type("Cola");
    EXPECT_EQ(record.clue(2), "Cola");
    // The second clue takes slot 2 and the square records it as its down slot, leaving slot 1
    // untouched.
    EXPECT_EQ(record.slots(1, 1).DownSlot, 2);
    EXPECT_EQ(record.clue(1), "Feline");
    // The line keeps the empty squares as byte 0 and shows them as dots.
    EXPECT_EQ(lists->lines(Direction::Down).first(), QByteArray("    1  Cola  | C\0?\0\0", 20));
    EXPECT_EQ(child<QListWidget>(lists, "DwnList")->item(0)->text(), QStringLiteral("    1  Cola  | C\u00B7?\u00B7\u00B7"));

    // Walking on to 2-Down and back finds both clues again.
    key(Qt::Key_Return);
    EXPECT_EQ(child<QLabel>(editor, "NumLbl")->text(), "2  Down");
    child<QAction>(editor, "PrevBtn")->trigger();
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "Cola");
    child<QAction>(editor, "PrevBtn")->trigger();
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "Feline");
    // Previous on the first entry does not move and plays Wave4 without waiting.
    child<QAction>(editor, "PrevBtn")->trigger(); // the first entry: it stays, with the start sound
    EXPECT_EQ(editor->state(), (WalkState{1, 1, 1, 1, Direction::Across}));
    EXPECT_EQ(sounds.played, (QList<std::pair<SoundEffect, bool>>{{SoundEffect::Wave4, false}}));
}

TEST_F(ClueWindows, UndoAndEditsElsewhereShowInTheEditorAndTheLists) {
    open(kSmall);
    enterClueMode();
    const QList<QByteArray> before = lists->lines(Direction::Across);
    type("Feline");
    // The characters typed into one clue are merged into a single undo step, so one undo clears
    // the whole clue.
    EXPECT_EQ(document->undoStack().count(), 1); // a typed clue is one step
    document->undoStack().undo();
    EXPECT_EQ(record.clue(1), "");
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "");
    // Undo restores the list lines exactly and keeps the across selection on the first row.
    EXPECT_EQ(lists->lines(Direction::Across), before);
    EXPECT_EQ(lists->selectedRow(Direction::Across), 0);
    document->undoStack().redo();
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "Feline");
    EXPECT_EQ(lists->lines(Direction::Across).first(), "    1  Feline  | CAT");

    // A letter typed into the grid: the entry's word in the editor and the lists.
    document->typeChar({1, 1}, Direction::Across, 'B');
    EXPECT_EQ(child<QLabel>(editor, "ClueLbl")->text(), "BAT");
    EXPECT_EQ(lists->lines(Direction::Across).first(), "    1  Feline  | BAT");
    EXPECT_EQ(lists->selectedRow(Direction::Across), 0);
}

TEST_F(ClueWindows, ShowingAnEntryRecordsTheSlotItsClueIsIn) {
    open(kSmall);
    // After a redesign slot 2 holds 1-Down's clue, but the square records nothing;
    // slot 1 holds the same text as the clue shown before it.
    record.setClue(1, "Same");
    record.setClue(2, "Same");
    record.slots(1, 1) = {1, 0};
    enterClueMode();
    EXPECT_FALSE(document->isEdited());
    child<QAction>(editor, "NextBtn")->trigger();
    // Moving to 1-Down finds its clue in slot 2 and writes that slot into the square, which counts
    // as an edit even though no text changed.
    EXPECT_EQ(record.slots(1, 1).DownSlot, 2);
    EXPECT_TRUE(document->isEdited());
    // Only the first 13 characters are compared: four spaces, "1", two spaces, "Same" and two
    // spaces.
    EXPECT_EQ(lists->lines(Direction::Down).first().left(13), "    1  Same  ");
}

TEST_F(ClueWindows, ClickingAListLineMovesTheEditorAndTheGridHighlight) {
    open(kSmall);
    const Entry down4 = entry(4, Direction::Down);
    const Entry across6 = entry(6, Direction::Across);
    // A clue may contain the line's own separator.
    record.setClue(across6.slot, "Either | or");
    // The slot is recorded on the entry's first square so the editor and lists pick this clue up.
    record.slots(across6.column, across6.row).AcrossSlot = std::uint16_t(across6.slot);
    enterClueMode();

    // indexOf returns -1 when no line matches the expected text, so the assert stops the test
    // before clicking a missing row.
    const int downRow = int(lists->lines(Direction::Down).indexOf(listLine(4, "", down4.word)));
    ASSERT_GE(downRow, 0);
    clickLine(Direction::Down, downRow);
    // Clicking a down line moves the editor to that entry, turns the grid highlight down and
    // clears the across list's selection.
    EXPECT_EQ(editor->state(), walkStateOf(down4));
    EXPECT_EQ(document->selection().direction, Direction::Down);
    EXPECT_EQ(typingSquare(), (Square{down4.column, down4.row}));
    EXPECT_EQ(lists->selectedRow(Direction::Across), -1);
    EXPECT_EQ(area->activeSubWindow(), editorWindow); // the clue takes the keys

    const int acrossRow =
        int(lists->lines(Direction::Across).indexOf(listLine(6, "Either | or", across6.word)));
    ASSERT_GE(acrossRow, 0);
    clickLine(Direction::Across, acrossRow);
    EXPECT_EQ(editor->state(), walkStateOf(across6));
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "Either | or");
    EXPECT_EQ(document->selection().direction, Direction::Across);
    EXPECT_EQ(typingSquare(), (Square{across6.column, across6.row}));

    // A line the grid no longer matches: the editor stays, the highlight turns down.
    record.setSquare(down4.column, down4.row, 'Z');
    clickLine(Direction::Down, downRow);
    EXPECT_EQ(editor->state(), walkStateOf(across6));
    EXPECT_EQ(document->selection().direction, Direction::Down);
}

TEST_F(ClueWindows, GridClicksGoToTheClickedEntryEvenAmongEqualWords) {
    open(emptyGrid(5)); // every across word is five empty squares
    enterClueMode();
    // In an all-empty grid every across word is identical, so the entry must be found by the
    // clicked square's position, not by matching its word.
    clickSquare(3, 4); // inside 4-Across... the row 4 entry
    // Index 8 of the numbering is asserted to be the entry on row 4, the fourth across line in the
    // list, hence selected row 3.
    const Entry row4 = NumberEntries(record)[5 + 3];
    ASSERT_EQ(row4.row, 4);
    EXPECT_EQ(editor->state(), walkStateOf(row4));
    // In clue mode a click puts the typing square at the entry's start, not at the clicked square.
    EXPECT_EQ(typingSquare(), (Square{1, 4})); // the highlight starts at the entry's first square
    EXPECT_EQ(lists->selectedRow(Direction::Across), 3);

    // The right button chooses the down entry through (4, 2), which is 4-Down, the fourth down
    // line.
    clickSquare(4, 2, Qt::RightButton);
    EXPECT_EQ(editor->state(), walkStateOf(entry(4, Direction::Down)));
    EXPECT_EQ(lists->selectedRow(Direction::Down), 3);
}

TEST_F(ClueWindows, WhileMinimisedTheEditorFollowsTheGridWithoutTakingIt) {
    open(kSmall);
    ASSERT_TRUE(activate());
    grid->setFocus();
    // Without entering clue mode, a click still moves the editor to 6-Across but leaves the typing
    // square where the click was and keeps focus on the grid.
    clickSquare(4, 3); // inside 6-Across, which starts at [1, 3]
    EXPECT_EQ(editor->state(), walkStateOf(entry(6, Direction::Across)));
    EXPECT_EQ(typingSquare(), (Square{4, 3})); // typing begins where the click was
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_FALSE(child<QLineEdit>(editor, "DefEdit")->hasFocus());
    EXPECT_FALSE(editor->isNormalState());

    // Typing letters goes to the grid, not to the hidden clue.
    QTest::keyClicks(grid, "xy");
    // The typed letters are stored in upper case and the second goes to the next square across.
    EXPECT_EQ(record.square(4, 3), 'X');
    EXPECT_EQ(record.square(5, 3), 'Y');
}

TEST_F(ClueWindows, PassingTheLastEntryShowsTheNoticeAndStays) {
    open(kSmall);
    enterClueMode();
    // The last entry in the numbering is selected with the button matching its direction, so the
    // test works whichever direction it has.
    const Entry last = NumberEntries(record).back();
    clickSquare(last.column, last.row,
                last.direction == Direction::Across ? Qt::LeftButton : Qt::RightButton);
    ASSERT_EQ(editor->state(), walkStateOf(last));

    // For each sound level: the waits made while the notice shows and the sounds played. Level 0
    // waits 5 then 500 ms silently, level 1 adds Wave4 without blocking, level 2 plays Wave5 to
    // its end and waits only 5 ms.
    const struct {
        int level;
        QList<int> waits;
        QList<std::pair<SoundEffect, bool>> sounds;
    } cases[] = {
        {0, {5, 500}, {}},
        {1, {5, 500}, {{SoundEffect::Wave4, false}}},
        {2, {5}, {{SoundEffect::Wave5, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        setSoundLevel(c.level);
        waits.clear();
        numberDuringWaits.clear();
        sounds.played.clear();
        // BlankBtn looks for the next entry without a clue; since none follows the last entry, it
        // shows the notice and stays.
        child<QAction>(editor, "BlankBtn")->trigger(); // every entry is without a clue, but none is after the last
        EXPECT_EQ(editor->state(), walkStateOf(last));
        EXPECT_EQ(waits, c.waits);
        // The notice replaces the number label during the first wait; afterwards the label shows
        // the entry's number again.
        EXPECT_EQ(numberDuringWaits.value(0), "NO MORE CLUES!");
        EXPECT_EQ(sounds.played, c.sounds);
        EXPECT_EQ(child<QLabel>(editor, "NumLbl")->text(), "9  Across");
    }
}

TEST_F(ClueWindows, ThreadingIgnoresClicksDuringTheNotice) {
    // The threading setting is written before open so the windows read it as they are created.
    WriteSetting("Threading", true);
    open(kSmall);
    enterClueMode();
    EXPECT_EQ(editor->state(), walkStateOf(entry(1, Direction::Across)));
    const Entry lastDown = entry(7, Direction::Down);
    clickSquare(lastDown.column, lastDown.row, Qt::RightButton);
    int clicksDuringNotice = 0;
    // Each wait stands for a click on Next while the notice is up; both waits happen, yet the walk
    // neither moves nor starts a second notice.
    duringWait = [&] {
        ++clicksDuringNotice;
        editor->nextEntry();
    };
    child<QAction>(editor, "NextBtn")->trigger();
    EXPECT_EQ(clicksDuringNotice, 2);
    // From 7-Down, Next shows the notice exactly once, with its 5 and 500 ms waits.
    EXPECT_EQ(waits, (QList<int>{5, 500})); // no second notice
    EXPECT_EQ(editor->state(), walkStateOf(lastDown));
}

TEST_F(ClueWindows, TheEntryPastTheLimitIsRefusedAndTheEditorKeepsItsEntry) {
    QStringList rows;
    for (int r = 0; r < 23; ++r)
        rows.append(QString("..#").repeated(7) + "..");
    open(rows);
    enterClueMode();
    const std::vector<Entry> entries = NumberEntries(record);
    const Entry& e179 = entries[178];
    const Entry& e180 = entries[179];
    clickSquare(e179.column, e179.row);
    ASSERT_EQ(editor->state(), walkStateOf(e179));

    // Clicking the 180th entry is refused with a warning and the Wave1 sound, and the editor keeps
    // the 179th.
    clickSquare(e180.column, e180.row);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(
        dialogs.messages[0].text.startsWith("Maximum word limit has been exceeded! Quadrel does not permit "
                                            "more than 179 words in a puzzle."));
    EXPECT_EQ(sounds.played, (QList<std::pair<SoundEffect, bool>>{{SoundEffect::Wave1, false}}));
    EXPECT_EQ(editor->state(), walkStateOf(e179));
    type("Still 179");
    // Typing after the refusal still edits clue 179, and slot 180 stays empty.
    EXPECT_EQ(record.clue(179), "Still 179");
    EXPECT_EQ(record.clue(180), "");

    child<QAction>(editor, "NextBtn")->trigger();
    EXPECT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(editor->state(), walkStateOf(e179));

    // A list line of an entry past the limit does not move anything either.
    const int row = int(lists->lines(Direction::Across).indexOf(listLine(e180.number, "", e180.word)));
    ASSERT_GE(row, 0);
    clickLine(Direction::Across, row);
    EXPECT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(editor->state(), walkStateOf(e179));
}

TEST_F(ClueWindows, EditKeysInsertTheBlankClearAndCount) {
    open(kSmall);
    enterClueMode();
    type("big cat");
    // Selects "cat", the three characters starting at index 4 of "big cat".
    child<QLineEdit>(editor, "DefEdit")->setSelection(4, 3);
    key(Qt::Key_U, Qt::ControlModifier);
    // Ctrl+U inserts "___" before the selection and keeps the selected word.
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "big ___cat");
    EXPECT_EQ(record.clue(1), "big ___cat");

    // With entry counts off, Ctrl+N leaves the clue unchanged and the count label hidden.
    key(Qt::Key_N, Qt::ControlModifier); // counts are off
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "big ___cat");
    EXPECT_FALSE(child<QLabel>(editor, "CountLbl")->isVisibleTo(editor));

    // Ctrl+Y clears the clue, and the cleared text is stored in the record too.
    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(record.clue(1), "");

    WriteSetting("EntryCounts", true);
    // FormShow rereads the setting, so the count label appears and shows 1-Across's length, 3.
    editor->FormShow();
    EXPECT_TRUE(child<QLabel>(editor, "CountLbl")->isVisibleTo(editor));
    EXPECT_EQ(child<QLabel>(editor, "CountLbl")->text(), "(3)");
    type("Pet");
    key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(record.clue(1), "Pet (3)");
    key(Qt::Key_Return);
    // 1-Down has five squares, three of them empty, and all five are counted.
    EXPECT_EQ(child<QLabel>(editor, "CountLbl")->text(), "(5)"); // empty squares count too
    child<QToolButton>(editor, "CtBtn")->click();
    // The count button appends " (5)" even to an empty clue, so the stored text begins with a
    // space.
    EXPECT_EQ(record.clue(2), " (5)");
}

TEST_F(ClueWindows, EveryWayInKeepsTheClueTo80Characters) {
    open(kSmall);
    enterClueMode();
    const QString seventyEight(78, u'a');

    // The field stops at 80 characters: 78 a's plus "bcdef" keeps only "bc".
    type(seventyEight + "bcdef");
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), seventyEight + "bc");
    EXPECT_EQ(record.clue(1), (seventyEight + "bc").toLatin1());

    key(Qt::Key_Y, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QString(100, u'p'));
    child<QAction>(editor, "InsertBtn")->trigger();
    // A 100-character paste is cut to the first 80.
    EXPECT_EQ(record.clue(1), QByteArray(80, 'p'));

    key(Qt::Key_Y, Qt::ControlModifier);
    type(seventyEight);
    WriteSetting("EntryCounts", true);
    editor->LoadEditorSettings();
    key(Qt::Key_N, Qt::ControlModifier);
    // Appending the count " (3)" to 78 a's would make 82 characters, so only " (" is kept.
    EXPECT_EQ(record.clue(1), (seventyEight + " (").toLatin1());

    child<QLineEdit>(editor, "DefEdit")->setCursorPosition(0);
    child<QAction>(editor, "CharsBtn")->trigger();
    ASSERT_TRUE(editor->palette());
    editor->palette()->CharGridSelectCell(4, 2);
    // The palette's "___" is inserted at the cursor at position 0, giving 83 characters; the last
    // three are dropped, leaving 77 a's.
    EXPECT_EQ(record.clue(1), ("___" + seventyEight.left(77)).toLatin1());
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text().size(), 80);
}

TEST_F(ClueWindows, CharactersOutsideTheCodePageAreRefusedWithANotice) {
    open(kSmall);
    enterClueMode();
    type("na");
    // A character the clue's code page cannot hold is not inserted and is named in the notice
    // label.
    typeCharacter(QStringLiteral("\u5B57"));
    EXPECT_EQ(child<QLineEdit>(editor, "DefEdit")->text(), "na");
    EXPECT_TRUE(child<QLabel>(editor, "NoticeLbl")->isVisibleTo(editor));
    EXPECT_TRUE(child<QLabel>(editor, "NoticeLbl")->text().contains(u'\u5B57'));
    typeCharacter(QStringLiteral("\u00EF"));
    type("ve ");
    typeCharacter(QStringLiteral("\u20AC"));
    // The two code-page characters are stored as single bytes between the typed ASCII text.
    EXPECT_EQ(record.clue(1), "na\xEFve \x80");

    key(Qt::Key_Y, Qt::ControlModifier);
    // A paste keeps what the code page holds and names what it left out.
    QGuiApplication::clipboard()->setText(QStringLiteral("Tom \u2603 Jerry \u2603\u5B57"));
    child<QAction>(editor, "InsertBtn")->trigger();
    EXPECT_EQ(record.clue(1), "Tom  Jerry ");
    EXPECT_TRUE(child<QLabel>(editor, "NoticeLbl")->isVisibleTo(editor));
    EXPECT_EQ(child<QLabel>(editor, "NoticeLbl")->text(),
              QStringLiteral("\u201C\u2603\u201D, \u201C\u5B57\u201D cannot be stored in a clue and were left out."));
    key(Qt::Key_Y, Qt::ControlModifier);
    // Tab and newline are pasted as spaces.
    QGuiApplication::clipboard()->setText("two\tlines\n");
    key(Qt::Key_V, Qt::ControlModifier); // the keyboard's paste does the same
    EXPECT_EQ(record.clue(1), "two lines ");
}

TEST_F(ClueWindows, ThePaletteInsertsBeforeTheSelectionAndClosesAfterEachPick) {
    open(kSmall);
    enterClueMode();
    child<QAction>(editor, "CharsBtn")->trigger();
    ASSERT_TRUE(editor->palette());
    const QMdiSubWindow* paletteWindow = qobject_cast<QMdiSubWindow*>(editor->palette()->parentWidget());
    ASSERT_TRUE(paletteWindow);
    EXPECT_EQ(paletteWindow->windowTitle(), "Special Characters");
    // A caption without border icons: no system menu, no close button.
    EXPECT_FALSE(paletteWindow->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
    // The palette opens one frame thickness below the editor window, with its right edge two frame
    // thicknesses in from the area's viewport edge.
    EXPECT_EQ(paletteWindow->y(), editorWindow->y() + editorWindow->height() + FrameThickness());
    EXPECT_EQ(paletteWindow->x() + paletteWindow->width(), area->viewport()->width() - 2 * FrameThickness());
    // CharsBtn toggles the palette: a second trigger closes it.
    child<QAction>(editor, "CharsBtn")->trigger();
    EXPECT_FALSE(editor->palette());

    child<QAction>(editor, "CharsBtn")->trigger();
    // Each pick closes the palette, so it is reopened before the next pick.
    editor->palette()->CharGridSelectCell(0, 0);
    EXPECT_FALSE(editor->palette());
    child<QAction>(editor, "CharsBtn")->trigger();
    editor->palette()->CharGridSelectCell(0, 1);
    // The two picks are stored in pick order as two single bytes.
    EXPECT_EQ(record.clue(1), "\xBC\xDC");

    // Picking moves the focus away from the clue, which drops its selection:
    // the pick still goes before the selected word.
    ASSERT_TRUE(activate());
    key(Qt::Key_Y, Qt::ControlModifier);
    type("big cat");
    child<QLineEdit>(editor, "DefEdit")->setFocus();
    child<QLineEdit>(editor, "DefEdit")->setSelection(4, 3);
    child<QAction>(editor, "CharsBtn")->trigger();
    // Focus on the character grid drops the clue field's selection, as a real pick would.
    child<QTableWidget>(editor->palette(), "CharGrid")->setFocus();
    EXPECT_FALSE(child<QLineEdit>(editor, "DefEdit")->hasSelectedText());
    const QTableWidget* cells = child<QTableWidget>(editor->palette(), "CharGrid");
    // QTableWidget::item takes row then column, so item(2, 4) is the cell CharGridSelectCell(4, 2)
    // picked earlier.
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, Qt::NoModifier,
                      cells->visualItemRect(cells->item(2, 4)).center());
    // The pick still lands before "cat", then the palette closes and focus returns to the clue
    // field.
    EXPECT_EQ(record.clue(1), "big ___cat");
    EXPECT_FALSE(editor->palette());
    EXPECT_TRUE(child<QLineEdit>(editor, "DefEdit")->hasFocus());
}

TEST_F(ClueWindows, ShowingPlacesTheWindowsBesideTheGrid) {
    open(kSmall);
    enterClueMode();
    const int F = FrameThickness();
    const int client = area->viewport()->width();
    // The editor sits right of the grid window, separated by frame thicknesses, and fills the rest
    // of the client width.
    EXPECT_EQ(editorWindow->pos(), QPoint(gridWindow->width() + 3 * F, gridWindow->y()));
    EXPECT_EQ(editorWindow->width(), client - gridWindow->width() - 5 * F);
    EXPECT_EQ(listsWindow->pos(),
              QPoint(gridWindow->width() + 3 * F, editorWindow->y() + editorWindow->height() + 2 * F));
    EXPECT_EQ(listsWindow->width(), editorWindow->width());
    EXPECT_EQ(editor->height(), ClueEditor::kDesignHeight);
    // Equal minimum and maximum heights keep the editor window from being resized vertically.
    EXPECT_EQ(editorWindow->minimumHeight(), editorWindow->maximumHeight());
    // The two lists split the width, and a difference of one pixel between them is allowed.
    EXPECT_LE(std::abs(child<QListWidget>(lists, "AcrList")->width() - child<QListWidget>(lists, "DwnList")->width()), 1);
    EXPECT_EQ(child<QLabel>(lists, "DwnLbl")->x(), child<QListWidget>(lists, "AcrList")->width() + 18);
    EXPECT_EQ(child<QListWidget>(lists, "AcrList")->visualItemRect(child<QListWidget>(lists, "AcrList")->item(0)).height(), ScaleByPixelsPerInch(19 + 2));
    // Without a bank data file the clue bank bar stays hidden.
    EXPECT_FALSE(child<QToolBar>(editor, "ClueBar")->isVisibleTo(editor));
    WriteSetting("DefsFontSize", 15); // 25.5 rounds to 26
    // Reloading the list settings applies the new font size to both lists and their row height.
    lists->LoadListSettings();
    EXPECT_EQ(child<QListWidget>(lists, "AcrList")->visualItemRect(child<QListWidget>(lists, "AcrList")->item(0)).height(), ScaleByPixelsPerInch(26 + 2));
    EXPECT_EQ(child<QListWidget>(lists, "DwnList")->font().pointSize(), 15);

    // Leaving clue mode parks both; the grid's clicks keep selecting from the clicked square.
    editor->CloseEditorTools();
    // Both windows are parked at the same offset from the screen's right edge, as leaving clue
    // mode does.
    editor->minimiseTo(screenMetrics().screenWidth - 2 * F);
    lists->minimiseTo(screenMetrics().screenWidth - 2 * F);
    state.setMode(EditMode::Fill); // as leaving clue mode sets it
    EXPECT_TRUE(editor->isMinimised());
    EXPECT_TRUE(lists->isMinimised());
    EXPECT_FALSE(editor->isNormalState());
    clickSquare(3, 1);
    // Outside clue mode a grid click puts the typing square on the clicked square.
    EXPECT_EQ(typingSquare(), (Square{3, 1}));

    // A grid highlight shown before entering clue mode is where the editor starts.
    enterClueMode();
    // Entering clue mode again starts the editor on the entry through the highlighted square, (3,
    // 1), which is 1-Across.
    EXPECT_EQ(editor->state(), walkStateOf(entry(1, Direction::Across)));
    EXPECT_EQ(lists->selectedRow(Direction::Across), 0);
}

TEST_F(ClueWindows, RestartWalkGoesBackToTheFirstEntryOnlyWhileShown) {
    open(kSmall);
    enterClueMode();
    child<QAction>(editor, "NextBtn")->trigger();
    child<QAction>(editor, "NextBtn")->trigger();
    // While the editor is shown, RestartWalk returns to 1-Across after two steps forward.
    editor->RestartWalk();
    EXPECT_EQ(editor->state(), walkStateOf(entry(1, Direction::Across)));

    child<QAction>(editor, "NextBtn")->trigger();
    const WalkState before = editor->state();
    // Once minimised, RestartWalk leaves the walk where it was.
    editor->minimiseTo(2000);
    editor->RestartWalk();
    EXPECT_EQ(editor->state(), before);
}

TEST_F(ClueWindows, TheClueBankBarAppearsWithADataFile) {
    // The setting is written before open so the editor shows the bank bar from the start.
    WriteSetting("BankDataFile", "/home/ann/clues.dbf");
    open(kSmall);
    enterClueMode();
    EXPECT_TRUE(child<QToolBar>(editor, "ClueBar")->isVisibleTo(editor));
    EXPECT_FALSE(child<QAction>(editor, "AddBtn")->isEnabled());
    EXPECT_EQ(child<QAction>(editor, "CluesBtn")->statusTip(), "Open clue database");
    // Showing entries only looks at the bank: a named file that is not there is not made.
    EXPECT_FALSE(QFileInfo::exists("/home/ann/clues.dbf"));
}

TEST_F(ClueWindows, EveryButtonOfTheEditorHasAnAccessibleName) {
    open(kSmall);
    enterClueMode();
    const QList<QToolButton*> buttons = editor->findChildren<QToolButton*>();
    // At least nine tool buttons are expected: arrows, paste, characters, bank, add, speed clue
    // and count.
    ASSERT_GE(buttons.size(), 9); // arrows, paste, characters, bank, add, speed clue, count
    for (const QToolButton* b : buttons) {
        // Toolbars' own extension buttons (">>") are Qt's and named by Qt.
        if (b->objectName() == QLatin1String("qt_toolbar_ext_button"))
            continue;
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
    }
    // The button checked is the one the toolbar made for PrevBtn, found through widgetForAction.
    EXPECT_EQ(child<QToolBar>(editor, "ToolBar1")->widgetForAction(child<QAction>(editor, "PrevBtn"))->accessibleName(), QStringLiteral("Previous definition"));
}

TEST_F(ClueWindows, AGridWithoutEntriesLeavesNothingToEdit) {
    open({"###", "###", "###"});
    enterClueMode();
    // A grid of blocks only has no entries, so the clue field is disabled and the across list is
    // empty.
    EXPECT_FALSE(child<QLineEdit>(editor, "DefEdit")->isEnabled());
    EXPECT_EQ(child<QListWidget>(lists, "AcrList")->count(), 0);
    type("lost");
    child<QAction>(editor, "NextBtn")->trigger();
    child<QAction>(editor, "PrevBtn")->trigger();
    // Typing and walking with nothing to edit write no clue slot and leave the document unedited.
    for (int slot = 1; slot <= kClueSlots; ++slot)
        EXPECT_EQ(record.clue(slot), "");
    EXPECT_FALSE(document->isEdited());
}
