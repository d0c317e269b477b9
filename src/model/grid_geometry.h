#pragma once

#include "puzzle_record.h"

#include <QByteArray>

#include <vector>

namespace quadrel {

enum class Direction { Across, Down };

// An across entry starts on [c, r]: it is white, has no white square to its
// left and a white square to its right. False for any square outside the grid.
bool IsAcrossStart(const PuzzleRecord& record, int c, int r);
// The same downwards.
bool IsDownStart(const PuzzleRecord& record, int c, int r);

// The characters of the run from [c, r] in a direction, up to
// the next black square or the edge: a query square gives '?', an empty square
// the byte 0, a letter itself. The first square is always taken. At most 80.
QByteArray EntryText(const PuzzleRecord& record, int c, int r, Direction direction);

struct Entry {
    int number = 0;       // shared by the across and down entry of one square
    Direction direction = Direction::Across;
    int column = 0;       // first square
    int row = 0;
    int slot = 0;         // canonical clue slot: the 1-based place in entry order
    int recordedSlot = 0; // the slot recorded in the first square (0: none)
    QByteArray word;      // EntryText of the entry
    QByteArray clue;      // clue of the recorded slot; empty for slot 0

    int length() const { return int(word.size()); }
};

// Every entry in entry order: reading order of first squares, across before
// down on one square. The one numbering every window and output uses.
std::vector<Entry> NumberEntries(const PuzzleRecord& record);

struct Square {
    int column = 0;
    int row = 0;
    friend bool operator==(const Square&, const Square&) = default;
};

// A symmetry of the black squares: a half turn about the centre (Diagonal) or
// a left-right mirror (Horizontal). The values are the stored numbers.
enum class Symmetry { None = 0, Diagonal = 1, Horizontal = 2 };

// The mirror of [c, r] under a symmetry; the square itself under None.
Square mirrorSquare(int side, Square square, Symmetry symmetry);

} // namespace quadrel
