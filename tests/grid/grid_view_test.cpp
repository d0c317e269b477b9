/*
 * Drives the grid view through simulated mouse, key and resize events on a real widget, and checks
 * the effects on the puzzle record, the document's selection and undo stack, and the grabbed
 * pixels. Each test builds a record, wraps it in a PuzzleDocument, shows a GridView over that
 * document and the fixture's shared edit state, and only then sends events, because sizing happens
 * in FormShow. The fixture fixes the screen metrics so a square is 30 pixels. That makes every
 * pixel coordinate and window size in the tests predictable, and TearDown restores the default
 * metrics.
 */
#include "colour_names.h"
#include "cp1252.h"
#include "fake_dialogs.h"
#include "grid_view.h"
#include "grid_state.h"
#include "puzzle_state.h"
#include "screen_metrics.h"
#include "settings.h"
#include "test_support.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QUndoStack>

using namespace quadrel;
using quadrel::test::makeRecord;
using quadrel::test::openGrid;

namespace {


// The grid as makeRecord takes it.
QStringList gridRows(const PuzzleRecord& record) {
    // Rows are built top to bottom and columns left to right, with squares addressed as (column,
    // row) from 1. The result can then be compared row by row with the strings makeRecord
    // accepted.
    QStringList rows;
    for (int r = 1; r <= record.side(); ++r) {
        QString row;
        for (int c = 1; c <= record.side(); ++c) {
            const std::uint8_t code = record.square(c, r);
            // Black, empty and query squares get their marker characters. Any other code is
            // widened straight to a UTF-16 unit, so the text matches the typed letter only where
            // the stored code equals that letter's code point.
            row += code == BlackSquare   ? QChar(u'#')
                   : code == EmptySquare ? QChar(u'.')
                   : code == QuerySquare ? QChar(u'?')
                                         : QChar(char16_t(code));
        }
        rows.append(row);
    }
    return rows;
}

// Black squares are collected in row-major order, top row first. Expected vectors in the tests
// must list squares in that order, because vector equality is order-sensitive.
std::vector<Square> blackSquares(const PuzzleRecord& record) {
    std::vector<Square> squares;
    for (int r = 1; r <= record.side(); ++r) {
        for (int c = 1; c <= record.side(); ++c) {
            if (record.isBlack(c, r))
                squares.push_back({c, r});
        }
    }
    return squares;
}

// Counts the entries the grid reports chosen, as the clue editor hears them.
struct ChosenEntries {
    int calls = 0;
    // The connection has no context object, so it stays live as long as the form does. Each
    // emission of entryChosen adds one, whatever entry was chosen.
    explicit ChosenEntries(GridView& form) {
        QObject::connect(&form, &GridView::entryChosen, [this] { ++calls; });
    }
};

class GridFormTest : public quadrel::test::QuadrelTest {
protected:
    // Fill mode is the starting mode for every test. Design and clue tests switch mode explicitly
    // after this.
    void SetUp() override {
        QuadrelTest::SetUp();
        ScreenMetrics m;
        m.fullScreenClientHeight = 830; // a nominal square of 30 pixels
        m.menuHeight = 20;
        setScreenMetrics(m);
        state.setMode(EditMode::Fill);
    }
    void TearDown() override {
        // The metrics are process-wide, so they are put back to defaults here to keep the 30-pixel
        // square from leaking into other test suites.
        setScreenMetrics(ScreenMetrics{});
        QuadrelTest::TearDown();
    }

    GridEditState state;

