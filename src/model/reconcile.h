#pragma once

#include "grid_editing.h"
#include "grid_geometry.h"
#include "puzzle_record.h"

#include <QByteArray>
#include <QList>

#include <vector>

namespace quadrel {

// An entry of the stored puzzle: its word and the clue its recorded slot holds.
struct StoredPair {
    QByteArray word;
    QByteArray clue;
};

// Comparing the puzzle as stored on disk with the puzzle in memory.
struct ReconcileComparison {
    std::vector<StoredPair> across; // stored across entries in reading order
    std::vector<StoredPair> down;
    // The memo lines, Windows-1252 bytes (empty squares as byte 0).
    QList<QByteArray> storedLines;
    QList<QByteArray> currentLines;
};

// The stored entries with their clues, and for each current entry the clue of
// the first stored entry of the same direction with the same word (letter
// case ignored).
ReconcileComparison CompareVersions(const PuzzleRecord& stored, const PuzzleRecord& current);

struct ReconcileResult {
    PuzzleRecord record;
    // Entries past slot 179 (in canonical order): they get no slot, as the
    // clue editor never goes past it either.
    std::vector<Entry> withoutSlot;
};

// Every clue of `current` rewritten into its entry's canonical slot: squares
// that hold neither a letter of `letters` nor a black square are emptied, all
// marks, slots and clues cleared, then each entry in entry order takes the clue
// of the first stored entry (across ones first, then down ones) with its word.
// Words with empty squares match only a stored word with the same empty squares.
ReconcileResult ApplyReconcile(const ReconcileComparison& comparison, const PuzzleRecord& current,
                               const KeySet& letters);

// "12 Across, 40 Down": the entries named as the clue lists number them.
QString entryNames(const std::vector<Entry>& entries);

// Every letter any grid language has: what reconciling keeps in the squares.
KeySet reconcileLetters();

} // namespace quadrel
