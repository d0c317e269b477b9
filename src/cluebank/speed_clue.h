#pragma once

#include "clue_bank.h"
#include "puzzle_record.h"

namespace quadrel {

// Speed clue: the record with every finished entry that has no clue given the
// bank's most used clue for its answer. An entry's clue goes into the slot its
// first square records, or its own slot when none is recorded and that slot is
// free; a clue the puzzle's code page cannot hold is not used. `filled` is set
// to the number of clues written.
PuzzleRecord speedClued(const PuzzleRecord& record, const ClueBank& bank, int& filled);

} // namespace quadrel