    // Returns the pixel centre of square [c, r] at the form's current CellSize. At 30 pixels, [4,
    // 1] gives (3*30+15, 0*30+15) = (105, 15). Because it reads CellSize live, clicks stay on
    // target after a resize.
    static QPoint centre(const GridView& form, int c, int r) {
        return {(c - 1) * form.CellSize + form.CellSize / 2, (r - 1) * form.CellSize + form.CellSize / 2};
    }
    static void click(GridView& form, Qt::MouseButton button, int c, int r) {
        QTest::mouseClick(&form, button, Qt::NoModifier, centre(form, c, r));
    }
    // Builds the MouseMove event by hand so that the held buttons and keyboard modifiers reach the
    // view. The view uses them to decide whether a drag paints, erases or does nothing.
    static void moveTo(GridView& form, int c, int r, Qt::MouseButtons held,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at = centre(form, c, r);
        QMouseEvent move(QEvent::MouseMove, at, form.mapToGlobal(at), Qt::NoButton, held, modifiers);
        QApplication::sendEvent(&form, &move);
    }
    // The key code comes from the upper-cased character, while the event text keeps the typed
    // case. The view therefore sees lower-case text for lower-case input.
    static void type(GridView& form, const QString& text) {
        for (QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, &form, Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }
    static Square typingSquare(const GridView& form) { return form.document().selection().square; }
    static std::optional<Direction> highlight(const GridView& form) { return form.document().selection().direction; }
    // The alpha byte is masked off so results compare directly with 0xRRGGBB constants.
    static QRgb pixel(GridView& form, int x, int y) {
        return form.grab().toImage().pixel(x, y) & 0xFFFFFF;
    }
};

// ---- designing ----

TEST_F(GridFormTest, DesignClicksAreMirroredBySymmetry) {
    // Each case gives a symmetry mode, the clicked square and the black squares expected
    // afterwards. On a 15 grid, mode 1 maps [c, r] to [16-c, 16-r], so [2, 3] pairs with [14, 13].
    // Mode 2 maps [c, r] to [16-c, r], so [2, 3] pairs with [14, 3]. Mode 0 adds no partner.
    state.setMode(EditMode::Design);
    const struct {
        int mode;
        Square clicked;
        std::vector<Square> black;
    } cases[] = {
        {0, {2, 3}, {{2, 3}}},
        {1, {2, 3}, {{2, 3}, {14, 13}}},
        {2, {2, 3}, {{2, 3}, {14, 3}}},
        {1, {8, 8}, {{8, 8}}}, // the centre is its own mirror
        {2, {8, 5}, {{8, 5}}}, // so is the centre column
        {1, {15, 1}, {{15, 1}, {1, 15}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << " [" << c.clicked.column << "," << c.clicked.row << "]");
        // A fresh record, document and view per case keeps the earlier cases' black squares and
        // undo history out of the next one.
        PuzzleRecord record = openGrid(15);
        PuzzleDocument document(record);
        GridView form(document, state);
        form.FormShow();
        state.setSymmetry(Symmetry(c.mode));
        // Marking the document saved just before the click lets isEdited show that the click
        // itself set the edited flag.
        document.markSaved();
        click(form, Qt::LeftButton, c.clicked.column, c.clicked.row);
        EXPECT_EQ(blackSquares(record), c.black);
        EXPECT_TRUE(document.isEdited());

        // Any other button whitens the same squares again.
        click(form, Qt::MiddleButton, c.clicked.column, c.clicked.row);
        EXPECT_EQ(blackSquares(record), std::vector<Square>{});
    }
}

TEST_F(GridFormTest, DraggingWithOneButtonPaintsOrErasesSquareBySquare) {
    state.setMode(EditMode::Design);
    PuzzleRecord record = openGrid(15);
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    // Under mode 1 each painted square also blackens its rotational partner on the 15 grid. [1,
    // 1], [2, 1] and [5, 1] bring in [15, 15], [14, 15] and [11, 15].
    state.setSymmetry(Symmetry(1));

    QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, centre(form, 1, 1));
    moveTo(form, 2, 1, Qt::LeftButton);
    moveTo(form, 5, 1, Qt::LeftButton); // the pointer jumped: [3, 1] and [4, 1] are not touched
    QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, centre(form, 5, 1));
    EXPECT_EQ(blackSquares(record),
              (std::vector<Square>{{1, 1}, {2, 1}, {5, 1}, {11, 15}, {14, 15}, {15, 15}}));
    // The drag is one undo step; the press on an already black square that
    // starts the next drag does not join it.
    EXPECT_EQ(document.undoStack().count(), 1);
    // The press lands on [1, 1], which is already black. The drag to [7, 7] paints [7, 7], and the
    // fact that it opens a second undo entry shows that each press starts its own step.
    QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, centre(form, 1, 1));
    moveTo(form, 7, 7, Qt::LeftButton);
    QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, centre(form, 7, 7));
    EXPECT_EQ(document.undoStack().count(), 2);
    document.undoStack().undo();
    EXPECT_EQ(blackSquares(record),
              (std::vector<Square>{{1, 1}, {2, 1}, {5, 1}, {11, 15}, {14, 15}, {15, 15}}));

    // Pressing the right button on white [3, 3] and dragging to [2, 1] erases [2, 1] and its
    // partner [14, 15]. That leaves four black squares.
    QTest::mousePress(&form, Qt::RightButton, Qt::NoModifier, centre(form, 3, 3));
    moveTo(form, 2, 1, Qt::RightButton);
    EXPECT_EQ(blackSquares(record), (std::vector<Square>{{1, 1}, {5, 1}, {11, 15}, {15, 15}}));

    // Two buttons, a modifier key, or no button: the move does nothing.
    moveTo(form, 3, 2, Qt::LeftButton | Qt::RightButton);
    moveTo(form, 4, 2, Qt::LeftButton, Qt::ShiftModifier);
    moveTo(form, 5, 2, Qt::NoButton);
    EXPECT_EQ(blackSquares(record).size(), 4u);

    // In fill mode a drag does not design.
    state.setMode(EditMode::Fill);
    // Left held alone would paint in design mode; here nothing changes, so the drag handling is
    // gated on the mode rather than only on the buttons.
    moveTo(form, 6, 2, Qt::LeftButton);
    EXPECT_EQ(blackSquares(record).size(), 4u);
}

