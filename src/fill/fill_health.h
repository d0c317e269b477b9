#pragma once

#include "grid_geometry.h"
#include "puzzle_record.h"

#include <vector>

namespace quadrel {

class WordIndex;

// The entries of a record that still have an empty (or query) square and that
// no word of the index fits with the letters they hold: the places a
// constructor must redesign or refill. Finished entries are the constructor's
// choice and never count.
std::vector<Entry> entriesWithoutFill(const PuzzleRecord& record, const WordIndex& words);

// The squares of those entries, each once.
std::vector<Square> squaresOf(const std::vector<Entry>& entries);

} // namespace quadrel
