#pragma once

#include "grid_geometry.h"
#include "puzzle_record.h"

#include <QByteArray>

#include <optional>

namespace quadrel {

// Entries past this place in entry order never get a clue: the last of the
// 180 slots is kept free.
inline constexpr int kMaxClueEntries = 179;

// Where the clue editor stands: the current entry's first square, number,
// clue slot (its place in entry order) and direction. Column 0 (slot 0) is
// the position before the first step of a walk.
struct WalkState {
    int column = 0;
    int row = 1;
    int number = 0;
    int slot = 0;
    Direction direction = Direction::Down;

    bool hasEntry() const { return slot >= 1 && slot <= kMaxClueEntries; }
    friend bool operator==(const WalkState&, const WalkState&) = default;
};

WalkState walkStateOf(const Entry& entry);

enum class WalkTarget {
    Next,      // any entry
    Undefined, // an entry whose recorded clue is empty
    Word,      // the first entry in the walking order with this word, in the grid's highlight direction
    Square,    // the entry starting on this square, in the grid's highlight direction
};

struct WalkGoal {
    WalkTarget target = WalkTarget::Next;
    QByteArray word;      // Word
    Square square;        // Square
    std::optional<Direction> direction; // Word and Square
};

enum class WalkOutcome {
    Found,     // show the entry of the state
    PassedEnd, // ran past the last entry: the end-of-clues notice, then show the state (the last entry)
    WordLimit, // would have stepped onto the 180th entry: the state is as it was before the walk
    AtFirst,   // walked back from the first entry: the state is on the first entry
    NoEntries, // the grid has no entry at all; the state is reset
};

// The two walking orders over the entries of a record: interleaved (entry
// order, across before down on one square) and threading (all across entries,
// then all down entries). A walk steps square by square in reading order and
// keeps the number and slot counts up to date on the way, so that it never
// needs the whole numbering.
class ClueWalk {
public:
    explicit ClueWalk(const PuzzleRecord& record)
        : record_(record) {}

    WalkState state;

    // Back to the position before the first entry of the order.
    void restart(bool threading);

    // Entry order, forwards to the goal.
    WalkOutcome WalkNext(const WalkGoal& goal);
    // Threading order, forwards; the goal is Next, Word or Square.
    WalkOutcome ThreadNext(const WalkGoal& goal);
    // Entry order, one entry back.
    WalkOutcome WalkPrev();
    // Threading order, one entry back: from the first down entry to the last
    // across entry.
    WalkOutcome ThreadPrev();

private:
    bool matches(const WalkGoal& goal, Direction direction) const;
    bool startsAcross() const;
    bool startsDown() const;
    void advance();
    void stepBack();
    WalkOutcome noEntries();
    // Leaving the last square: on the last entry (or the word limit).
    WalkOutcome passEnd(const std::optional<Entry>& last, const WalkState& before);

    const PuzzleRecord& record_;
};

} // namespace quadrel
