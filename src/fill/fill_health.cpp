/*
 * Finds the entries that still have open squares and that no word of an index can fill, and lists
 * their squares once each for marking in the grid. An entry counts as open when its word has a
 * zero or '?' character; finished entries are never reported.
 */
#include "fill_health.h"

#include "word_list.h"

#include <algorithm>

namespace quadrel {

std::vector<Entry> entriesWithoutFill(const PuzzleRecord& record, const WordIndex& words) {
    std::vector<Entry> out;
    for (const Entry& e : NumberEntries(record)) {
        const bool open = std::any_of(e.word.begin(), e.word.end(), [](char ch) { return ch == '\0' || ch == '?'; });
        if (open && words.matching(e.word).empty())
            out.push_back(e);
    }
    return out;
}

// Walks each entry's squares one column or one row at a time, then sorts them by row and then
// column so that unique removes squares shared by crossing entries.
std::vector<Square> squaresOf(const std::vector<Entry>& entries) {
    std::vector<Square> squares;
    for (const Entry& e : entries) {
        const int dc = e.direction == Direction::Across ? 1 : 0;
        for (int i = 0; i < e.length(); ++i)
            squares.push_back({e.column + dc * i, e.row + (1 - dc) * i});
    }
    std::sort(squares.begin(), squares.end(), [](const Square& a, const Square& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
    return squares;
}

} // namespace quadrel
