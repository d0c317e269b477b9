/*
 * Checks clue walking and the clue text helpers against grids built from row strings. The ClueWalk
 * tests compare walks with two orders derived here: numbering order from NumberEntries, and
 * threading order, which puts every across entry before every down one. Forward steps end with
 * PassedEnd, backward steps with AtFirst, and steps toward the 180th entry with WordLimit. Goals
 * narrow a step to an entry whose recorded clue is empty, to a word in one direction, or to a
 * square. The ClueText tests cover list lines and reading them back, insertion capped at 80
 * characters, which characters can be stored, and the special character palette's cells.
 */
#include "special_characters_palette.h"
#include "clue_text.h"
#include "clue_walk.h"
#include "cp1252.h"
#include "test_support.h"

#include <vector>

using namespace quadrel;
using quadrel::test::makeRecord;

namespace {

// [1,1] starts 1-Across and 1-Down. Entry order: 1A 1D 2D 3A 4D 5A.
const QStringList kCorner = {
    "..#",
    "...",
    "#..",
};

// The first entry is a down entry: 1D 2A.
const QStringList kDownFirst = {
    "#.#",
    "...",
    "#.#",
};

// A 15-by-15 grid mixing letters, "?" squares and empty squares, so the orders are checked on a
// full-size puzzle.
const QStringList kFifteen = {
    "CAT#....#......", "...#....#......", "...............", "###...#...#....", "......#....#...",
    ".....#.....####", "....#.....#....", ".......#.......", "....#.....#....", "####.....#.....",
    "...#....#......", "....#...#...###", "...............", "......#....#...", "......#....#?ES",
};

// Rows of two-square across entries between black columns, white columns
// running top to bottom: 24 entries in row 1 and 8 in every other, 200 in all.
QStringList manyEntries() {
    // Each row is 23 squares: seven "..#" groups and a final "..", giving eight two-square across
    // entries and sixteen white columns. Row 1 starts 8 across and 16 down entries (24), and rows
    // 2 to 23 add 8 each (176).
    QStringList rows;
    for (int r = 0; r < 23; ++r)
        rows.append(QString("..#").repeated(7) + "..");
    return rows;
}

std::vector<WalkState> statesOf(const std::vector<Entry>& entries) {
    std::vector<WalkState> out;
    for (const Entry& e : entries)
        out.push_back(walkStateOf(e));
    return out;
}

std::vector<WalkState> threadingOrder(const PuzzleRecord& record) {
    // Across entries in numbering order, then down entries in numbering order: the order
    // ThreadNext is expected to follow.
    std::vector<Entry> across, down;
    for (const Entry& e : NumberEntries(record))
        (e.direction == Direction::Across ? across : down).push_back(e);
    across.insert(across.end(), down.begin(), down.end());
    return statesOf(across);
}

// Steps a walk until it reports anything but Found; returns the states found.
template <typename Step> std::vector<WalkState> collect(ClueWalk& walk, Step step, WalkOutcome* last) {
    // A state is recorded only after a Found step; the first other outcome is written through
    // last, and 500 steps is more than any grid here has entries.
    std::vector<WalkState> seen;
    for (int guard = 0; guard < 500; ++guard) {
        const WalkOutcome o = step();
        if (o != WalkOutcome::Found) {
            *last = o;
            return seen;
        }
        seen.push_back(walk.state);
    }
    ADD_FAILURE() << "the walk does not end";
    return seen;
}

// 'a' across, 'd' down: short enough for the tables.
WalkState at(int column, int row, int number, int slot, char direction) {
    // The arguments follow WalkState's field order: column, row, number, slot, then direction.
    return {column, row, number, slot, direction == 'a' ? Direction::Across : Direction::Down};
}

} // namespace

namespace quadrel {
// Lets googletest print a WalkState in failure messages, for example "3a [1,2] slot 4" for
// kCorner's 3-Across.
void PrintTo(const WalkState& s, std::ostream* os) {
    *os << s.number << (s.direction == Direction::Across ? 'a' : 'd') << " [" << s.column << "," << s.row << "] slot " << s.slot;
}
} // namespace quadrel

