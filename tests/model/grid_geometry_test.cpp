/*
 * Checks grid numbering and geometry: where across and down entries start, the number and slot
 * each entry gets, the bytes an entry reads, how recorded slots link entries to clues, and how
 * squares mirror. Grids come from row strings, with '#' black, '.' empty and '?' a query square;
 * squares are written {column, row}.
 */
#include "grid_geometry.h"
#include "test_support.h"

#include <cstring>

using namespace quadrel;
using quadrel::test::makeRecord;
using quadrel::test::openGrid;

// [1, 1] starts both the first across and the first down entry, so 30 entries share 29 numbers:
// row 1 gives numbers 1 to 15, and rows 2 to 15 give 16 to 29. Slots run 1 to 30 in order, which
// is why 2 down takes slot 3.
TEST(Numbering, AnOpen15GridHas30EntriesNumbered1To29) {
    const PuzzleRecord record = openGrid(15);
    const std::vector<Entry> entries = NumberEntries(record);
    ASSERT_EQ(entries.size(), 30u);
    EXPECT_EQ(entries[0].number, 1);
    EXPECT_EQ(entries[0].direction, Direction::Across);
    EXPECT_EQ(entries[1].number, 1);
    EXPECT_EQ(entries[1].direction, Direction::Down);
    EXPECT_EQ(entries[2].number, 2); // [2, 1] down takes slot 3
    EXPECT_EQ(entries[2].column, 2);
    EXPECT_EQ(entries[2].slot, 3);
    EXPECT_EQ(entries.back().number, 29); // [1, 15] across
    EXPECT_EQ(entries.back().row, 15);
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].slot, int(i) + 1);
        EXPECT_EQ(entries[i].length(), 15);
    }
}

// An entry starts where the square before it is black or the edge, and the square after it is
// white, so a single white square starts nothing.
TEST(Numbering, StartTestsFollowTheRunRules) {
    const PuzzleRecord r = makeRecord({"..#..", ".#...", "....#", "#....", "...#."});
    const struct {
        int c, r;
        bool across, down;
    } cases[] = {
        {1, 1, true, true},   // corner
        {2, 1, false, false}, // white to its left, black below
        {4, 1, true, true},   // after a black square
        {5, 1, false, true},  // the last column never starts across
        {3, 2, true, true},
        {5, 4, false, true},  // below a black square
        {1, 5, true, false},  // the last row never starts down
        {5, 5, false, false}, // between a black square and the edge
        {3, 1, false, false}, // black
        {0, 1, false, false}, // outside the grid
        {1, 0, false, false},
        {6, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.c << "," << c.r << "]");
        EXPECT_EQ(IsAcrossStart(r, c.c, c.r), c.across);
        EXPECT_EQ(IsDownStart(r, c.c, c.r), c.down);
    }
    // Column 0 never starts an entry, in any row.
    for (int row = 0; row <= 6; ++row) {
        EXPECT_FALSE(IsAcrossStart(r, 0, row));
        EXPECT_FALSE(IsDownStart(r, 0, row));
    }
}

// Row 3 is black up to [4, 3], leaving two white squares at the edge, which make an entry; [5, 1]
// is one square and makes none.
TEST(Numbering, ATwoSquareRunAtTheRightEdgeIsAnEntry) {
    const PuzzleRecord r = makeRecord({"...#.", ".....", "###..", ".....", "....."});
    EXPECT_TRUE(IsAcrossStart(r, 4, 3));
    EXPECT_EQ(EntryText(r, 4, 3, Direction::Across).size(), 2);
    EXPECT_FALSE(IsAcrossStart(r, 5, 1));
}

// '?' is kept as it is and an empty square reads as a zero byte; the first square is read even
// when it is black, so [4, 1] across gives the black byte and then [5, 1].
TEST(EntryTextTest, QueryAndEmptySquaresAndTheFirstSquareAlwaysTaken) {
    const PuzzleRecord r = makeRecord({"C?T#.", "C.T#.", ".....", "AB#..", "....."});
    EXPECT_EQ(EntryText(r, 1, 1, Direction::Across), QByteArray("C?T"));
    EXPECT_EQ(EntryText(r, 1, 2, Direction::Across), QByteArray("C\0T", 3));
    EXPECT_EQ(EntryText(r, 5, 4, Direction::Down), QByteArray(2, '\0'));  // a down entry from row N - 1
    EXPECT_EQ(EntryText(r, 1, 4, Direction::Down), QByteArray("A\0", 2));
    EXPECT_EQ(EntryText(r, 4, 1, Direction::Down), QByteArray("\xDB", 1)); // the first square whatever it holds
    EXPECT_EQ(EntryText(r, 4, 1, Direction::Across), QByteArray("\xDB\0", 2));
}

// A start square's recorded slot picks the clue: 0 means none, and 181 is kept as the recorded
// slot but finds no clue. The canonical slot stays separate, so e[1] is slot 2 without taking clue
// 2.
TEST(Numbering, RecordedSlotsGiveTheClues) {
    PuzzleRecord r = makeRecord({"...", "...", "..."});
    r.slots(1, 1).AcrossSlot = 7;
    r.slots(1, 1).DownSlot = 0;
    r.slots(2, 1).DownSlot = 181; // beyond the clue slots
    r.setClue(7, "Kept from before");
    r.setClue(2, "Not recorded");
    const std::vector<Entry> e = NumberEntries(r);
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].recordedSlot, 7);
    EXPECT_EQ(e[0].clue, QByteArray("Kept from before"));
    EXPECT_EQ(e[1].slot, 2);
    EXPECT_EQ(e[1].clue, QByteArray()); // slot 0: nothing recorded
    EXPECT_EQ(e[2].recordedSlot, 181);
    EXPECT_EQ(e[2].clue, QByteArray());
}

// The record is zeroed first, so only the grid size differs between runs.
TEST(Numbering, ARecordWithoutAValidSizeHasNoEntries) {
    PuzzleRecord r;
    std::memset(&r, 0, sizeof r);
    for (short size : {short(0), short(31), short(-5), short(24)}) {
        r.GridSize = size;
        EXPECT_TRUE(NumberEntries(r).empty());
        EXPECT_FALSE(IsAcrossStart(r, 1, 1));
    }
}

// A half turn maps [c, r] to [n + 1 - c, n + 1 - r], so [2, 3] in a 15 grid goes to [14, 13];
// left-right changes only the column, and the centre [8, 8] maps to itself.
TEST(Mirror, HalfTurnAndLeftRight) {
    EXPECT_EQ(mirrorSquare(15, {2, 3}, Symmetry::Diagonal), (Square{14, 13}));
    EXPECT_EQ(mirrorSquare(15, {2, 3}, Symmetry::Horizontal), (Square{14, 3}));
    EXPECT_EQ(mirrorSquare(15, {2, 3}, Symmetry::None), (Square{2, 3}));
    EXPECT_EQ(mirrorSquare(15, {8, 8}, Symmetry::Diagonal), (Square{8, 8}));
}
