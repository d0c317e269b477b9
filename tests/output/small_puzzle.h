#pragma once

#include "test_support.h"

namespace quadrel::test {

// The 4 x 4 puzzle whose manuscript and clue text the fixtures in
// fixtures/publish hold:
//
//   C A T #      1 across CAT and 1 down CA start on one square;
//   A . E S      an empty square in 4 across and 2 down;
//   # B ? T      a query square in 6 across and 3 down;
//   D O G #      3 down has no recorded slot (its clue is empty).
inline PuzzleRecord smallPuzzle() {
    PuzzleRecord r = makeRecord({"CAT#", "A.ES", "#B?T", "DOG#"});
    const auto clue = [&r](int c, int row, bool across, int slot, QByteArrayView text) {
        (across ? r.slots(c, row).AcrossSlot : r.slots(c, row).DownSlot) = std::uint16_t(slot);
        r.setClue(slot, text);
    };
    clue(1, 1, true, 1, "\"Feline\" friend");
    clue(1, 1, false, 2, "It's a {brace}");
    clue(2, 1, false, 3, "Back\\slash");
    r.setClue(4, "Never shown: 3 down records no slot");
    clue(1, 2, true, 5, "Plain");
    clue(4, 2, false, 6, "\"A\" and \"B\"");
    clue(2, 3, true, 7, "Caf\xe9");
    clue(1, 4, true, 8, "Canine");
    return r;
}

// A statistics line as the main window writes it for a 15 x 15 grid.
inline QString sampleStatisticsLine() {
    return QStringLiteral("Size of Grid: 15\u00D7      Black Squares: 37 / Par: 38      Word Count: 76 / Par: 78");
}

} // namespace quadrel::test
