/*
 * Drives PuzzleDocument through typing, square toggles, clue and byline edits and whole-record
 * replacement, and checks that its QUndoStack undoes every edit back to the exact bytes of the
 * opened record and redoes it again. Typing within one entry and successive texts of one clue
 * merge into single steps, while a different entry starts a new one. The edited flag follows the
 * stack's clean point through saves, loads and explicit marks, and each undo reports through the
 * matching change signal. RecordDelta is checked for keeping only changed byte runs and mapping
 * them back to squares, clues and byline, and bylineBytes for trimming and clipping.
 */
#include "puzzle_document.h"
#include "puzzle_file.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <cstring>

using namespace quadrel;
using quadrel::test::makeRecord;

namespace {

// Views the whole record as raw bytes, so one comparison covers every field at once.
QByteArray bytesOf(const PuzzleRecord& r) { return QByteArray(reinterpret_cast<const char*>(&r), sizeof r); }

class PuzzleDocumentTest : public test::QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        record = makeRecord({"CAT..", ".....", ".....", ".....", "....."});
        record.Byline.setBytes("By Ann");
        // opened is the state before any edit; tests compare against it after undoing everything.
        opened = record;
        document.load(opened, QStringLiteral("/tmp/p.xwd"));
    }

    PuzzleRecord record;
    PuzzleRecord opened;
    // Declared after record, so record is initialised before the document is built on it; SetUp
    // then loads the opened copy under a path.
    PuzzleDocument document{record};
};

} // namespace

TEST_F(PuzzleDocumentTest, EveryKindOfEditUndoesToTheOpenedBytesAndRedoesToTheEdited) {
    QUndoStack& stack = document.undoStack();
    Square cursor{1, 2};
    document.setSelection({cursor, Direction::Across});
    for (char ch : QByteArray("DOG"))
        cursor = document.typeChar(cursor, Direction::Across, std::uint8_t(ch)).cursor;
    document.toggleSquare({5, 5}, GridButton::Left, Symmetry::Diagonal); // and its mirror [1, 1], whose clue goes
    document.setClue({2, 1}, Direction::Down, 2, "Letter after zed?");
    document.setByline("By Bea");
    PuzzleRecord replaced = document.record();
    replaced.Language = 4;
    // Only Language differs in the replacement, so its undo must restore exactly that field.
    document.replaceRecord(replaced, QStringLiteral("Transform"));
    EXPECT_TRUE(document.isEdited());
    const QByteArray edited = bytesOf(document.record());

    // Undoing every step must bring back the bytes loaded in SetUp, and the edited flag must
    // return to clean with them.
    while (stack.canUndo())
        stack.undo();
    EXPECT_EQ(bytesOf(document.record()), bytesOf(opened));
    EXPECT_FALSE(document.isEdited());
    while (stack.canRedo())
        stack.redo();
    EXPECT_EQ(bytesOf(document.record()), edited);
    EXPECT_TRUE(document.isEdited());
}

TEST_F(PuzzleDocumentTest, TypingInOneEntryIsOneStepAndAnotherEntryStartsANewOne) {
    QUndoStack& stack = document.undoStack();
    Square cursor{1, 2};
    document.setSelection({cursor, Direction::Across});
    for (char ch : QByteArray("ABCDE")) {
        const TypeOutcome out = document.typeChar(cursor, Direction::Across, std::uint8_t(ch));
        cursor = out.cursor;
        document.setSelection({cursor, out.selectionEnds ? std::optional<Direction>() : Direction::Across});
    }
    // Five letters typed along the entry starting at 1,2 count as one undo step, even with the
    // selection updated between keys.
    EXPECT_EQ(stack.count(), 1);
    document.setSelection({{1, 3}, Direction::Across});
    // Typing in another entry starts a second step, so one undo takes back only the Z.
    document.typeChar({1, 3}, Direction::Across, 'Z');
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    EXPECT_EQ(document.record().square(1, 3), EmptySquare);
    EXPECT_EQ(EntryText(document.record(), 1, 2, Direction::Across), QByteArray("ABCDE"));
    stack.undo();
    // The second undo empties all five squares, which read back as zero bytes.
    EXPECT_EQ(EntryText(document.record(), 1, 2, Direction::Across), QByteArray(5, '\0'));

    // A clue typed letter by letter is one step too; an edit that changes nothing is none.
    for (const char* text : {"P", "Pe", "Pet"})
        document.setClue({1, 1}, Direction::Across, 1, text);
    // Setting the clue to the text it already has returns false and adds no step; the three
    // growing texts before it merged into one step.
    EXPECT_FALSE(document.setClue({1, 1}, Direction::Across, 1, "Pet"));
    EXPECT_EQ(stack.count(), 1);
    // Setting clue slot 1 also wrote the across slot of square 1,1, and one undo must clear both
    // the clue and that slot.
    EXPECT_EQ(document.record().slots(1, 1).AcrossSlot, 1);
    stack.undo();
    EXPECT_EQ(document.record().clue(1), QByteArray());
    EXPECT_EQ(document.record().slots(1, 1).AcrossSlot, 0);
}