TEST_F(GridFormTest, ChangedSquaresLoseTheirRecordedClues) {
    state.setMode(EditMode::Design);
    PuzzleRecord record = makeRecord({"CAT..", ".....", ".....", ".....", "....."});
    // [1, 1] starts across slot 5 and down slot 6. Blackening it clears both clue texts and zeroes
    // both slot numbers.
    record.slots(1, 1) = {5, 6};
    record.setClue(5, "Pet");
    record.setClue(6, "Feline, down");
    record.slots(1, 2).AcrossSlot = 7; // an entry starting elsewhere keeps its clue
    record.setClue(7, "Kept");
    // With symmetry 1 on this 5 grid, [1, 1] mirrors to [5, 5]. The down slot recorded at [5, 5]
    // is therefore cleared as well.
    record.slots(5, 5).DownSlot = 9; // the mirror square's clue goes too
    record.setClue(9, "Mirror");
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    state.setSymmetry(Symmetry(1));

    click(form, Qt::LeftButton, 1, 1);
    EXPECT_EQ(record.square(1, 1), BlackSquare);
    EXPECT_EQ(record.square(5, 5), BlackSquare);
    EXPECT_EQ(record.clue(5), QByteArray());
    EXPECT_EQ(record.clue(6), QByteArray());
    EXPECT_EQ(record.clue(9), QByteArray());
    EXPECT_EQ(record.slots(1, 1).AcrossSlot, 0);
    EXPECT_EQ(record.slots(1, 1).DownSlot, 0);
    EXPECT_EQ(record.slots(5, 5).DownSlot, 0);
    EXPECT_EQ(record.clue(7), QByteArray("Kept"));
    EXPECT_EQ(record.slots(1, 2).AcrossSlot, 7);

    // A right click on a letter empties it and the clues recorded there; it stays white.
    state.setSymmetry(Symmetry(0));
    record.slots(2, 1).DownSlot = 12;
    record.setClue(12, "Exhausted");
    click(form, Qt::RightButton, 2, 1);
    EXPECT_EQ(record.square(2, 1), EmptySquare);
    EXPECT_EQ(record.clue(12), QByteArray());
    EXPECT_EQ(record.slots(2, 1).DownSlot, 0);
}

TEST_F(GridFormTest, DesignIgnoresKeysAndPointsOffTheGrid) {
    state.setMode(EditMode::Design);
    PuzzleRecord record = openGrid(15);
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    // The selection is set and the document is marked saved before any input. The typed "ab"
    // therefore has a live selection to write through, yet isEdited can still detect any change it
    // makes.
    document.setSelection({{1, 1}, Direction::Across}); // a selection left over from filling
    document.markSaved();
    type(form, QStringLiteral("ab"));
    // ToggleSquare takes pixel coordinates. At 30 pixels a 15 grid covers 0 to 450, so an x of -3
    // and a y of 455 both fall outside it and must change nothing.
    form.ToggleSquare(-3, 40, GridButton::Left); // dragged out past the left edge
    form.ToggleSquare(40, 455, GridButton::Left);
    EXPECT_EQ(blackSquares(record), std::vector<Square>{});
    EXPECT_EQ(gridRows(record), gridRows(openGrid(15)));
    EXPECT_FALSE(document.isEdited());
}

// ---- selecting and typing ----

