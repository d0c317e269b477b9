#pragma once

#include "grid_geometry.h"
#include "puzzle_record.h"

#include <QStringView>

#include <bitset>

#include <cstdint>
#include <vector>

namespace quadrel {

// The rules of designing and filling the grid, on any record. The grid window
// turns events into these calls and paints what they changed.

enum class GridButton { Left, Right, Other };

// The single-byte codes the grid accepts as typed characters.
using KeySet = std::bitset<256>;

inline constexpr std::uint8_t kBackspaceKey = 8;
inline constexpr std::uint8_t kEnterKey = 13;

// The square of a pixel position for squares of cellSize pixels. Positions left
// of or above the grid give column or row 0 or less (never column or row 1).
Square squareAt(int x, int y, int cellSize);

// Design: the left button makes [c, r] black, any other button white (a letter
// is lost); under a symmetry the mirror square gets the same. Clues
// recorded on a changed square are emptied and its slots cleared. Returns the
// squares changed (the square and its mirror, which may be the same); none
// when the square is outside the grid.
std::vector<Square> ToggleSquare(PuzzleRecord& record, Square square, GridButton button, Symmetry symmetry);

// Fill: the highlight direction a button selects. Left is across and the rest
// down; swapped buttons turn that round.
Direction selectionDirection(GridButton button, bool swapButtons);
// The button that selects from the first square of an across run (the other
// of Left and Right selects down runs); Other moves nothing.
GridButton acrossButton(bool swapButtons);
// The first square of the white run through `square`, going back while the
// square before is white.
Square runStart(const PuzzleRecord& record, Square square, Direction direction);

// The outcome of one typed character on the typing square.
struct TypeOutcome {
    Square painted;        // the square to repaint
    bool paintHighlighted; // in the highlight colour (Backspace) or blank
    Square cursor;         // the typing square afterwards
    bool selectionEnds;    // the run is done: no highlight any more
};

// Fill: a character from AllowedKeys typed on the typing square of a run in
// `direction`. Space empties, "+" marks a query, Enter keeps the content and
// moves on, Backspace steps back without erasing; anything else is stored.
TypeOutcome TypeChar(PuzzleRecord& record, Square cursor, Direction direction, std::uint8_t ch);

enum class ArrowKey { Left, Up, Right, Down };

// Where an arrow key moves the typing square: the next white square that way.
// When the search runs into a black square on the grid's far edge it turns
// back to the nearest white square before that edge. At the edge the square
// stays where it is.
Square arrowTarget(const PuzzleRecord& record, Square from, ArrowKey key);

// The letters a grid language adds to the base set (Backspace, Enter, space,
// "+", A..Z). Languages: 0 English, 1 French, 2 Spanish, 3 Italian, 4 German,
// 5 Swedish, 6 Norwegian, 7 Danish, 8 Multilingual; any other value reads as
// English. Code 219 is never a letter: it is the black-square code.
KeySet allowedKeysFor(int gridLanguage);

// The Windows-1252 code of a typed text of one character, a..z raised to A..Z
// and every other character taken as typed; -1 when it has no code.
int typedCode(QStringView text);

} // namespace quadrel
