#pragma once

#include "grid_geometry.h"

#include "puzzle_record.h"

#include <QByteArray>

#include <vector>

namespace quadrel {

// One line of the scan results and the entry it stands for.
struct ScanResult {
    enum class Kind { Found, Head, Similar, Repeat };
    Kind kind = Kind::Found;
    QByteArray word; // the entry word (Windows-1252; '?' query, 0 empty)
    int column = 0;  // first square of the entry
    int row = 0;
    Direction direction = Direction::Across;

    // The list text: the word, indented by four spaces under its head, with a
    // trailing space when it repeats the head.
    QByteArray lineText() const;
};

// Entries containing `text` as a run of characters, in reading order of their
// first squares, across before down. No wildcards: "?" matches a query square.
std::vector<ScanResult> scanFor(const PuzzleRecord& record, const QByteArray& text);

// Two entry words share their first or their last three characters (a shorter
// word counts whole); a word with an empty square is similar to nothing.
bool isSimilar(const QByteArray& a, const QByteArray& b);

// Every entry that later entries resemble, as a head line followed by those
// entries; an entry equal to its head is a repeat.
std::vector<ScanResult> scanAll(const PuzzleRecord& record);

} // namespace quadrel
