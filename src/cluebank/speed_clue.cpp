#include "speed_clue.h"

#include "cp1252.h"
#include "grid_geometry.h"

namespace quadrel {

PuzzleRecord speedClued(const PuzzleRecord& record, const ClueBank& bank, int& filled) {
    PuzzleRecord out = record;
    filled = 0;
    for (const Entry& e : NumberEntries(record)) {
        const int slot = e.recordedSlot ? e.recordedSlot : e.slot;
        if (slot < 1 || slot > kClueSlots || !out.clue(slot).isEmpty())
            continue;
        if (e.word.contains('?') || e.word.contains(' ') || e.word.contains('\0'))
            continue;
        const std::optional<QString> clue = bank.mostUsed(decodeCp1252(e.word));
        if (!clue)
            continue;
        const std::optional<QByteArray> bytes = encodeCp1252(*clue);
        if (!bytes || bytes->isEmpty())
            continue;
        auto& pair = out.slots(e.column, e.row);
        (e.direction == Direction::Across ? pair.AcrossSlot : pair.DownSlot) = std::uint16_t(slot);
        out.setClue(slot, bytes->left(kClueCapacity));
        ++filled;
    }
    return out;
}

} // namespace quadrel
