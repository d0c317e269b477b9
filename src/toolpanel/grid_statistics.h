#pragma once

#include "grid_geometry.h"
#include "puzzle_record.h"

#include <QString>

#include <array>
#include <optional>

namespace quadrel {


struct GridStatistics {
    int blackSquares = 0;
    int across = 0;
    int down = 0;
    int threeLetter = 0;
    int twoLetter = 0;
    int unkeyed = 0;
    int endingInS = 0;
    int totalLength = 0;
    std::array<int, 26> letters{}; // A..Z
    int queries = 0;
    bool diagonal = true;   // black squares repeat under a half-turn
    bool horizontal = true; // black squares repeat left to right

    int words() const { return across + down; }
    // Total length div words; none for a grid without entries.
    std::optional<int> averageLength() const {
        return words() > 0 ? std::optional<int>(totalLength / words()) : std::nullopt;
    }
    // Diagonal wins when the grid has both.
    Symmetry symmetry() const {
        return diagonal ? Symmetry::Diagonal : horizontal ? Symmetry::Horizontal : Symmetry::None;
    }
};

GridStatistics ComputeStatistics(const PuzzleRecord& record);

// N * N div 6.
int blackSquarePar(int side);
// The usual word count for a grid size; 0 for other sizes.
int wordPar(int side);

// The grid summary of the status bar: size, black squares and words with their pars.
QString statusLineText(const PuzzleRecord& record);

} // namespace quadrel
