/*
 * Holds the process-wide puzzle record, zero-initialised on first use.
 */
#include "puzzle_record.h"

namespace quadrel {

PuzzleRecord& Puzzle() {
    static PuzzleRecord record{};
    return record;
}

} // namespace quadrel