TEST_F(GridFormTest, AClickSelectsFromTheClickedSquareWhileTheClueEditorIsMinimised) {
    PuzzleRecord record = makeRecord({"#.....", "......", "......", "......", "......", "......"});
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    // Row 1 starts with a black square, so the across entry runs from [2, 1] to [6, 1]. In fill
    // mode the selection starts at the clicked square itself.
    const QPoint at = centre(form, 4, 1); // the third square of the across entry
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(highlight(form), Direction::Across);
    EXPECT_EQ(typingSquare(form), (Square{4, 1}));
    const QRgb yellow = 0xFFFF00;
    // The probe points are square centres: x 45 is [2, 1], x 105 is [4, 1] and x 165 is [6, 1].
    // Only squares from the click onward are highlighted.
    EXPECT_NE(pixel(form, 45, 15), yellow); // [2, 1] is not highlighted
    EXPECT_EQ(pixel(form, 105, 15), yellow);
    EXPECT_EQ(pixel(form, 165, 15), yellow);
    type(form, QStringLiteral("x"));
    EXPECT_EQ(gridRows(record)[0], QStringLiteral("#..X.."));

    // The same with the clue windows showing selects the whole entry and tells it.
    ChosenEntries editor(form);
    // In clue mode the same click moves the typing square back to the run start [2, 1], highlights
    // the whole entry and emits entryChosen once.
    state.setMode(EditMode::Clues);
    QTest::mouseClick(&form, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(typingSquare(form), (Square{2, 1}));
    EXPECT_EQ(pixel(form, 45, 15), yellow);
    EXPECT_EQ(editor.calls, 1);
    // A right click selects down. [4, 5] lies in column 4's run, which begins at [4, 1].
    QTest::mouseClick(&form, Qt::RightButton, Qt::NoModifier, centre(form, 4, 5));
    EXPECT_EQ(highlight(form), Direction::Down);
    EXPECT_EQ(typingSquare(form), (Square{4, 1}));
    EXPECT_EQ(typingSquare(form).column, 4);
    EXPECT_EQ(editor.calls, 2);

    // Minimised, the editor is still told.
    state.setMode(EditMode::Fill);
    // In fill mode the right click keeps the clicked square [3, 4] as the typing square, but
    // entryChosen is still emitted.
    click(form, Qt::RightButton, 3, 4);
    EXPECT_EQ(typingSquare(form), (Square{3, 4}));
    EXPECT_EQ(editor.calls, 3);

    // A black square ends the selection; the editor hears nothing.
    click(form, Qt::LeftButton, 1, 1);
    EXPECT_EQ(highlight(form), std::nullopt);
    EXPECT_NE(pixel(form, 105, 105), yellow);
    EXPECT_EQ(editor.calls, 3);
}

TEST_F(GridFormTest, SwappedButtonsSelectDownWithTheLeftButton) {
    PuzzleRecord record = openGrid(5);
    PuzzleDocument document(record);
    GridView form(document, state);
    // Clue mode is set before FormShow; the mode is read from the shared state at click time, not
    // at show.
    state.setMode(EditMode::Clues);
    form.FormShow();
    state.setButtonsSwapped(true);
    // With the buttons swapped, a left click at [3, 3] on the open 5 grid selects down from the
    // column's run start [3, 1]. A right click selects across from [1, 3].
    click(form, Qt::LeftButton, 3, 3);
    EXPECT_EQ(highlight(form), Direction::Down);
    EXPECT_EQ(typingSquare(form), (Square{3, 1}));
    click(form, Qt::RightButton, 3, 3);
    EXPECT_EQ(highlight(form), Direction::Across);
    EXPECT_EQ(typingSquare(form), (Square{1, 3}));
    click(form, Qt::MiddleButton, 3, 3); // no run start for the middle button
    EXPECT_EQ(highlight(form), Direction::Across);
    EXPECT_EQ(typingSquare(form), (Square{3, 3}));
}

TEST_F(GridFormTest, TypingFillsTheEntryAndEndsAtItsLastSquare) {
    PuzzleRecord record = makeRecord({"..#..", ".....", "#....", "..XYZ", "....."});
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    document.markSaved();
    // Row 1 is "..#..", so the across run from [1, 1] covers only [1, 1] and [2, 1]. Filling its
    // last square ends the selection, and the extra "c" then has no target.
    click(form, Qt::LeftButton, 1, 1);
    type(form, QStringLiteral("ab"));
    EXPECT_EQ(gridRows(record)[0], QStringLiteral("AB#.."));
    EXPECT_EQ(highlight(form), std::nullopt);
    EXPECT_TRUE(document.isEdited());
    type(form, QStringLiteral("c"));
    EXPECT_EQ(gridRows(record)[0], QStringLiteral("AB#.."));

    // Column 2 is all white, and typing starts at the clicked square [2, 2]. "dog" fills [2, 2],
    // [2, 3] and [2, 4], and the typing square stops at [2, 5] with the down direction kept,
    // because that square is still unfilled.
    click(form, Qt::RightButton, 2, 2);
    type(form, QStringLiteral("dog"));
    EXPECT_EQ(gridRows(record), QStringList({"AB#..", ".D...", "#O...", ".GXYZ", "....."}));
    EXPECT_EQ(typingSquare(form), (Square{2, 5}));
    EXPECT_EQ(highlight(form), Direction::Down);

    // "+" marks a query, Enter skips, space and Delete empty; all move on.
    click(form, Qt::LeftButton, 1, 4);
    type(form, QStringLiteral("+"));
    QTest::keyClick(&form, Qt::Key_Return);
    type(form, QStringLiteral(" "));
    QTest::keyClick(&form, Qt::Key_Delete);
    type(form, QStringLiteral("+"));
    EXPECT_EQ(gridRows(record)[3], QStringLiteral("?G..?"));
    EXPECT_EQ(record.square(1, 4), QuerySquare);
    EXPECT_EQ(highlight(form), std::nullopt);
}

TEST_F(GridFormTest, BackspaceStepsBackWithoutErasing) {
    PuzzleRecord record = makeRecord({"WORD.", ".....", ".....", "...#.", "....."});
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    // Row 1 is "WORD.", so the across run spans all five squares and typing starts at [3, 1].
    click(form, Qt::LeftButton, 3, 1);
    QTest::keyClick(&form, Qt::Key_Backspace);
    EXPECT_EQ(typingSquare(form), (Square{2, 1}));
    QTest::keyClick(&form, Qt::Key_Backspace);
    QTest::keyClick(&form, Qt::Key_Backspace); // the first square: stays
    EXPECT_EQ(typingSquare(form), (Square{1, 1}));
    EXPECT_EQ(highlight(form), Direction::Across);
    EXPECT_EQ(gridRows(record)[0], QStringLiteral("WORD."));
    type(form, QStringLiteral("c"));
    EXPECT_EQ(gridRows(record)[0], QStringLiteral("CORD."));

    // On a run of one square Backspace stays and ends the selection.
    click(form, Qt::LeftButton, 5, 4);
    QTest::keyClick(&form, Qt::Key_Backspace);
    EXPECT_EQ(typingSquare(form), (Square{5, 4}));
    EXPECT_EQ(highlight(form), std::nullopt);
}

TEST_F(GridFormTest, TheGridLanguageDecidesWhichLettersAreTaken) {
    // Each case writes the GridLanguage setting before the view is created, so the view is
    // expected to apply it to keys typed afterwards. Only accepted characters advance the typing
    // square, which is why the stored text is packed from the left and padded with empty squares.
    // Lower-case letters the language takes are stored as capitals, as a becomes A.
    const struct {
        int language;
        QString typed;
        QString stored;
    } cases[] = {
        {4, QStringLiteral("Äaäéß"), QStringLiteral("ÄAß..")}, // German: capitals only
        {0, QStringLiteral("Äb?-z"), QStringLiteral("BZ...")},
        {42, QStringLiteral("ÑÄq"), QStringLiteral("Q....")},  // unknown: English
        {8, QStringLiteral("ÛÑŒ×Ÿ"), QStringLiteral("ÑŒŸ..")}, // Û is the black-square code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        WriteSetting(QStringLiteral("GridLanguage"), c.language);
        PuzzleRecord record = openGrid(5);
        PuzzleDocument document(record);
        GridView form(document, state);
        form.FormShow();
        click(form, Qt::LeftButton, 1, 1);
        type(form, c.typed);
        QString stored;
        for (int col = 1; col <= 5; ++col) {
            const std::uint8_t code = record.square(col, 1);
            // Stored codes are decoded through the CP1252 table so the expectation can be written
            // as Unicode text.
            stored += code == EmptySquare ? QChar(u'.') : QChar(cp1252ToUnicode(code));
        }
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(GridFormTest, ArrowKeysMoveTheTypingSquareAndChooseTheDirection) {
    // Row 2 blacks out columns 3 to 5 and [2, 3] is black, which gives the arrows black squares to
    // jump and an edge to stop at.
    PuzzleRecord record = makeRecord({
        ".....",
        "..###",
        ".#...",
        ".....",
        ".....",
    });
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    state.setButtonsSwapped(true);               // arrows ignore it
    click(form, Qt::RightButton, 2, 2);    // across from [2, 2]
    // [3, 2] to [5, 2] are all black, so there is no white square to the right and the typing
    // square stays put.
    QTest::keyClick(&form, Qt::Key_Right); // black up to the edge: stays
    EXPECT_EQ(typingSquare(form), (Square{2, 2}));
    EXPECT_EQ(highlight(form), Direction::Across);
    QTest::keyClick(&form, Qt::Key_Down); // over the black square to [2, 4], down
    EXPECT_EQ(typingSquare(form), (Square{2, 4}));
    EXPECT_EQ(highlight(form), Direction::Down);
    QTest::keyClick(&form, Qt::Key_Left);
    QTest::keyClick(&form, Qt::Key_Left); // column 1: turns across without moving
    EXPECT_EQ(typingSquare(form), (Square{1, 4}));
    EXPECT_EQ(highlight(form), Direction::Across);
    QTest::keyClick(&form, Qt::Key_Up);
    EXPECT_EQ(typingSquare(form), (Square{1, 3}));
    EXPECT_EQ(highlight(form), Direction::Down);
    EXPECT_TRUE(state.buttonsSwapped());
    // Arrow keys must leave the grid contents untouched. The comparison rebuilds the original
    // layout, because the test already knows it has not typed anything.
    EXPECT_EQ(gridRows(record), gridRows(makeRecord({".....", "..###", ".#...", ".....", "....."})));

    // With the clue windows showing, an arrow selects the whole entry it lands in.
    state.setMode(EditMode::Clues);
    // From [1, 3], Right passes the black [2, 3] and lands on [3, 3].
    QTest::keyClick(&form, Qt::Key_Right); // [3, 3]
    QTest::keyClick(&form, Qt::Key_Down);  // [3, 4], but its down entry starts at [3, 3]
    EXPECT_EQ(typingSquare(form), (Square{3, 3}));
    // In clue mode each landing square is replaced by the start of the entry in the arrow's
    // direction. Column 3's down run starts at [3, 3] because [3, 2] is black, and column 1 is
    // white from the top.
    QTest::keyClick(&form, Qt::Key_Left); // [1, 3]
    QTest::keyClick(&form, Qt::Key_Down); // [1, 4], whose down entry starts at [1, 1]
    EXPECT_EQ(typingSquare(form), (Square{1, 1}));
    EXPECT_EQ(typingSquare(form).row, 1);

    // Without a selection keys do nothing.
    click(form, Qt::LeftButton, 3, 2);
    QTest::keyClick(&form, Qt::Key_Right);
    EXPECT_EQ(highlight(form), std::nullopt);
}

TEST_F(GridFormTest, TypingNeverOverwritesASquareBlackenedSinceTheSelection) {
    PuzzleRecord record = openGrid(5);
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    click(form, Qt::LeftButton, 2, 2);
    // The design click blackens [2, 2] under the still-live fill selection. Typing afterwards must
    // neither overwrite it nor keep the selection.
    state.setMode(EditMode::Design); // the selection outlives designing
    click(form, Qt::LeftButton, 2, 2);
    state.setMode(EditMode::Fill);
    type(form, QStringLiteral("a"));
    QTest::keyClick(&form, Qt::Key_Right);
    EXPECT_EQ(record.square(2, 2), BlackSquare);
    EXPECT_EQ(highlight(form), std::nullopt);
}

// ---- showing and sizing ----

TEST_F(GridFormTest, ShowSizesTheWindowToTheGridAndResizingSnapsToWholeSquares) {
    PuzzleRecord record = openGrid(15);
    PuzzleDocument document(record);
    document.setPath(QStringLiteral("/home/ann/Puzzles/Sunday Special.xwd"));
    GridView form(document, state);
    // Before FormShow the resize has no effect on the square size, which stays at the nominal 30.
    form.resize(100, 100); // before the first show resizing means nothing
    EXPECT_EQ(form.CellSize, 30);
    form.FormShow();
    // The window is 15 squares times 30 pixels plus one for the shared closing border line:
    // 15*30+1 = 451.
    EXPECT_EQ(form.size(), QSize(451, 451));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Sunday Special"));
    // The point size follows the square size. At 30 pixels it is 16, and at 45 pixels it is
    // 16*45/30 = 24.
    EXPECT_EQ(form.font().pointSize(), 16);

    click(form, Qt::LeftButton, 3, 3);
    // The square size is taken from the width: (400-1)/15 rounds down to 26, and the window snaps
    // to 15*26+1 = 391 on both sides. The resize also drops the selection made at [3, 3].
    form.resize(400, 451);
    EXPECT_EQ(form.CellSize, 26);
    EXPECT_EQ(form.size(), QSize(391, 391));
    EXPECT_EQ(highlight(form), std::nullopt);
    // The 300-pixel height is ignored: (676-1)/15 = 45, so the window becomes 676 square.
    form.resize(676, 300); // width decides
    EXPECT_EQ(form.CellSize, 45);
    EXPECT_EQ(form.size(), QSize(676, 676));
    EXPECT_EQ(form.font().pointSize(), 24);
    // Twenty pixels cannot hold 15 squares, so the size is clamped to kMinCellSize. The click on
    // [15, 15] still lands because centre uses the clamped size.
    form.resize(20, 20);
    EXPECT_EQ(form.CellSize, GridView::kMinCellSize);
    click(form, Qt::LeftButton, 15, 15);
    EXPECT_EQ(highlight(form), Direction::Across);

    // A new puzzle starts again at the nominal size.
    PuzzleRecord small = openGrid(13);
    // The view's document holds this record, so the assignment swaps the puzzle in place. FormShow
    // then resets to the nominal 30-pixel square, giving 13*30+1 = 391.
    record = small;
    form.FormShow();
    EXPECT_EQ(form.CellSize, 30);
    EXPECT_EQ(form.size(), QSize(391, 391));
    EXPECT_EQ(form.font().pointSize(), 16);
}

TEST_F(GridFormTest, InsideAnMdiAreaTheClientAreaIsSizedAndMinimisingHides) {
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    PuzzleRecord record = openGrid(15);
    PuzzleDocument document(record);
    document.setPath(QStringLiteral("/home/ann/Puzzles/Sunday Special.xwd"));
    // The view is heap-allocated because addToArea places it in a QMdiSubWindow inside the area.
    auto* form = new GridView(document, state);
    QMdiSubWindow* sub = form->addToArea(area);
    form->FormShow();
    EXPECT_EQ(form->size(), QSize(451, 451));
    EXPECT_EQ(sub->windowTitle(), QStringLiteral("Sunday Special"));

    // Taking 51 pixels off the subwindow leaves the client 400 wide, which gives the same 26-pixel
    // square and 391-pixel size as the standalone case.
    sub->resize(sub->size() - QSize(51, 0));
    EXPECT_EQ(form->CellSize, 26);
    EXPECT_EQ(form->size(), QSize(391, 391));

    // Minimising is turned into hiding with the minimised state cleared, so a later FormShow can
    // bring the window back at full nominal size.
    sub->showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(sub->isVisible());
    EXPECT_FALSE(sub->windowState() & Qt::WindowMinimized);
    form->FormShow();
    EXPECT_TRUE(sub->isVisible());
    EXPECT_EQ(form->size(), QSize(451, 451));
}

TEST_F(GridFormTest, MinimisingAStandaloneWindowHidesIt) {
    PuzzleRecord record = openGrid(11);
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    form.showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(GridFormTest, SettingsGiveColoursFontAndCursor) {
    // Every setting is written before FormShow, which reads them. The later part calls
    // LoadGridSettings directly to re-read them.
    WriteSetting(QStringLiteral("UseCursors"), 1);
    WriteSetting(QStringLiteral("FilledSqColor"), "clNavy");
    WriteSetting(QStringLiteral("HiliteSqColor"), "$0080FF80"); // light green
    WriteSetting(QStringLiteral("FontName"), "Courier New");
    WriteSetting(QStringLiteral("FontSize"), 12);
    WriteSetting(QStringLiteral("FontStyle"), 3);
    PuzzleRecord record = openGrid(5);
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    EXPECT_EQ(form.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(form.FilledColor, QColor(0, 0, 128));
    EXPECT_EQ(form.HiliteColor, QColor(0x80, 0xFF, 0x80));
    EXPECT_EQ(form.BlankColor, QColor(Qt::white));
    EXPECT_EQ(form.font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(form.font().pointSize(), 12);
    EXPECT_TRUE(form.font().bold());
    EXPECT_TRUE(form.font().italic());
    EXPECT_FALSE(form.font().underline());
    // Pixel (0, 0) lies on the outer border line, which the test expects in the filled colour.
    EXPECT_EQ(pixel(form, 0, 0), 0x000080u);

    // A colour setting that names no colour: its default, and the user is told once.
    test::FakeDialogs fake;
    installDialogs(&fake);
    WriteSetting(QStringLiteral("UseCursors"), 0);
    WriteSetting(QStringLiteral("BlankSqColor"), "clWhit");
    // BlankColor is set to red first, so finding white afterwards proves that the failed lookup
    // assigned the default rather than keeping the old value.
    form.BlankColor = Qt::red;
    EXPECT_NO_THROW(form.LoadGridSettings());
    // The second load reads the same bad value, yet the message count below must stay at one.
    EXPECT_NO_THROW(form.LoadGridSettings());
    EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(form.BlankColor, QColor(Qt::white));
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_TRUE(fake.messages[0].text.contains(QStringLiteral("BlankSqColor")));
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::Warning);
    installDialogs(nullptr);
}

// ---- drawing ----

TEST_F(GridFormTest, SquaresShareOnePixelBordersAndTheRunIsHighlighted) {
    PuzzleRecord record = makeRecord({"A.#", "?..", ".#."});
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    // [2, 3] is black, so the down run from [2, 2] is the single square [2, 2].
    click(form, Qt::RightButton, 2, 2); // down: [2, 2] only, [2, 3] is black
    const QImage image = form.grab().toImage();
    ASSERT_EQ(image.size(), QSize(91, 91));
    const auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    for (int i = 0; i <= 90; ++i) {
        // At 30 pixels the grid lines sit at 0, 30, 60 and 90. Neighbouring squares share one
        // line, which is why the image is 3*30+1 = 91 wide.
        for (int line : {0, 30, 60, 90}) {
            EXPECT_EQ(at(line, i), 0u) << line << "," << i;
            EXPECT_EQ(at(i, line), 0u) << i << "," << line;
        }
    }
    EXPECT_EQ(at(75, 15), 0u);        // black square
    EXPECT_EQ(at(45, 75), 0u);        // black square
    EXPECT_EQ(at(32, 32), 0xFFFF00u); // the highlighted run
    EXPECT_EQ(at(58, 58), 0xFFFF00u);
    EXPECT_EQ(at(62, 32), 0xFFFFFFu); // [3, 2] is not in the down run

    // Letters and "?" are drawn inside their squares; empty squares stay blank.
    const auto inkIn = [&](int c, int r) {
        int ink = 0;
        for (int y = (r - 1) * 30 + 1; y < r * 30; ++y) {
            for (int x = (c - 1) * 30 + 1; x < c * 30; ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        }
        return ink;
    };
    EXPECT_GT(inkIn(1, 1), 20);
    EXPECT_GT(inkIn(1, 2), 10);
    EXPECT_EQ(inkIn(2, 1), 0);
    EXPECT_EQ(inkIn(1, 3), 0);

    // The square is kept but the direction is cleared, which removes the highlight while leaving
    // the typing position.
    document.setSelection({document.selection().square, std::nullopt});
    EXPECT_EQ(highlight(form), std::nullopt);
    EXPECT_EQ(pixel(form, 45, 45), 0xFFFFFFu);
}

TEST_F(GridFormTest, GuidelinesMarkTheCentreColumnAndRow) {
    for (int n : {15, 13}) {
        SCOPED_TRACE(n);
        state.setGuidelines(false);
        PuzzleRecord record = openGrid(n);
        // [1, n/2+1] is the first square of the centre row. The centre line crossing it lets the
        // test check that black squares stay black under a guideline.
        record.setSquare(1, n / 2 + 1, BlackSquare);
        PuzzleDocument document(record);
        GridView form(document, state);
        form.FormShow();
        // middle is the pixel centre of the centre column and row: 7*30+15 = 225 for n = 15, and
        // 6*30+15 = 195 for n = 13.
        const int middle = (n / 2) * 30 + 15;
        auto redPixels = [&](bool vertical, int at) {
            const QImage image = form.grab().toImage();
            int red = 0;
            for (int i = 0; i < image.width(); ++i)
                red += (image.pixel(vertical ? at : i, vertical ? i : at) & 0xFFFFFF) == 0xFF0000;
            return red;
        };
        EXPECT_EQ(redPixels(true, middle), 0);
        state.setGuidelines(true);
        // FormPaint is called explicitly after the guidelines are turned on, so the next grab
        // shows them.
        form.FormPaint();
        EXPECT_GT(redPixels(true, middle), n * 10);
        EXPECT_GT(redPixels(false, middle), n * 10);
        // One square off the centre, the only red pixel in the column is where the horizontal
        // guideline crosses it.
        EXPECT_EQ(redPixels(true, middle - 30), 1); // where the centre row's line crosses
        EXPECT_EQ(redPixels(true, middle + 30), 1);
        EXPECT_EQ(pixel(form, 15, middle), 0u); // the line leaves black squares black
        const QRgb highlightUnder = pixel(form, middle, middle);
        EXPECT_TRUE(highlightUnder == 0xFF0000u || highlightUnder == 0xFFFFFFu);
    }
}

// However large the grid font, a letter never paints over its neighbours: the
// largest size the settings take is clipped to the square, and a larger one
// written by hand reads as the default.
TEST_F(GridFormTest, ALetterStaysInsideItsSquare) {
    test::FakeDialogs fake;
    installDialogs(&fake);
    // 72 is accepted as given. 400 is rejected in favour of the default 16 and reported once; the
    // single message checked after the loop therefore comes from the 400 case.
    for (const int size : {72, 400}) {
        SCOPED_TRACE(size);
        WriteSetting(QStringLiteral("FontSize"), size);
        PuzzleRecord record = makeRecord({"...", ".W.", "..."});
        PuzzleDocument document(record);
        GridView form(document, state);
        form.FormShow();
        // Either way the square is 30 pixels, so a 72-point W must be clipped to [2, 2] for the
        // neighbour checks below to find no ink.
        EXPECT_EQ(form.font().pointSize(), size == 72 ? 72 : 16);
        const QImage image = form.grab().toImage();
        const auto inkIn = [&](int c, int r) {
            int ink = 0;
            for (int y = (r - 1) * 30 + 1; y < r * 30; ++y) {
                for (int x = (c - 1) * 30 + 1; x < c * 30; ++x)
                    ink += qGray(image.pixel(x, y)) < 128;
            }
            return ink;
        };
        EXPECT_GT(inkIn(2, 2), 20);
        for (int r = 1; r <= 3; ++r) {
            for (int c = 1; c <= 3; ++c) {
                if (c != 2 || r != 2) {
                    EXPECT_EQ(inkIn(c, r), 0) << "square " << c << "," << r;
                }
            }
        }
    }
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_TRUE(fake.messages[0].text.contains(QStringLiteral("\"FontSize\" holds 400")));
    installDialogs(nullptr);
}

} // namespace

TEST_F(GridFormTest, SelectionsAndUndoFromElsewhereShowInTheGrid) {
    state.setMode(EditMode::Design);
    PuzzleRecord record = openGrid(5);
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    state.setSymmetry(Symmetry(0));
    // Symmetry 0 keeps the click to [2, 2], so a single undo restores the whole grid.
    click(form, Qt::LeftButton, 2, 2);
    EXPECT_EQ(pixel(form, centre(form, 2, 2).x(), centre(form, 2, 2).y()), 0x000000u);
    document.undoStack().undo();
    EXPECT_EQ(record.square(2, 2), EmptySquare);
    EXPECT_EQ(pixel(form, centre(form, 2, 2).x(), centre(form, 2, 2).y()), 0xFFFFFFu);

    // Another window selects an entry: the grid highlights it and types there.
    state.setMode(EditMode::Fill);
    // The selection is set on the document rather than through the view, and the view must pick it
    // up for both its highlight and its typing.
    document.setSelection({{1, 3}, Direction::Down});
    EXPECT_EQ(highlight(form), Direction::Down);
    EXPECT_EQ(typingSquare(form), (Square{1, 3}));
    EXPECT_EQ(pixel(form, centre(form, 1, 5).x() + 8, centre(form, 1, 5).y() + 8), 0xFFFF00u);
    // The down run from [1, 3] holds [1, 3], [1, 4] and [1, 5]. "AB" fills the first two, leaving
    // a zero byte at [1, 5], and the selection moves on to [1, 5] still running down.
    type(form, "AB");
    EXPECT_EQ(EntryText(record, 1, 3, Direction::Down), QByteArray("AB\0", 3));
    EXPECT_EQ(document.selection(), (Selection{{1, 5}, Direction::Down}));
    document.undoStack().undo(); // both letters: one step
    EXPECT_EQ(EntryText(record, 1, 3, Direction::Down), QByteArray(3, '\0'));
}

TEST_F(GridFormTest, ADragWhileFillingMarksARectangleAndAClickDropsIt) {
    PuzzleRecord record = openGrid(5);
    PuzzleDocument document(record);
    GridView form(document, state);
    form.FormShow();
    // In fill mode, pressing at [2, 2] and releasing at [3, 4] marks the rectangle spanned by the
    // two corners. It is listed row by row: columns 2 and 3 of rows 2 to 4.
    QTest::mousePress(&form, Qt::LeftButton, Qt::NoModifier, centre(form, 2, 2));
    moveTo(form, 3, 4, Qt::LeftButton);
    QTest::mouseRelease(&form, Qt::LeftButton, Qt::NoModifier, centre(form, 3, 4));
    EXPECT_EQ(form.markedRegion(), (std::vector<Square>{{2, 2}, {3, 2}, {2, 3}, {3, 3}, {2, 4}, {3, 4}}));
    EXPECT_EQ(gridRows(record), gridRows(openGrid(5))); // marking changes nothing in the puzzle
    click(form, Qt::LeftButton, 5, 5);
    EXPECT_TRUE(form.markedRegion().empty());
    // Designing never marks.
    state.setMode(EditMode::Design);
    // The same press-and-drag in design mode is handled as erasing, so no rectangle is marked.
    QTest::mousePress(&form, Qt::RightButton, Qt::NoModifier, centre(form, 1, 1));
    moveTo(form, 2, 2, Qt::RightButton);
    EXPECT_TRUE(form.markedRegion().empty());
}
