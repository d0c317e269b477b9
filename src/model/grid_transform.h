#pragma once

#include "grid_geometry.h"
#include "puzzle_record.h"

namespace quadrel {

// The three whole-grid transforms, by their codes.
enum class TransformKind {
    Invert = 1, // [c, r] goes to [r, c]: rows become columns
    Turn = 2,   // [c, r] goes to [N + 1 - r, c]: a quarter turn clockwise
    Flip = 3,   // [c, r] goes to [c, N + 1 - r]: upside down
};

// Where the content of `square` goes in an n x n grid.
Square transformedPlace(int n, Square square, TransformKind kind);
// The square whose content comes to `place` (what a preview draws there).
Square transformSource(int n, Square place, TransformKind kind);

// The record with its grid transformed: squares moved, recorded slots and
// clue slots 1..179 rebuilt by RemapClues. The grid size, slot 180, the
// squares and slots outside the n x n area, the marks, byline and language
// stay as they were.
PuzzleRecord Transform(const PuzzleRecord& record, TransformKind kind);

// Gives each entry of `to` the clue of the first entry of `from` (in entry
// order, by canonical slot) whose word it spells exactly; `to` must have its
// clue slots 1..179 empty and no slots recorded. Entries of `from` whose first
// square is empty or whose clue is empty carry nothing, and only entries of
// `to` in canonical slots up to 179 receive a clue.
void RemapClues(const PuzzleRecord& from, PuzzleRecord& to);

} // namespace quadrel
