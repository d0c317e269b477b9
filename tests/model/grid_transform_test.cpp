#include "grid_transform.h"
#include "test_support.h"

#include <cstring>

using namespace quadrel;
using quadrel::test::makeRecord;
using quadrel::test::openGrid;

namespace {

std::vector<Square> blacks(const PuzzleRecord& r) {
    std::vector<Square> out;
    for (int row = 1; row <= r.side(); ++row)
        for (int c = 1; c <= r.side(); ++c)
            if (r.square(c, row) == BlackSquare)
                out.push_back({c, row});
    return out;
}

// The clue the entry starting at [c, r] records, or "(none)".
QByteArray clueAt(const PuzzleRecord& r, int c, int row, Direction d) {
    const SlotPair& s = r.slots(c, row);
    const int slot = d == Direction::Across ? s.AcrossSlot : s.DownSlot;
    return slot == 0 ? QByteArray("(none)") : r.clue(slot);
}

// Every entry's clue written into its canonical slot.
void clueEveryEntry(PuzzleRecord& r, const std::map<QByteArray, QByteArray>& clues) {
    for (const Entry& e : NumberEntries(r)) {
        if (auto it = clues.find(e.word); it != clues.end()) {
            r.setClue(e.slot, it->second);
            SlotPair& s = r.slots(e.column, e.row);
            (e.direction == Direction::Across ? s.AcrossSlot : s.DownSlot) = std::uint16_t(e.slot);
        }
    }
}

} // namespace

TEST(GridTransform, SingleBlackSquaresGoWhereTheTransformTakesThem) {
    const struct {
        Square black;
        TransformKind kind;
        Square expected;
    } cases[] = {
        {{3, 1}, TransformKind::Invert, {1, 3}},
        {{1, 1}, TransformKind::Turn, {15, 1}},
        {{1, 1}, TransformKind::Flip, {1, 15}},
        {{2, 5}, TransformKind::Turn, {11, 2}},
        {{8, 8}, TransformKind::Flip, {8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " [" << c.black.column << "," << c.black.row << "]");
        PuzzleRecord r = openGrid(15);
        r.setSquare(c.black.column, c.black.row, BlackSquare);
        EXPECT_EQ(blacks(Transform(r, c.kind)), std::vector<Square>{c.expected});
        // The preview reads the same square back.
        EXPECT_EQ(transformSource(15, c.expected, c.kind), c.black);
    }
}

TEST(GridTransform, FourTurnsGiveBackTheSquaresAndNothingOutsideTheGridMoves) {
    PuzzleRecord r = makeRecord({"CAT#.", "A..#.", "T?...", "#....", "...#E"});
    r.Squares[10][10] = 'Z'; // outside the 5 x 5 area
    r.SquareMarks[1][1] = 7;
    r.setClue(180, "kept");
    r.Byline.setBytes("By Ann");
    r.Language = 3;
    PuzzleRecord t = r;
    for (int i = 0; i < 4; ++i)
        t = Transform(t, TransformKind::Turn);
    EXPECT_EQ(std::memcmp(t.Squares, r.Squares, sizeof r.Squares), 0);
    EXPECT_EQ(std::memcmp(t.SquareMarks, r.SquareMarks, sizeof r.SquareMarks), 0);
    EXPECT_EQ(t.clue(180), QByteArray("kept"));
    EXPECT_EQ(t.Byline.bytes(), QByteArray("By Ann"));
    EXPECT_EQ(t.Language, 3);
    EXPECT_EQ(t.GridSize, 5);
}

TEST(GridTransform, CluesFollowEntriesThatStillReadTheSame) {
    // CAT across in row 2 and CAT down in column 1 (rows 2..4); AHA down is a palindrome.
    PuzzleRecord r = makeRecord({"#####", "CAT#A", "A###H", "T###A", "#####"});
    clueEveryEntry(r, {{"CAT", "Pet"}, {"AHA", "Eureka"}});
    ASSERT_EQ(clueAt(r, 1, 2, Direction::Down), QByteArray("Pet"));

    const PuzzleRecord flipped = Transform(r, TransformKind::Flip);
    // Across CAT is now in row 4 and keeps its clue; down CAT reads TAC and finds
    // the first CAT of the new grid instead: the across one, which already has it.
    EXPECT_EQ(clueAt(flipped, 1, 4, Direction::Across), QByteArray("Pet"));
    EXPECT_EQ(clueAt(flipped, 1, 2, Direction::Down), QByteArray("(none)"));
    EXPECT_EQ(clueAt(flipped, 5, 2, Direction::Down), QByteArray("Eureka")); // a palindrome finds itself

    // Inverted, both CATs start on [2, 1]: each finds the first of them, the across one.
    const PuzzleRecord inverted = Transform(r, TransformKind::Invert);
    EXPECT_EQ(clueAt(inverted, 2, 1, Direction::Across), QByteArray("Pet"));
    EXPECT_EQ(clueAt(inverted, 2, 1, Direction::Down), QByteArray("(none)"));
    EXPECT_EQ(clueAt(inverted, 2, 5, Direction::Across), QByteArray("Eureka"));
}

TEST(GridTransform, EmptyFirstSquaresAndDuplicateWordsLoseClues) {
    PuzzleRecord r = makeRecord({".AT##", "#####", "DOG##", "#####", "DOG##"});
    r.setClue(1, "Starts empty");
    r.slots(1, 1).AcrossSlot = 1;
    r.setClue(2, "First dog");
    r.setClue(3, "Second dog");
    const PuzzleRecord t = Transform(r, TransformKind::Flip);
    // Rows 1, 3, 5 become 5, 3, 1: the first DOG of the new grid (row 1) gets the
    // clue of the last DOG walked, and the other DOG none.
    EXPECT_EQ(clueAt(t, 1, 5, Direction::Across), QByteArray("(none)"));
    EXPECT_EQ(clueAt(t, 1, 1, Direction::Across), QByteArray("Second dog"));
    EXPECT_EQ(clueAt(t, 1, 3, Direction::Across), QByteArray("(none)"));
}

TEST(GridTransform, EntriesPastSlot179GetNoClue) {
    // A 23 x 23 grid of two-letter words: far more than 179 entries.
    QStringList rows;
    for (int r = 1; r <= 23; ++r) {
        QString row;
        for (int c = 1; c <= 23; ++c)
            row += (c % 3 == 0 || r % 3 == 0) ? u'#' : QChar(u'A' + (c * 7 + r * 3) % 26);
        rows.append(row);
    }
    PuzzleRecord r = makeRecord(rows);
    const std::vector<Entry> entries = NumberEntries(r);
    ASSERT_GT(entries.size(), 179u);
    for (const Entry& e : entries) {
        if (e.slot <= 180)
            r.setClue(e.slot, "c" + QByteArray::number(e.slot));
    }
    const PuzzleRecord t = Transform(r, TransformKind::Invert);
    for (const Entry& e : NumberEntries(t)) {
        const SlotPair& s = t.slots(e.column, e.row);
        const int recorded = e.direction == Direction::Across ? s.AcrossSlot : s.DownSlot;
        EXPECT_LE(recorded, 179) << e.number;
    }
    EXPECT_EQ(t.clue(180), r.clue(180));
}
