/*
 * Tests reconciling stored clues with a changed grid. CompareVersions builds memo lines for the
 * stored and current versions. ApplyReconcile uses that comparison to give each current entry the
 * clue of a stored entry with the same word, written to the entry's canonical slot. The helpers
 * build clued grids and read clues back through the slot each entry records, so a test sees both
 * which clue an entry gets and where it is stored.
 */
#include "reconcile.h"
#include "test_support.h"

using namespace quadrel;
using quadrel::test::makeRecord;

namespace {

// Every entry's clue in its canonical slot, recorded.
PuzzleRecord clued(const QStringList& rows, const std::map<QByteArray, QByteArray>& clues) {
    // For each numbered entry whose word has a clue, writes the clue at the entry's slot number
    // and records that number in the across or down field of the square at e.column, e.row.
    PuzzleRecord r = makeRecord(rows);
    for (const Entry& e : NumberEntries(r)) {
        if (auto it = clues.find(e.word); it != clues.end()) {
            r.setClue(e.slot, it->second);
            SlotPair& s = r.slots(e.column, e.row);
            (e.direction == Direction::Across ? s.AcrossSlot : s.DownSlot) = std::uint16_t(e.slot);
        }
    }
    return r;
}

// "word=clue" of each entry through its recorded slot, in entry order.
QList<QByteArray> cluesByEntry(const PuzzleRecord& r) {
    QList<QByteArray> out;
    for (const Entry& e : NumberEntries(r))
        out.append(e.word + '=' + e.clue);
    return out;
}

// After applying, every entry records its canonical slot.
void expectCanonicalSlots(const PuzzleRecord& r) {
    for (const Entry& e : NumberEntries(r))
        EXPECT_EQ(e.recordedSlot, e.slot) << e.number;
}

} // namespace

TEST(Reconcile, AnUnchangedGridGetsEveryClueBackInItsCanonicalSlot) {
    PuzzleRecord stored = clued({"CAT", "A.O", "TOE"}, {{"CAT", "Pet"}, {"TOE", "Foot part"}});
    // Clues sitting in the wrong slots, as after an unreconciled redesign.
    PuzzleRecord current = stored;
    // Swapping the first two clue records puts each clue in the other's slot while the grid and
    // slot fields stay as they were; applying must move the clues back.
    std::swap(current.Clues[0], current.Clues[1]);
    // Comparing stored with itself means every current word finds its stored clue.
    const ReconcileComparison c = CompareVersions(stored, stored);
    const ReconcileResult result = ApplyReconcile(c, current, reconcileLetters());
    EXPECT_EQ(cluesByEntry(result.record), cluesByEntry(stored));
    expectCanonicalSlots(result.record);
    EXPECT_TRUE(result.withoutSlot.empty());
}

TEST(Reconcile, MemoLinesShowStoredCluesAndWhatEachCurrentEntryWouldReceive) {
    const PuzzleRecord stored = clued({"CAT#", "A###", "R###", "####"}, {{"CAT", "Pet"}, {"CAR", "Auto"}});
    // Redesigned: CAT now down only, CAR across, and a new word.
    PuzzleRecord current = makeRecord({"CAR#", "A###", "T###", "####"});
    const ReconcileComparison c = CompareVersions(stored, current);
    // Stored lines list each direction's words with their clues; current lines give each current
    // word the clue of a stored word in the same direction, and here there is none, because CAT
    // and CAR changed direction.
    EXPECT_EQ(c.storedLines,
              (QList<QByteArray>{"ACROSS", " CAT | Pet", "", "DOWN", " CAR | Auto"}));
    // The memo looks for the same direction only.
    EXPECT_EQ(c.currentLines, (QList<QByteArray>{"ACROSS", " CAR | ", "", "DOWN", " CAT | "}));
    // Applying searches across and down together.
    const ReconcileResult result = ApplyReconcile(c, current, reconcileLetters());
    // Because applying matches across and down together, CAR across gets Auto and CAT down gets
    // Pet.
    EXPECT_EQ(cluesByEntry(result.record), (QList<QByteArray>{"CAR=Auto", "CAT=Pet"}));
}