// The walks against the one numbering, forwards and backwards, in both orders.
TEST(ClueWalk, BothOrdersVisitEveryEntryForwardsAndBack) {
    for (const QStringList& rows : {kCorner, kDownFirst, kFifteen}) {
        SCOPED_TRACE(rows.join('/').toStdString());
        const PuzzleRecord record = makeRecord(rows);
        const std::vector<WalkState> entryOrder = statesOf(NumberEntries(record));
        const std::vector<WalkState> threads = threadingOrder(record);
        ClueWalk walk(record);
        WalkOutcome end{};

        // After a restart the first WalkNext finds the first entry, so the steps report the whole
        // numbering order.
        walk.restart(false);
        EXPECT_EQ(collect(
                      walk, [&] { return walk.WalkNext({}); }, &end),
                  entryOrder);
        EXPECT_EQ(end, WalkOutcome::PassedEnd);
        EXPECT_EQ(walk.state, entryOrder.back()); // stays on the last entry

        walk.restart(true);
        EXPECT_EQ(collect(
                      walk, [&] { return walk.ThreadNext({}); }, &end),
                  threads);
        EXPECT_EQ(end, WalkOutcome::PassedEnd);
        EXPECT_EQ(walk.state, threads.back()); // the last down entry

        walk.state = entryOrder.back();
        // rbegin()+1 leaves out the starting entry, which no step reports.
        std::vector<WalkState> back(entryOrder.rbegin() + 1, entryOrder.rend());
        EXPECT_EQ(collect(
                      walk, [&] { return walk.WalkPrev(); }, &end),
                  back);
        EXPECT_EQ(end, WalkOutcome::AtFirst);
        EXPECT_EQ(walk.state, entryOrder.front());

        // Threading back from the last down entry returns through the down entries and then the
        // across ones, ending AtFirst on 1A.
        walk.state = threads.back();
        back.assign(threads.rbegin() + 1, threads.rend());
        EXPECT_EQ(collect(
                      walk, [&] { return walk.ThreadPrev(); }, &end),
                  back);
        EXPECT_EQ(end, WalkOutcome::AtFirst);
        EXPECT_EQ(walk.state, threads.front());
    }
}

