#pragma once

#include "clue_bank.h"
#include "puzzle_record.h"

namespace quadrel {

// Why a bank clue cannot go into a puzzle whole: a character the puzzle's
// code page lacks, or more characters than a puzzle's clue holds. Empty when
// it can. Such a clue is refused, never cut or thinned out.
QString puzzleClueProblem(const QString& clue);

struct SpeedClue {
    PuzzleRecord record;
    int filled = 0;   // clues written
    int unusable = 0; // entries left empty: the bank knows the answer, but none of its clues fits a puzzle
};

// Speed clue: the record with every finished entry that has no clue given the
// bank's most used clue for its answer that the puzzle can hold. An entry's
// clue goes into the slot its first square records, or its own slot when none
// is recorded and that slot is free.
SpeedClue speedClue(const PuzzleRecord& record, const ClueBank& bank);
// What speed clue did, in sentences for the user.
QString speedClueReport(const SpeedClue& done);

} // namespace quadrel
