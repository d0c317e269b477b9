/*
 * Derives the entries of a grid from its black and white squares: which squares start an across or
 * down run, the text of a run, and the numbered list of all entries with their canonical and
 * recorded slots and clues. NumberEntries calls the start tests and EntryText for each square in
 * reading order; mirrorSquare gives the partner square of a symmetry for design.
 */
#include "grid_geometry.h"

namespace quadrel {

bool IsAcrossStart(const PuzzleRecord& record, int c, int r) {
    // A lone white square between blacks starts no entry, since the next square must be white too.
    return record.isWhite(c, r) && !record.isWhite(c - 1, r) && record.isWhite(c + 1, r);
}

bool IsDownStart(const PuzzleRecord& record, int c, int r) {
    return record.isWhite(c, r) && !record.isWhite(c, r - 1) && record.isWhite(c, r + 1);
}

QByteArray EntryText(const PuzzleRecord& record, int c, int r, Direction direction) {
    QByteArray text;
    if (c < 1 || r < 1 || c > kMaxGridSize || r > kMaxGridSize)
        return text;
    const int dc = direction == Direction::Across ? 1 : 0;
    const int dr = 1 - dc;
    // The do-while takes the first square whatever it holds; the limit of 80 never bites on a side
    // of at most 23.
    do {
        const std::uint8_t code = record.square(c, r);
        text.append(code == QuerySquare ? '?' : char(code));
        c += dc;
        r += dr;
    } while (text.size() < kClueCapacity && record.isWhite(c, r));
    return text;
}

std::vector<Entry> NumberEntries(const PuzzleRecord& record) {
    std::vector<Entry> entries;
    const int n = record.side();
    int number = 0;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const bool across = IsAcrossStart(record, c, r);
            const bool down = IsDownStart(record, c, r);
            if (!across && !down)
                continue;
            // Numbers count start squares while slots count entries: a square starting both ways
            // takes one number and two consecutive slots.
            ++number;
            auto add = [&](Direction d) {
                Entry e;
                e.number = number;
                e.direction = d;
                e.column = c;
                e.row = r;
                e.slot = int(entries.size()) + 1;
                const SlotPair& slots = record.slots(c, r);
                e.recordedSlot = d == Direction::Across ? slots.AcrossSlot : slots.DownSlot;
                e.word = EntryText(record, c, r, d);
                e.clue = record.clue(e.recordedSlot);
                entries.push_back(std::move(e));
            };
            if (across)
                add(Direction::Across);
            if (down)
                add(Direction::Down);
        }
    }
    return entries;
}

Square mirrorSquare(int side, Square s, Symmetry symmetry) {
    switch (symmetry) {
    case Symmetry::Diagonal:
        // On a side of 15, [1, 3] goes to [15, 13].
        return {side + 1 - s.column, side + 1 - s.row};
    case Symmetry::Horizontal:
        return {side + 1 - s.column, s.row};
    case Symmetry::None:
        break;
    }
    return s;
}

} // namespace quadrel
