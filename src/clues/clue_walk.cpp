/*
 * Moves a cursor square by square in reading order to find the next or previous clue entry, either
 * in entry order (WalkNext, WalkPrev) or in threading order (ThreadNext, ThreadPrev). The public
 * state holds the current entry. Each step updates its number and slot from whether the square
 * starts an across or a down entry, so state must be one that an earlier walk or restart left.
 * WordLimit leaves state exactly as it was before the call.
 */
#include "clue_walk.h"

#include <optional>

namespace quadrel {

namespace {


// The last entry in entry order, or of one direction.
std::optional<Entry> lastEntry(const PuzzleRecord& record, std::optional<Direction> only = {}) {
    const std::vector<Entry> entries = NumberEntries(record);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!only || it->direction == *only)
            return *it;
    }
    return std::nullopt;
}

} // namespace

WalkState walkStateOf(const Entry& entry) {
    return {entry.column, entry.row, entry.number, entry.slot, entry.direction};
}

void ClueWalk::restart(bool threading) {
    // Column 0 lies before square (1,1). With Down, the first advance of WalkNext lands on (1,1)
    // and tests its across entry first; with Across, ThreadNext starts in its across pass.
    state = {0, 1, 0, 0, threading ? Direction::Across : Direction::Down};
}

bool ClueWalk::startsAcross() const {
    return IsAcrossStart(record_, state.column, state.row);
}
bool ClueWalk::startsDown() const {
    return IsDownStart(record_, state.column, state.row);
}

// One square on in reading order; the row passes the side after the last square.
void ClueWalk::advance() {
    if (++state.column > record_.side()) {
        state.column = 1;
        ++state.row;
    }
}

// One square back in reading order; the row drops to 0 before the first square.
void ClueWalk::stepBack() {
    if (--state.column < 1) {
        state.column = record_.side();
        --state.row;
    }
}

bool ClueWalk::matches(const WalkGoal& goal, Direction direction) const {
    switch (goal.target) {
    case WalkTarget::Next:
        return true;
    case WalkTarget::Undefined: {
        // The clue is looked up by the square's own slot for that direction, not by state.slot.
        const SlotPair& slots = record_.slots(state.column, state.row);
        return record_.clue(direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot).isEmpty();
    }
    case WalkTarget::Word:
        // With no goal direction the optional never equals a direction, so Word and Square goals
        // never match.
        return goal.direction == direction &&
               EntryText(record_, state.column, state.row, direction) == goal.word;
    case WalkTarget::Square:
        return goal.direction == direction && goal.square == Square{state.column, state.row};
    }
    return false;
}

WalkOutcome ClueWalk::noEntries() {
    restart(false);
    return WalkOutcome::NoEntries;
}

WalkOutcome ClueWalk::passEnd(const std::optional<Entry>& last, const WalkState& before) {
    if (!last)
        return noEntries();
    // The end lies past the word limit: stay on the entry shown before.
    if (last->slot > kMaxClueEntries) {
        state = before;
        return WalkOutcome::WordLimit;
    }
    state = walkStateOf(*last);
    return WalkOutcome::PassedEnd;
}

WalkOutcome ClueWalk::WalkNext(const WalkGoal& goal) {
    const WalkState before = state;
    for (;;) {
        bool found = false;
        // Each pass covers one square. From Down it moves on and tests the across entry, then the
        // down entry of the same square unless across was found. A return on an across entry
        // leaves the direction as Across, so the next call starts with that square's down entry.
        if (state.direction == Direction::Down) {
            advance();
            if (state.row > record_.side())
                return passEnd(lastEntry(record_), before);
            state.direction = Direction::Across;
            if (startsAcross()) {
                // Stepping onto slot 180 undoes the whole walk rather than stopping part-way.
                if (++state.slot > kMaxClueEntries) {
                    state = before;
                    return WalkOutcome::WordLimit;
                }
                ++state.number;
                found = matches(goal, Direction::Across);
            }
        }
        if (!found && state.direction == Direction::Across) {
            state.direction = Direction::Down;
            if (startsDown()) {
                if (++state.slot > kMaxClueEntries) {
                    state = before;
                    return WalkOutcome::WordLimit;
                }
                // Across and down entries on one square share a number. On a square that starts
                // both, across takes number n+1 and slot s+1, and down keeps n+1 and takes slot
                // s+2.
                if (!startsAcross())
                    ++state.number;
                found = matches(goal, Direction::Down);
            }
        }
        if (found)
            return WalkOutcome::Found;
    }
}

