#pragma once

#include "grid_geometry.h"
#include "puzzle_record.h"
#include "word_list.h"

#include <QElapsedTimer>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace quadrel {

struct FillOptions {
    int minScore = 0;
    std::optional<std::uint32_t> seed; // none: a different fill each run
    double timeoutSeconds = 60; // infinity, or anything past a year: no limit
    // When valid, the time limit counts from here (a command's start, so that
    // reading the word lists is inside it) rather than from the search's start.
    QElapsedTimer started;
    // Only these entries (first square and direction); empty: the whole grid.
    std::vector<std::pair<Square, Direction>> onlyEntries;
    // Set from another thread to stop the search.
    const std::atomic<bool>* cancel = nullptr;
    // Called now and then with the share of entries filled so far (0..1).
    std::function<void(double)> progress;
};

struct FillResult {
    bool filled = false;
    bool cancelled = false;
    PuzzleRecord record{};        // the grid filled (when filled)
    QStringList trouble;          // the entries that kept failing, "12 Across"
    long long steps = 0;          // words tried
    bool proven = false;          // not filled because no fill exists with these words
    double seconds = 0;           // time spent, counted as the limit is
};

// Fills the empty squares of the record's entries with words of the index:
// letters already in the grid are kept, no word appears twice, every word has
// at least the minimum score. Constraint propagation over per-entry candidate
// sets (arc consistency on crossing letters), the most constrained entry next
// (weighted by how often entries failed), restarts with a growing limit.
FillResult Autofill(const PuzzleRecord& record, const WordIndex& words, const FillOptions& options);

// For the word finder: the words that fit an entry, each with the number of
// words then still possible in the least open of its crossing entries (0: a
// dead end), best score first, then the most open crossings.
struct WordChoice {
    QByteArray word;
    int score = 0;
    int crossingRoom = 0;
};
std::vector<WordChoice> wordChoices(const PuzzleRecord& record, const WordIndex& words, Square first,
                                    Direction direction, int limit = 500);

} // namespace quadrel