TEST(ClueWalk, SingleStepsAtTheEdgesOfTheOrders) {
    const PuzzleRecord corner = makeRecord(kCorner);
    const PuzzleRecord downFirst = makeRecord(kDownFirst);
    // Each case puts the walk on one entry, takes a single step, and checks the outcome and where
    // the state ends. For example, threading from 5A at [2,3] (slot 6, the last across) goes to 1D
    // at [1,1] (slot 2, the first down).
    const struct {
        const char* name;
        const PuzzleRecord& record;
        bool threading;
        bool back;
        WalkState from;
        WalkOutcome outcome;
        WalkState to;
    } cases[] = {
        {"1A then 1D on one square", corner, false, false, at(1, 1, 1, 1, 'a'), WalkOutcome::Found,
         at(1, 1, 1, 2, 'd')},
        {"threading: 1A then 3A", corner, true, false, at(1, 1, 1, 1, 'a'), WalkOutcome::Found,
         at(1, 2, 3, 4, 'a')},
        {"threading: last across then first down", corner, true, false, at(2, 3, 5, 6, 'a'),
         WalkOutcome::Found, at(1, 1, 1, 2, 'd')},
        {"threading back: first down to last across", corner, true, true, at(1, 1, 1, 2, 'd'),
         WalkOutcome::Found, at(2, 3, 5, 6, 'a')},
        {"back from 1D to 1A", corner, false, true, at(1, 1, 1, 2, 'd'), WalkOutcome::Found,
         at(1, 1, 1, 1, 'a')},
        {"back from the first entry", corner, false, true, at(1, 1, 1, 1, 'a'), WalkOutcome::AtFirst,
         at(1, 1, 1, 1, 'a')},
        {"threading back from the first across", corner, true, true, at(1, 1, 1, 1, 'a'),
         WalkOutcome::AtFirst, at(1, 1, 1, 1, 'a')},
        {"past the last entry", corner, false, false, at(2, 3, 5, 6, 'a'), WalkOutcome::PassedEnd,
         at(2, 3, 5, 6, 'a')},
        {"threading past the last down", corner, true, false, at(3, 2, 4, 5, 'd'), WalkOutcome::PassedEnd,
         at(3, 2, 4, 5, 'd')},
        {"back from a first entry that is down", downFirst, false, true, at(2, 1, 1, 1, 'd'),
         WalkOutcome::AtFirst, at(2, 1, 1, 1, 'd')},
        {"threading: the first across is numbered 2", downFirst, true, false, at(0, 1, 0, 0, 'a'),
         WalkOutcome::Found, at(1, 2, 2, 2, 'a')},
        {"threading back: 1D to the only across", downFirst, true, true, at(2, 1, 1, 1, 'd'),
         WalkOutcome::Found, at(1, 2, 2, 2, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClueWalk walk(c.record);
        walk.state = c.from;
        // back and threading choose among the four step functions; forward steps take an empty
        // goal, which accepts every entry as the first test shows.
        const WalkOutcome o = c.back ? (c.threading ? walk.ThreadPrev() : walk.WalkPrev())
                                     : (c.threading ? walk.ThreadNext({}) : walk.WalkNext({}));
        EXPECT_EQ(o, c.outcome);
        EXPECT_EQ(walk.state, c.to);
    }
}

TEST(ClueWalk, UndefinedFindsEntriesWhoseRecordedClueIsEmpty) {
    PuzzleRecord record = makeRecord(kCorner);
    // 1A recorded with a clue, 1D recorded with an empty one, the rest unrecorded
    // but holding clues in their own slots: only the recorded slot counts.
    record.slots(1, 1) = {1, 2};
    // Records slots 1 and 2 for square [1,1], with a clue only in slot 1.
    record.setClue(1, "Defined");
    for (int slot = 3; slot <= 6; ++slot)
        record.setClue(slot, "Not recorded");
    WalkGoal undefined;
    undefined.target = WalkTarget::Undefined;
    ClueWalk walk(record);
    walk.restart(false);
    // 1A is skipped because its slot 1 has a clue, so 1D comes first. Next is 2D, since its slot-3
    // clue counts for nothing while no square records slot 3.
    EXPECT_EQ(walk.WalkNext(undefined), WalkOutcome::Found);
    EXPECT_EQ(walk.state, at(1, 1, 1, 2, 'd'));
    EXPECT_EQ(walk.WalkNext(undefined), WalkOutcome::Found);
    EXPECT_EQ(walk.state, at(2, 1, 2, 3, 'd'));

    // Every entry defined: runs to the end and stays on the last entry.
    int slot = 0;
    // Records slots 1 to 6 in numbering order with a clue in each, so no entry is left undefined.
    for (const Entry& e : NumberEntries(record)) {
        SlotPair& slots = record.slots(e.column, e.row);
        (e.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot) = std::uint16_t(++slot);
        record.setClue(slot, "Clue");
    }
    walk.restart(false);
    EXPECT_EQ(walk.WalkNext(undefined), WalkOutcome::PassedEnd);
    EXPECT_EQ(walk.state, at(2, 3, 5, 6, 'a'));
}

TEST(ClueWalk, FindingByWordTakesTheFirstEqualWordInTheHighlightDirection) {
    const PuzzleRecord record = makeRecord({"???##", "#####", "???##", "##?##", "CA?##"});
    // Entries: 1A "???" [1,1], 2A "???" [1,3], 3D "???" [3,3], 4A "CA?" [1,5].
    const struct {
        QByteArray word;
        int highlight;
        WalkState from;
        WalkOutcome outcome;
        WalkState to;
    } cases[] = {
        {"???", 1, at(0, 1, 0, 0, 'd'), WalkOutcome::Found, at(1, 1, 1, 1, 'a')},
        {"???", 1, at(1, 1, 1, 1, 'a'), WalkOutcome::Found, at(1, 3, 2, 2, 'a')}, // the next duplicate
        {"???", 2, at(0, 1, 0, 0, 'd'), WalkOutcome::Found, at(3, 3, 3, 3, 'd')},
        {"CA?", 1, at(0, 1, 0, 0, 'd'), WalkOutcome::Found, at(1, 5, 4, 4, 'a')},
        {"CA?", 2, at(0, 1, 0, 0, 'd'), WalkOutcome::PassedEnd, at(1, 5, 4, 4, 'a')}, // no such down word
        {"??", 1, at(0, 1, 0, 0, 'd'), WalkOutcome::PassedEnd, at(1, 5, 4, 4, 'a')},  // whole words only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word.toStdString() + " " + std::to_string(c.highlight));
        ClueWalk walk(record);
        walk.state = c.from;
        WalkGoal goal;
        goal.target = WalkTarget::Word;
        goal.word = c.word;
        // A highlight of 1 looks for an across word and 2 for a down word.
        goal.direction = c.highlight == 1 ? Direction::Across : Direction::Down;
        // A failed search ends with the walk on the last entry, 4A, not where it started.
        EXPECT_EQ(walk.WalkNext(goal), c.outcome);
        EXPECT_EQ(walk.state, c.to);
    }
}

TEST(ClueWalk, FindingBySquareTellsDuplicateWordsApart) {
    const PuzzleRecord record = makeRecord({"???##", "#####", "???##", "##?##", "CA?##"});
    for (bool threading : {false, true}) {
        ClueWalk walk(record);
        walk.restart(threading);
        WalkGoal goal;
        goal.target = WalkTarget::Square;
        // [1,3] starts 2A, whose word equals 1A's, so a square goal reaches 2A without stopping on
        // 1A in either order.
        goal.square = {1, 3};
        goal.direction = Direction::Across;
        EXPECT_EQ(threading ? walk.ThreadNext(goal) : walk.WalkNext(goal), WalkOutcome::Found);
        EXPECT_EQ(walk.state, at(1, 3, 2, 2, 'a'));
    }
}

TEST(ClueWalk, NoWalkReachesThe180thEntry) {
    const PuzzleRecord record = makeRecord(manyEntries());
    const std::vector<Entry> entries = NumberEntries(record);
    ASSERT_EQ(entries.size(), 200u);
    // entries[178] is the 179th entry in numbering order.
    const WalkState entry179 = walkStateOf(entries[178]);
    const WalkState entry180 = walkStateOf(entries[179]);
    WalkOutcome end{};
    ClueWalk walk(record);

    walk.restart(false);
    const std::vector<WalkState> seen = collect(
        walk, [&] { return walk.WalkNext({}); }, &end);
    // The forward walk reports 179 entries and then stops with WordLimit rather than reaching the
    // 180th.
    EXPECT_EQ(end, WalkOutcome::WordLimit);
    EXPECT_EQ(seen.size(), 179u);
    EXPECT_EQ(walk.state, entry179); // where the walk began its last step

    walk.restart(true);
    const std::vector<WalkState> threads = collect(
        walk, [&] { return walk.ThreadNext({}); }, &end);
    EXPECT_EQ(end, WalkOutcome::WordLimit);
    ASSERT_FALSE(threads.empty());
    // There are 8 across entries in each of 23 rows, 184 in all, so threading hits the limit
    // before it reaches any down entry.
    EXPECT_LE(threads.back().slot, kMaxClueEntries);
    for (const WalkState& s : threads)
        EXPECT_EQ(s.direction, Direction::Across);

    // Straight to the 180th entry: refused, and the state is what it was.
    walk.restart(false);
    WalkGoal goal;
    goal.target = WalkTarget::Square;
    goal.square = {entry180.column, entry180.row};
    goal.direction = entry180.direction;
    // A square goal aimed straight at the 180th entry is refused, and the state stays at the
    // restart position.
    EXPECT_EQ(walk.WalkNext(goal), WalkOutcome::WordLimit);
    EXPECT_EQ(walk.state, at(0, 1, 0, 0, 'd'));

    // Threading back from the first down entry would land past the limit.
    const WalkState firstDown = at(1, 1, 1, 2, 'd');
    walk.state = firstDown;
    // A refused step leaves the state on the entry it started from.
    EXPECT_EQ(walk.ThreadPrev(), WalkOutcome::WordLimit);
    EXPECT_EQ(walk.state, firstDown);
}

TEST(ClueWalk, AGridWithoutEntriesEndsEveryWalk) {
    // An all-black grid and an empty one both give NoEntries from either walk, and the state holds
    // no entry.
    for (const QStringList& rows : {QStringList{"###", "###", "###"}, QStringList{}}) {
        const PuzzleRecord record = makeRecord(rows);
        ClueWalk walk(record);
        walk.restart(false);
        EXPECT_EQ(walk.WalkNext({}), WalkOutcome::NoEntries);
        walk.restart(true);
        EXPECT_EQ(walk.ThreadNext({}), WalkOutcome::NoEntries);
        EXPECT_FALSE(walk.state.hasEntry());
    }
}

// ---- list lines and clue text ----

TEST(ClueText, ListLinesAndWhatAClickReadsBackFromThem) {
    // Each line holds the number, the clue and, after the last " | ", the word. parseListLine must
    // get back the number and the word, even when the word holds a 0 byte or the clue holds a bar.
    const struct {
        int number;
        QByteArray clue;
        QByteArray word;
        QByteArray line;
    } cases[] = {
        {1, "Feline", "CAT", "    1  Feline  | CAT"},
        {10, "", QByteArray("A\0C", 3), QByteArray("  10    | A\0C", 13)},
        {100, "x", "AB", "100  x  | AB"},
        {42, "Either | or", "??", "  42  Either | or  | ??"}, // the bar in the clue is not the separator
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(listLine(c.number, c.clue, c.word), c.line);
        const ListLineKey key = parseListLine(c.line);
        EXPECT_EQ(key.number, c.number);
        EXPECT_EQ(key.word, c.word);
    }
}

TEST(ClueText, AListLineLeadsToItsEntryOnlyWhileTheGridHoldsIt) {
    PuzzleRecord record = makeRecord(kCorner);
    record.setSquare(1, 1, 'C');
    record.setSquare(2, 1, 'A');
    // 1D runs from [1,1] over [1,2], which is still empty, so its word is "C" followed by a 0
    // byte.
    const QByteArray word = EntryText(record, 1, 1, Direction::Down);
    ASSERT_EQ(word, QByteArray("C\0", 2));
    // A line leads to an entry only while the number, the direction and the grid's current word
    // all match it.
    const auto down = entryOfListLine(record, listLine(1, "Clue", word), Direction::Down);
    ASSERT_TRUE(down);
    EXPECT_EQ(down->slot, 2);
    EXPECT_FALSE(entryOfListLine(record, listLine(1, "Clue", word), Direction::Across)); // 1A is "CA"
    EXPECT_FALSE(entryOfListLine(record, listLine(2, "Clue", word), Direction::Down));   // 2D is not "C."
    record.setSquare(1, 2, 'X'); // the word changed since the line was built
    EXPECT_FALSE(entryOfListLine(record, listLine(1, "Clue", word), Direction::Down));
}

TEST(ClueText, InsertionPutsTheTextBeforeTheSelectionAndKeeps80Characters) {
    const QString eighty(80, u'x');
    // In the first case "___" goes before the selected "cat", which is kept, and the cursor lands
    // after it at 4+3+3 = 10. When the result would pass 80 characters the end is dropped, so 78
    // characters plus " (3)" keep only " (".
    const struct {
        QString text;
        int start;
        int length;
        QString insertion;
        QString result;
        int cursor;
    } cases[] = {
        {"big cat", 4, 3, "___", "big ___cat", 10},
        {"big cat", 3, 0, "\u00BC", "big\u00BC cat", 4},
        {eighty, 0, 0, "___", "___" + eighty.left(77), 3},
        {eighty.left(78), 78, 0, " (3)", eighty.left(78) + " (", 80},
        {"abc", 5, 9, "!", "abc!", 4}, // a stale selection is held inside the text
    };
    for (const auto& c : cases) {
        int cursor = -1;
        EXPECT_EQ(clueWithInsertion(c.text, c.start, c.length, c.insertion, &cursor), c.result);
        EXPECT_EQ(cursor, c.cursor);
    }
}

TEST(ClueText, OnlyWindows1252CharactersCanBeStored) {
    // Storable text gives an empty result; otherwise the first character that cannot be stored is
    // returned whole, even when it takes two UTF-16 units.
    EXPECT_EQ(firstUnstorableCharacter(u"Caf\u00E9 \u20AC5 \u2014 \u0153uvre"), QString());
    EXPECT_EQ(firstUnstorableCharacter(u"na\u00EFve \u5B57 \u0100"), QStringLiteral("\u5B57"));
    EXPECT_EQ(firstUnstorableCharacter(QString::fromUcs4(U"ok \U0001F600")),
              QString::fromUcs4(U"\U0001F600"));
    // Empty squares show as a middle dot; the bytes keep their 0.
    EXPECT_EQ(displayText(QByteArray("A\0?", 3)), QStringLiteral("A\u00B7?"));
}

TEST(ClueText, PaletteCellsHoldTheirWindows1252Codes) {
    const struct {
        int column;
        int row;
        QByteArray text;
    } cases[] = {
        {0, 0, "\xBC"},  {30, 0, "\xDA"}, {0, 1, "\xDC"}, {30, 1, "\xFA"}, {0, 2, "\xFC"},
        {3, 2, "\xFF"},  {4, 2, "___"},   {5, 2, "\xA1"}, {8, 2, "\x97"},  {21, 2, "\x99"},
        {30, 2, "\xA6"}, {31, 0, ""},     {-1, 0, ""},    {0, 3, ""},
    };
    // The palette is 31 columns by 3 rows; cells outside it, such as column 31, column -1 or row
    // 3, give empty text, and [4,2] holds the three underscores rather than a single code.
    for (const auto& c : cases)
        EXPECT_EQ(specialCharacterCell(c.column, c.row), c.text) << c.column << "," << c.row;
    // Codes 219 (the black square) and 251 are not offered.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 31; ++c) {
            const QByteArray t = specialCharacterCell(c, r);
            EXPECT_NE(t, "\xDB");
            EXPECT_NE(t, "\xFB");
        }
    }
}
