/*
 * Moves the squares of a record by one of three whole-grid transforms and carries clues over by
 * matching words. Transform builds a scratch copy with the squares moved and all recorded slots
 * and clue slots 1..179 cleared, lets RemapClues fill them from the untouched original, then
 * copies squares, slots and those clue slots back into the result. transformSource is the inverse
 * of transformedPlace, used where a preview asks what lands on a square.
 */
#include "grid_transform.h"

namespace quadrel {

namespace {

// Slot 180 is never written by a transform.
constexpr int kLastRemappedSlot = kClueSlots - 1;

} // namespace

Square transformedPlace(int n, Square s, TransformKind kind) {
    switch (kind) {
    case TransformKind::Invert:
        return {s.row, s.column};
    case TransformKind::Turn:
        return {n + 1 - s.row, s.column};
    case TransformKind::Flip:
        return {s.column, n + 1 - s.row};
    }
    return s;
}

Square transformSource(int n, Square place, TransformKind kind) {
    switch (kind) {
    case TransformKind::Invert:
        return {place.row, place.column};
    case TransformKind::Turn:
        // For Turn, the square [n + 1 - r, c] comes back to [c, r].
        return {place.row, n + 1 - place.column};
    case TransformKind::Flip:
        return {place.column, n + 1 - place.row};
    }
    return place;
}

void RemapClues(const PuzzleRecord& from, PuzzleRecord& to) {
    const std::vector<Entry> targets = NumberEntries(to);
    for (const Entry& entry : NumberEntries(from)) {
        if (from.square(entry.column, entry.row) == EmptySquare)
            continue;
        // The clue is read by canonical slot, not by the slot recorded on the first square.
        const QByteArray clue = from.clue(entry.slot);
        if (clue.isEmpty())
            continue;
        for (const Entry& target : targets) {
            if (to.square(target.column, target.row) == EmptySquare || target.word != entry.word)
                continue;
            if (target.slot <= kLastRemappedSlot) {
                SlotPair& slots = to.slots(target.column, target.row);
                (target.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot) =
                    std::uint16_t(target.slot);
                to.setClue(target.slot, clue);
            }
            // Only the first target with the same word takes part, even when its slot is 180 and
            // nothing is written; a later entry of from with that word writes over the same
            // target.
            break;
        }
    }
}

PuzzleRecord Transform(const PuzzleRecord& record, TransformKind kind) {
    const int n = record.side();
    PuzzleRecord result = record;
    if (n == 0)
        return result;
    // The scratch grid: squares moved, nothing recorded, clue slots 1..179 empty.
    PuzzleRecord scratch = record;
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r) {
            const Square to = transformedPlace(n, {c, r}, kind);
            // Reading from record while writing scratch keeps every source square unchanged, so no
            // square already moved is read again.
            scratch.setSquare(to.column, to.row, record.square(c, r));
        }
    }
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r)
            scratch.slots(c, r) = {0, 0};
    }
    for (int slot = 1; slot <= kLastRemappedSlot; ++slot)
        scratch.setClue(slot, {});
    RemapClues(record, scratch);

    for (int slot = 1; slot <= kLastRemappedSlot; ++slot)
        result.Clues[slot - 1] = scratch.Clues[slot - 1];
    for (int c = 1; c <= n; ++c) {
        for (int r = 1; r <= n; ++r) {
            result.setSquare(c, r, scratch.square(c, r));
            result.slots(c, r) = scratch.slots(c, r);
        }
    }
    return result;
}

} // namespace quadrel