WalkOutcome ClueWalk::ThreadNext(const WalkGoal& goal) {
    const WalkState before = state;
    for (;;) {
        if (state.direction == Direction::Across) {
            // The down entry of a square that starts both comes after its across entry.
            if (startsAcross() && startsDown())
                ++state.slot;
            advance();
            // At the end of the across pass the count restarts before square (1,1), and the down
            // pass follows within the same call.
            if (state.row > record_.side())
                state = {0, 1, 0, 0, Direction::Down};
            // Slots and numbers count every entry in entry order, although only across entries are
            // visited. Arriving on a numbered square adds one slot and one number; leaving a
            // square that starts both adds the slot of its down entry.
            if (startsAcross() || startsDown()) {
                ++state.slot;
                ++state.number;
            }
            if (state.slot > kMaxClueEntries) {
                state = before;
                return WalkOutcome::WordLimit;
            }
            if (state.direction == Direction::Across && startsAcross() && matches(goal, Direction::Across))
                return WalkOutcome::Found;
        } else {
            advance();
            if (state.row > record_.side()) {
                auto last = lastEntry(record_, Direction::Down);
                // If there are no down entries, the walk ends on the last entry overall.
                return passEnd(last ? last : lastEntry(record_), before);
            }
            const bool across = startsAcross();
            const bool down = startsDown();
            // Each square adds the slots of both its entries at once, because the down pass reads
            // every square again from the start.
            state.slot += int(across) + int(down);
            if (across || down)
                ++state.number;
            if (state.slot > kMaxClueEntries) {
                state = before;
                return WalkOutcome::WordLimit;
            }
            if (down && matches(goal, Direction::Down))
                return WalkOutcome::Found;
        }
    }
}

WalkOutcome ClueWalk::WalkPrev() {
    for (;;) {
        bool found = false;
        // Going backwards, the previous square's down entry is met before its across entry. Moving
        // from a down entry to the across entry of the same square leaves the number unchanged.
        if (state.direction == Direction::Across) {
            stepBack();
            if (state.row < 1) {
                const std::vector<Entry> entries = NumberEntries(record_);
                if (entries.empty())
                    return noEntries();
                // Stepping back from the first entry lands on that entry again and reports
                // AtFirst.
                state = walkStateOf(entries.front());
                return WalkOutcome::AtFirst;
            }
            state.direction = Direction::Down;
            if (startsDown()) {
                --state.slot;
                --state.number;
                found = true;
            }
        }
        if (!found && state.direction == Direction::Down) {
            state.direction = Direction::Across;
            if (startsAcross()) {
                --state.slot;
                if (!startsDown())
                    --state.number;
                found = true;
            }
        }
        if (found)
            return WalkOutcome::Found;
    }
}

WalkOutcome ClueWalk::ThreadPrev() {
    const WalkState before = state;
    if (state.direction == Direction::Across) {
        for (;;) {
            stepBack();
            if (state.row < 1) {
                state = before;
                return WalkOutcome::AtFirst;
            }
            const bool across = startsAcross();
            const bool down = startsDown();
            // Example: on an across entry with slot k+2, if the previous square starts both,
            // subtracting 2 gives k, which is that square's across slot.
            state.slot -= int(across) + int(down);
            if (across || down)
                --state.number;
            if (across)
                return WalkOutcome::Found;
        }
    }
    for (;;) {
        // The across entry of the square left lies before its down entry.
        if (startsAcross())
            --state.slot;
        stepBack();
        if (state.row < 1) {
            const auto last = lastEntry(record_, Direction::Across);
            if (!last) {
                state = before;
                return WalkOutcome::AtFirst;
            }
            // From the first down entry the walk wraps to the last across entry, unless that entry
            // lies past the clue limit.
            if (last->slot > kMaxClueEntries) {
                state = before;
                return WalkOutcome::WordLimit;
            }
            state = walkStateOf(*last);
            return WalkOutcome::Found;
        }
        const bool down = startsDown();
        if (down)
            --state.slot;
        if (down || startsAcross())
            --state.number;
        if (down)
            return WalkOutcome::Found;
    }
}

} // namespace quadrel