TEST_F(PuzzleDocumentTest, SavingMarksTheCleanStepAndLoadingStartsAFreshHistory) {
    QUndoStack& stack = document.undoStack();
    QSignalSpy edited(&document, &PuzzleDocument::editedChanged);
    document.toggleSquare({2, 2}, GridButton::Left, Symmetry::None);
    document.markSaved();
    EXPECT_FALSE(document.isEdited());
    document.toggleSquare({3, 2}, GridButton::Left, Symmetry::None);
    EXPECT_TRUE(document.isEdited());
    stack.undo(); // back to the saved state
    EXPECT_FALSE(document.isEdited());
    stack.undo(); // past it
    EXPECT_TRUE(document.isEdited());
    // Five emissions: the toggle edits, the save cleans, the second toggle edits, the undo back to
    // the save cleans, the undo past it edits.
    EXPECT_EQ(edited.count(), 5);

    document.load(opened, QStringLiteral("/tmp/q.xwd"));
    // Loading discards the history, so no earlier step can be undone into the new file.
    EXPECT_EQ(stack.count(), 0);
    EXPECT_FALSE(stack.canUndo());
    EXPECT_FALSE(document.isEdited());
    EXPECT_EQ(document.path(), QStringLiteral("/tmp/q.xwd"));

    // A change the history does not hold keeps the puzzle edited until saved.
    document.markEdited();
    EXPECT_TRUE(document.isEdited());
    document.markSaved();
    EXPECT_FALSE(document.isEdited());
}

TEST_F(PuzzleDocumentTest, UndoTellsWhatChanged) {
    QSignalSpy squares(&document, &PuzzleDocument::squaresChanged);
    QSignalSpy clues(&document, &PuzzleDocument::cluesChanged);
    QSignalSpy byline(&document, &PuzzleDocument::bylineChanged);
    QSignalSpy replaced(&document, &PuzzleDocument::recordReplaced);

    document.toggleSquare({1, 2}, GridButton::Left, Symmetry::Diagonal);
    ASSERT_EQ(squares.count(), 1);
    // The signal carries the changed squares; diagonal symmetry adds 5,4, the mirror of 1,2,
    // listed after it.
    EXPECT_EQ(squares.last().first().value<std::vector<Square>>(), (std::vector<Square>{{1, 2}, {5, 4}}));
    document.undoStack().undo();
    EXPECT_EQ(squares.count(), 2);

    document.setByline("Someone");
    document.undoStack().undo();
    EXPECT_EQ(byline.count(), 2);
    EXPECT_EQ(document.record().Byline.bytes(), QByteArray("By Ann"));

    document.setClue({1, 1}, Direction::Across, 1, "Pet");
    EXPECT_GE(clues.count(), 3); // the squares above changed entry words too

    PuzzleRecord other = document.record();
    other.GridSize = 7;
    document.replaceRecord(other, QStringLiteral("Transform"));
    document.undoStack().undo();
    EXPECT_EQ(replaced.count(), 2);
    // Undoing the replacement brings GridSize back to 5 and fires recordReplaced a second time.
    EXPECT_EQ(document.record().GridSize, 5);
}

TEST(RecordDelta, KeepsOnlyTheChangedBytesInFewRuns) {
    PuzzleRecord a = makeRecord({"CAT", "...", "..."});
    PuzzleRecord b = a;
    b.setSquare(1, 1, 'D');
    b.setSquare(1, 3, 'G'); // two bytes on from the first: one run
    b.setClue(170, "far away");
    const RecordDelta delta = RecordDelta::between(a, b);
    // The two square changes form one run and the distant clue a second; the first run's
    // after-bytes span three, D, the unchanged byte between and G.
    ASSERT_EQ(delta.runs().size(), 2u);
    EXPECT_EQ(delta.runs()[0].after.size(), 3);
    PuzzleRecord c = a;
    // apply with true writes the after-bytes and with false the before-bytes, so the same delta
    // serves for redo and undo.
    delta.apply(c, true);
    EXPECT_EQ(std::memcmp(&c, &b, sizeof c), 0);
    delta.apply(c, false);
    EXPECT_EQ(std::memcmp(&c, &a, sizeof c), 0);
    EXPECT_TRUE(RecordDelta::between(a, a).isEmpty());

    // scopeOf maps the runs back to what they touch: the two squares and the clue area, but
    // neither the byline nor the whole record.
    const DeltaScope scope = scopeOf(delta);
    EXPECT_EQ(scope.squares, (std::vector<Square>{{1, 1}, {1, 3}}));
    EXPECT_TRUE(scope.clues);
    EXPECT_FALSE(scope.byline);
    EXPECT_FALSE(scope.whole);
}

TEST(BylineBytes, TrimsBothEndsThenKeepsSixtyBytes) {
    // The two leading spaces are trimmed before the cut, so the 62 x's keep exactly 60.
    EXPECT_EQ(bylineBytes(QStringLiteral("  ") + QString(62, u'x')), QByteArray(60, 'x'));
    // Both ends are trimmed and each character becomes one byte, so e-diaeresis becomes the single
    // byte 0xEB.
    EXPECT_EQ(bylineBytes(QStringLiteral(" By Zo\u00EB  ")), QByteArray("By Zo\xEB"));
    // A character with no single-byte form becomes a question mark.
    EXPECT_EQ(bylineBytes(QStringLiteral("\u0416")), QByteArray("?"));
}
