/*
 * Checks the grid editing helpers: mapping mouse pixels to squares, arrow-key moves, the keys each
 * language accepts, the code a typed character maps to, and the edits ToggleSquare and TypeChar
 * make to a puzzle record. Each test walks a table of cases under SCOPED_TRACE so a failure names
 * its case. Grids come from row strings in which '#' is a black square and '.' an empty one, and
 * squares are written {column, row}.
 */
#include "grid_editing.h"
#include "test_support.h"

#include <cstring>

using namespace quadrel;
using quadrel::test::makeRecord;

// With 30-pixel squares, 449 gives column 15 and -31 gives -1, so negative pixels round down
// rather than toward zero: -1 lands in column 0, not in column 1.
TEST(GridEditing, PixelsGiveSquaresAndNothingLeftOfTheGridIsColumnOne) {
    const struct {
        int x, y;
        Square square;
    } cases[] = {
        {0, 0, {1, 1}},       {29, 29, {1, 1}}, {30, 0, {2, 1}},   {449, 30, {15, 2}},
        {450, 450, {16, 16}}, {-1, 10, {0, 1}}, {10, -29, {1, 0}}, {-31, -60, {-1, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(squareAt(c.x, c.y, 30), c.square);
    }
}

TEST(GridEditing, ArrowKeysSkipBlackSquaresAndTurnBackAtTheFarEdge) {
    const PuzzleRecord record = makeRecord({
        "..#.##", // row 1
        "......", //
        "#.....", //
        ".#...#", //
        "....##", //
        ".#.#..", //
    });
    // From [2, 1], Right passes the black [3, 1] and lands on [4, 1]; when only black squares lie
    // ahead, the move falls back to the nearest white square, which may be the start.
    const struct {
        Square from;
        ArrowKey key;
        Square to;
        const char* why;
    } cases[] = {
        {{2, 1}, ArrowKey::Right, {4, 1}, "skips a black square"},
        {{4, 1}, ArrowKey::Right, {4, 1}, "black up to the edge: back to the nearest white"},
        {{3, 5}, ArrowKey::Right, {4, 5}, "plain step"},
        {{4, 5}, ArrowKey::Right, {4, 5}, "the rest of the row is black"},
        {{6, 6}, ArrowKey::Right, {6, 6}, "at the edge: stays"},
        {{1, 2}, ArrowKey::Left, {1, 2}, "column 1: stays"},
        {{3, 4}, ArrowKey::Left, {1, 4}, "skips to column 1"},
        {{2, 3}, ArrowKey::Left, {2, 3}, "black at the left edge: back to itself"},
        {{1, 2}, ArrowKey::Up, {1, 1}, "plain step up"},
        {{1, 4}, ArrowKey::Up, {1, 2}, "skips a black square up"},
        {{2, 2}, ArrowKey::Down, {2, 3}, "plain step down"},
        {{2, 5}, ArrowKey::Down, {2, 5}, "black on the bottom row: back to itself"},
        {{6, 3}, ArrowKey::Down, {6, 6}, "skips two black squares"},
        {{5, 4}, ArrowKey::Down, {5, 6}, "skips one black square to the bottom row"},
        {{4, 2}, ArrowKey::Up, {4, 1}, "to the top row"},
        {{3, 2}, ArrowKey::Up, {3, 2}, "black on the top row: back to itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(arrowTarget(record, c.from, c.key), c.to);
    }
}

// Every language, including out-of-range ones, accepts backspace (8), enter (13), space, '+' and
// the capitals, and refuses lower case, other punctuation, tab and the listed high codes.
TEST(GridEditing, LanguagesAddTheirCapitals) {
    const auto allowed = [](int language, int code) {
        return allowedKeysFor(language).test(std::size_t(code));
    };
    for (int language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 255}) {
        SCOPED_TRACE(language);
        for (int code : {8, 13, int(' '), int('+'), int('A'), int('Q'), int('Z')})
            EXPECT_TRUE(allowed(language, code)) << code;
        // 0xDB is the byte a black square reads as in EntryText, so it is never a typed key.
        for (int code : {int('a'), int('?'), int('-'), 0, 9, 127, 0xDB, 0xD7, 0xE4, 0xE9, 0xFF})
            EXPECT_FALSE(allowed(language, code)) << code;
    }
    const struct {
        int language;
        QString letters;
    } cases[] = {
        {0, {}},
        {1, QStringLiteral("ÀÇÈÉÙ")},
        {2, QStringLiteral("ÉÑ")},
        {3, QStringLiteral("ÀÈÉÒÙ")},
        {4, QStringLiteral("ÄÖÜß")},
        {5, QStringLiteral("ÄÅÖ")},
        {6, QStringLiteral("ÅÆØ")},
        {7, QStringLiteral("ÅÆØ")},
        {8, QStringLiteral("ŠŒŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÜÝß")}, // not × nor Û (the black-square code)
        {9, {}},
        {-3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        const KeySet keys = allowedKeysFor(c.language);
        // 30 is 26 capitals plus backspace, enter, space and '+', so each language adds exactly
        // its own letters; 0, 9 and -3 add none.
        EXPECT_EQ(int(keys.count()), 30 + int(c.letters.size()));
        for (QChar ch : c.letters)
            EXPECT_TRUE(keys.test(std::size_t(typedCode(QString(ch))))) << QString(ch).toStdString();
    }
}

// ASCII letters fold to capitals, but 'ä' keeps its own code (228); characters outside the code
// page, empty text and text of more than one character all give -1.
TEST(GridEditing, TypedTextMapsToTheCodePage) {
    const struct {
        QString text;
        int code;
    } cases[] = {
        {QStringLiteral("a"), 'A'}, {QStringLiteral("z"), 'Z'},
        {QStringLiteral("Q"), 'Q'}, {QStringLiteral("+"), '+'},
        {QStringLiteral(" "), ' '}, {QStringLiteral("\b"), 8},
        {QStringLiteral("Ä"), 196}, {QStringLiteral("ä"), 228},
        {QStringLiteral("é"), 233}, {QStringLiteral("Š"), 138},
        {QStringLiteral("Ÿ"), 159}, {QStringLiteral("€"), 128},
        {QStringLiteral("Ж"), -1},  {QString(), -1},
        {QStringLiteral("ab"), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(typedCode(c.text), c.code);
    }
}

// Left blacks a square and the other buttons whiten it; the mirror under the symmetry changes too,
// and each changed square has its slots cleared.
TEST(GridEditing, ToggleSquareBlacksOrWhitensTheSquareAndItsMirrorAndEmptiesTheirClues) {
    const struct {
        const char* name;
        Square square;
        GridButton button;
        Symmetry symmetry;
        // The clicked square comes first, then its mirror; in a 5 x 5 half turn, [2, 1] pairs with
        // [4, 5], while the centre [3, 3] is listed only once.
        std::vector<Square> changed;
        std::uint8_t content;
    } cases[] = {
        {"left, no symmetry", {2, 1}, GridButton::Left, Symmetry::None, {{2, 1}}, BlackSquare},
        {"left, half turn", {2, 1}, GridButton::Left, Symmetry::Diagonal, {{2, 1}, {4, 5}}, BlackSquare},
        {"right, left-right", {1, 2}, GridButton::Right, Symmetry::Horizontal, {{1, 2}, {5, 2}}, EmptySquare},
        {"centre is its own mirror", {3, 3}, GridButton::Left, Symmetry::Diagonal, {{3, 3}}, BlackSquare},
        {"middle button whitens", {1, 1}, GridButton::Other, Symmetry::Diagonal, {{1, 1}, {5, 5}}, EmptySquare},
        {"outside the grid", {6, 1}, GridButton::Left, Symmetry::Diagonal, {}, 0},
        {"no column", {0, 3}, GridButton::Left, Symmetry::None, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // [1, 1] records across slot 1 and down slot 2, whose clues are Pet and Feline.
        PuzzleRecord record = makeRecord({"CAT..", "A....", "T....", ".....", "....."});
        record.slots(1, 1) = {1, 2};
        record.setClue(1, "Pet");
        record.setClue(2, "Feline");
        const PuzzleRecord before = record;
        EXPECT_EQ(ToggleSquare(record, c.square, c.button, c.symmetry), c.changed);
        for (const Square& s : c.changed) {
            EXPECT_EQ(record.square(s.column, s.row), c.content);
            EXPECT_EQ(record.slots(s.column, s.row).AcrossSlot, 0);
        }
        // Clue 1 must be emptied exactly when [1, 1] is among the changed squares.
        const bool firstChanged = !c.changed.empty() && c.changed.front() == Square{1, 1};
        EXPECT_EQ(record.clue(1).isEmpty(), firstChanged);
        if (c.changed.empty()) {
            // With nothing changed, the whole record must match the copy byte for byte.
            EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
        }
    }
}

TEST(GridEditing, TypeCharStoresMovesOnAndEndsTheRun) {
    const struct {
        const char* name;
        Square cursor;
        Direction direction;
        std::uint8_t ch;
        std::uint8_t stored;   // at the cursor afterwards
        Square next;           // the typing square afterwards
        bool paintHighlighted;
        bool ends;
    } cases[] = {
        {"a letter moves on", {1, 1}, Direction::Across, 'X', 'X', {2, 1}, false, false},
        {"down", {1, 1}, Direction::Down, 'X', 'X', {1, 2}, false, false},
        {"space empties", {2, 1}, Direction::Across, ' ', EmptySquare, {3, 1}, false, false},
        {"plus marks a query", {2, 1}, Direction::Across, '+', QuerySquare, {3, 1}, false, false},
        {"last square ends", {3, 1}, Direction::Across, 'Z', 'Z', {3, 1}, false, true},
        {"enter keeps the letter", {1, 1}, Direction::Across, kEnterKey, 'C', {2, 1}, false, false},
        {"backspace steps back", {2, 1}, Direction::Across, kBackspaceKey, 'A', {1, 1}, true, false},
        {"backspace at the start stays", {1, 1}, Direction::Across, kBackspaceKey, 'C', {1, 1}, true, false},
        {"a black square is never typed over", {4, 1}, Direction::Across, 'Q', BlackSquare, {4, 1}, false, true},
    };
    // Backspace moves back without erasing and asks for a highlighted repaint; enter moves on
    // without storing anything.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 reads CAT and then a black square, so the across run from [1, 1] ends at [3, 1],
        // and typing there ends the run.
        PuzzleRecord record = makeRecord({"CAT#.", "A....", "T....", ".....", "....."});
        const TypeOutcome out = TypeChar(record, c.cursor, c.direction, c.ch);
        EXPECT_EQ(record.square(c.cursor.column, c.cursor.row), c.stored);
        EXPECT_EQ(out.cursor, c.next);
        EXPECT_EQ(out.paintHighlighted, c.paintHighlighted);
        EXPECT_EQ(out.selectionEnds, c.ends);
    }
}