TEST(Reconcile, ApplyingPutsEachStoredClueBackWithItsWord) {
    const struct {
        const char* name;
        QStringList storedRows;
        std::map<QByteArray, QByteArray> storedClues;
        QStringList currentRows;
        QList<QByteArray> expected; // word=clue per current entry
    } cases[] = {
        {"case is ignored", {"cat", "###", "###"}, {{"cat", "Pet"}}, {"CAT", "###", "###"}, {"CAT=Pet"}},
        {"across wins over down for a down word", {"DOG", "O##", "G##"}, {{"DOG", "Hound"}}, {"DOG", "O##", "G##"},
         {"DOG=Hound", "DOG=Hound"}},
        {"a query square is emptied and then matches nothing", {"CAT", "###", "###"}, {{"CAT", "Pet"}},
         {"C?T", "###", "###"}, {QByteArray("C\0T=", 4)}},
        {"a word with an empty square matches the same empty square", {"C.T", "###", "###"},
         {{QByteArray("C\0T", 3), "Half done"}}, {"C.T", "###", "###"}, {QByteArray("C\0T=Half done", 13)}},
        {"an empty square matches no letter", {"C.T", "###", "###"}, {{QByteArray("C\0T", 3), "Half done"}},
         {"CAT", "###", "###"}, {"CAT="}},
        {"letters of another grid language stay", {"\u00C9T\u00C9", "###", "###"}, {{"\xC9T\xC9", "Summer"}},
         {"\u00C9T\u00C9", "###", "###"}, {"\xC9T\xC9=Summer"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleRecord stored = clued(c.storedRows, c.storedClues);
        const PuzzleRecord current = makeRecord(c.currentRows);
        // The comparison and the apply both work on the plain current grid, so each expected clue
        // comes only through word matching.
        const ReconcileResult result =
            ApplyReconcile(CompareVersions(stored, current), current, reconcileLetters());
        EXPECT_EQ(cluesByEntry(result.record), c.expected);
        expectCanonicalSlots(result.record);
    }
}

TEST(Reconcile, MarksAndSlotsAreClearedAndNothingPastSlot179IsWritten) {
    QStringList rows;
    // A '#' on every third row and column leaves runs of two letters, eight in each of 16 lettered
    // rows and 16 lettered columns: 256 entries, so 77 get no slot.
    for (int r = 1; r <= 23; ++r) {
        QString row;
        for (int c = 1; c <= 23; ++c)
            row += (c % 3 == 0 || r % 3 == 0) ? u'#' : QChar(u'A' + (c + r) % 26);
        rows.append(row);
    }
    PuzzleRecord current = makeRecord(rows);
    current.SquareMarks[0][0] = 5;
    current.Squares[22][22] = QuerySquare; // a corner: '?' goes
    const std::vector<Entry> entries = NumberEntries(current);
    ASSERT_GT(entries.size(), 179u);
    const ReconcileResult result = ApplyReconcile(CompareVersions(current, current), current, reconcileLetters());
    // Entries numbered past slot 179 go to withoutSlot, the first of them numbered 180.
    EXPECT_EQ(result.withoutSlot.size(), entries.size() - 179);
    EXPECT_EQ(result.withoutSlot.front().slot, 180);
    EXPECT_EQ(result.record.SquareMarks[0][0], 0);
    EXPECT_EQ(result.record.square(23, 23), EmptySquare);
    EXPECT_EQ(result.record.clue(180), QByteArray());
    // Entries within 179 record their canonical slot; the rest record 0.
    for (const Entry& e : NumberEntries(result.record))
        EXPECT_EQ(e.recordedSlot, e.slot <= 179 ? e.slot : 0);
}
