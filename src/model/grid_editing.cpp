/*
 * Applies the grid window's design and fill rules to a PuzzleRecord: mapping pixels to squares,
 * turning squares black or white with an optional mirror, typing along a white run, arrow moves
 * and the codes each grid language accepts. The window passes in squares and events and repaints
 * the squares these calls report. Anything outside the grid reads as not white, so walks along a
 * run stop at the edges by themselves.
 */
#include "grid_editing.h"

#include "cp1252.h"

namespace quadrel {

namespace {

// Integer division rounding down, so that pixels left of or above the grid
// never fall into its first column or row.
int floorDiv(int a, int b) {
    // For a negative a it rounds toward minus infinity: floorDiv(-1, 20) is -((1 + 19) / 20) = -1,
    // where plain division gives 0 and squareAt would report column 1.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

Square step(Square s, int dc, int dr) {
    return {s.column + dc, s.row + dr};
}

bool isWhite(const PuzzleRecord& record, Square s) {
    return record.isWhite(s.column, s.row);
}

// After storing the content, empties the clues of the slots recorded on the square and zeroes both
// slot numbers, whether the square turns black or white; slot 0 means none recorded.
void setContent(PuzzleRecord& record, Square s, std::uint8_t content) {
    record.setSquare(s.column, s.row, content);
    SlotPair& slots = record.slots(s.column, s.row);
    if (slots.AcrossSlot != 0) {
        record.setClue(slots.AcrossSlot, {});
        slots.AcrossSlot = 0;
    }
    if (slots.DownSlot != 0) {
        record.setClue(slots.DownSlot, {});
        slots.DownSlot = 0;
    }
}

} // namespace

Square squareAt(int x, int y, int cellSize) {
    return {floorDiv(x, cellSize) + 1, floorDiv(y, cellSize) + 1};
}

std::vector<Square> ToggleSquare(PuzzleRecord& record, Square square, GridButton button, Symmetry symmetry) {
    if (!record.inGrid(square.column, square.row))
        return {};
    const std::uint8_t content = button == GridButton::Left ? BlackSquare : EmptySquare;
    std::vector<Square> changed{square};
    setContent(record, square, content);
    if (symmetry != Symmetry::None) {
        const Square mirror = mirrorSquare(record.side(), square, symmetry);
        // The centre of an odd grid under Diagonal is its own mirror, e.g. [8, 8] on a side of 15,
        // so only one square is reported.
        if (mirror != square) {
            setContent(record, mirror, content);
            changed.push_back(mirror);
        }
    }
    return changed;
}

Direction selectionDirection(GridButton button, bool swapButtons) {
    const bool left = button == GridButton::Left;
    // Unswapped, Left gives Across and Right or Other gives Down; swapping inverts every case, so
    // Other then gives Across.
    return left != swapButtons ? Direction::Across : Direction::Down;
}

GridButton acrossButton(bool swapButtons) {
    return swapButtons ? GridButton::Right : GridButton::Left;
}

Square runStart(const PuzzleRecord& record, Square square, Direction direction) {
    const int dc = direction == Direction::Across ? 1 : 0;
    const int dr = 1 - dc;
    while (isWhite(record, step(square, -dc, -dr)))
        square = step(square, -dc, -dr);
    return square;
}

TypeOutcome TypeChar(PuzzleRecord& record, Square cursor, Direction direction, std::uint8_t ch) {
    const int dc = direction == Direction::Across ? 1 : 0;
    const int dr = 1 - dc;
    TypeOutcome out{cursor, false, cursor, false};
    // A selection left over from designing may sit on a square that has
    // turned black since; typing must not undo the design.
    if (!isWhite(record, cursor)) {
        out.selectionEnds = true;
        return out;
    }
    if (ch == kBackspaceKey) {
        // On the first square of a run the cursor stays; nothing is erased, and the run ends only
        // when the square after the new cursor is not white.
        if (isWhite(record, step(cursor, -dc, -dr)))
            out.cursor = step(cursor, -dc, -dr);
        out.painted = out.cursor;
        out.paintHighlighted = true;
        out.selectionEnds = !isWhite(record, step(out.cursor, dc, dr));
        return out;
    }
    if (ch != kEnterKey) {
        // Every other code is stored unchanged; allowedKeysFor leaves out BlackSquare, which would
        // otherwise turn the square black.
        const std::uint8_t code = ch == ' ' ? EmptySquare : ch == '+' ? QuerySquare : ch;
        record.setSquare(cursor.column, cursor.row, code);
    }
    if (isWhite(record, step(cursor, dc, dr)))
        out.cursor = step(cursor, dc, dr);
    else
        out.selectionEnds = true;
    return out;
}

Square arrowTarget(const PuzzleRecord& record, Square from, ArrowKey key) {
    const int n = record.side();
    int dc = 0, dr = 0;
    switch (key) {
    case ArrowKey::Left:
        dc = -1;
        break;
    case ArrowKey::Up:
        dr = -1;
        break;
    case ArrowKey::Right:
        dc = 1;
        break;
    case ArrowKey::Down:
        dr = 1;
        break;
    }
    const auto atFarEdge = [&](Square s) {
        return (dc < 0 && s.column <= 1) || (dr < 0 && s.row <= 1) || (dc > 0 && s.column >= n) ||
               (dr > 0 && s.row >= n);
    };
    if (atFarEdge(from))
        return from;
    Square s = step(from, dc, dr);
    while (!isWhite(record, s)) {
        if (!record.inGrid(s.column, s.row))
            return from;
        // Every square between from and this edge square is black, so the walk back crosses them
        // and returns from itself when from is white: Right from column 3 of 15 with columns 4..15
        // black lands on column 3.
        if (atFarEdge(s)) {
            do {
                s = step(s, -dc, -dr);
                if (!record.inGrid(s.column, s.row))
                    return from;
            } while (!isWhite(record, s));
            return s;
        }
        s = step(s, dc, dr);
    }
    return s;
}

KeySet allowedKeysFor(int gridLanguage) {
    KeySet keys;
    for (int code : {int(kBackspaceKey), int(kEnterKey), int(' '), int('+')})
        keys.set(code);
    for (int code = 'A'; code <= 'Z'; ++code)
        keys.set(code);
    const auto add = [&](std::initializer_list<int> codes) {
        for (int code : codes)
            keys.set(code);
    };
    switch (gridLanguage) {
    case 1: // French
        add({0xC0, 0xC7, 0xC8, 0xC9, 0xD9});
        break;
    case 2: // Spanish
        add({0xC9, 0xD1});
        break;
    case 3: // Italian
        add({0xC0, 0xC8, 0xC9, 0xD2, 0xD9});
        break;
    case 4: // German
        add({0xC4, 0xD6, 0xDC, 0xDF});
        break;
    case 5: // Swedish
        add({0xC4, 0xC5, 0xD6});
        break;
    case 6: // Norwegian
    case 7: // Danish
        add({0xC5, 0xC6, 0xD8});
        break;
    case 8: // Multilingual: the capitals of the code page, without the multiplication sign
        add({0x8A, 0x8C, 0x9F, 0xDF});
        for (int code = 0xC0; code <= 0xDD; ++code) {
            if (code != 0xD7)
                keys.set(code);
        }
        break;
    default:
        break;
    }
    // 0xDB is 219, inside the Multilingual range 0xC0..0xDD, so this reset is what keeps the
    // black-square code out of that set.
    keys.reset(BlackSquare); // Û would turn the square black
    return keys;
}

int typedCode(QStringView text) {
    // size() counts UTF-16 units, so a character outside the Basic Multilingual Plane, being two
    // units, also gives -1.
    if (text.size() != 1)
        return -1;
    char16_t ch = text[0].unicode();
    if (ch >= u'a' && ch <= u'z')
        ch = char16_t(ch - u'a' + u'A');
    return unicodeToCp1252(ch);
}

} // namespace quadrel
