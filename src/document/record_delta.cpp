/*
 * Finds, applies and classifies the bytes an edit changed in a PuzzleRecord, treating the record
 * as raw bytes. between groups nearby differing bytes into runs; apply copies each run's after or
 * before bytes back; append joins deltas when steps merge; scopeOf maps each changed offset to the
 * field it lies in.
 */
#include "record_delta.h"

#include <cstddef>
#include <cstring>

namespace quadrel {

namespace {

// Unchanged bytes between two changes up to this many still make one run:
// fewer, larger runs for a typed word or a clue.
constexpr int kJoinGap = 8;

const char* bytesOf(const PuzzleRecord& r) { return reinterpret_cast<const char*>(&r); }

} // namespace

RecordDelta RecordDelta::between(const PuzzleRecord& before, const PuzzleRecord& after) {
    RecordDelta delta;
    const char* a = bytesOf(before);
    const char* b = bytesOf(after);
    const int size = int(sizeof(PuzzleRecord));
    if (std::memcmp(a, b, sizeof(PuzzleRecord)) == 0)
        return delta;
    int i = 0;
    while (i < size) {
        if (a[i] == b[i]) {
            ++i;
            continue;
        }
        const int start = i;
        int end = i + 1; // one past the last changed byte
        // `end` moves on with every change found, so the run goes on while
        // changes keep coming within the gap.
        for (int j = end; j < size && j < end + kJoinGap; ++j) {
            if (a[j] != b[j])
                end = j + 1;
        }
        // Unchanged bytes inside a run are kept in both before and after, so apply writes them
        // back as they were.
        delta.runs_.push_back({start, QByteArray(a + start, end - start), QByteArray(b + start, end - start)});
        i = end;
    }
    return delta;
}

void RecordDelta::apply(PuzzleRecord& record, bool forward) const {
    char* bytes = reinterpret_cast<char*>(&record);
    if (forward) {
        for (const Run& run : runs_)
            std::memcpy(bytes + run.offset, run.after.constData(), size_t(run.after.size()));
    } else {
        // Runs are applied in reverse because after append, runs may cover the same bytes, and the
        // earliest step's before bytes must land last.
        for (auto it = runs_.rbegin(); it != runs_.rend(); ++it)
            std::memcpy(bytes + it->offset, it->before.constData(), size_t(it->before.size()));
    }
}

void RecordDelta::append(const RecordDelta& next) {
    runs_.insert(runs_.end(), next.runs_.begin(), next.runs_.end());
}

DeltaScope scopeOf(const RecordDelta& delta) {
    DeltaScope scope;
    constexpr int squaresStart = int(offsetof(PuzzleRecord, Squares));
    constexpr int marksStart = int(offsetof(PuzzleRecord, SquareMarks));
    constexpr int slotsStart = int(offsetof(PuzzleRecord, SquareSlots));
    constexpr int bylineStart = int(offsetof(PuzzleRecord, Byline));
    constexpr int languageStart = int(offsetof(PuzzleRecord, Language));
    std::vector<bool> seen(kMaxGridSize * kMaxGridSize, false);
    for (const RecordDelta::Run& run : delta.runs()) {
        // Every byte of a run is classified, unchanged ones too; only squares check for a real
        // change.
        for (int offset = run.offset; offset < run.offset + int(run.before.size()); ++offset) {
            // Bytes before the squares, the marks, and everything from the language on call for a
            // whole repaint.
            if (offset < squaresStart || (offset >= marksStart && offset < slotsStart) || offset >= languageStart) {
                scope.whole = true;
            } else if (offset < marksStart) {
                const int index = offset - squaresStart;
                if (run.before[offset - run.offset] != run.after[offset - run.offset] && !seen[size_t(index)]) {
                    seen[size_t(index)] = true;
                    // Squares are stored column by column, 1-based: were kMaxGridSize 15, index 17
                    // would be column 2, row 3.
                    scope.squares.push_back({index / kMaxGridSize + 1, index % kMaxGridSize + 1});
                }
            } else if (offset < bylineStart) {
                scope.clues = true;
            } else {
                scope.byline = true;
            }
        }
    }
    return scope;
}

} // namespace quadrel
