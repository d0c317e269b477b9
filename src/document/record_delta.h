#pragma once

#include "grid_geometry.h"
#include "puzzle_record.h"

#include <QByteArray>

#include <vector>

namespace quadrel {

// The bytes an edit changed in a record, as runs of (offset, before, after).
// An undo step keeps these instead of copies of the whole record, and applying
// them back gives the record byte for byte as it was.
class RecordDelta {
public:
    struct Run {
        int offset = 0;
        QByteArray before;
        QByteArray after;
    };

    // The runs where `after` differs from `before`; changes closer together
    // than a few bytes share one run.
    static RecordDelta between(const PuzzleRecord& before, const PuzzleRecord& after);

    bool isEmpty() const { return runs_.empty(); }
    const std::vector<Run>& runs() const { return runs_; }

    // Writes the after bytes (forward) or the before bytes into `record`.
    void apply(PuzzleRecord& record, bool forward) const;
    // This delta followed by `next`, as one.
    void append(const RecordDelta& next);

private:
    std::vector<Run> runs_;
};

// What a delta touched, in the terms the windows repaint by.
struct DeltaScope {
    std::vector<Square> squares; // squares whose content changed
    bool clues = false;          // clue texts or recorded slots
    bool byline = false;
    bool whole = false;          // grid size, language or marks: repaint everything
};
DeltaScope scopeOf(const RecordDelta& delta);

} // namespace quadrel
