#pragma once

#include "puzzle_record.h"

#include <QString>
#include <QStringList>

#include <map>
#include <stdexcept>
#include <vector>

namespace quadrel {

// A file in another puzzle format that cannot be read: damaged, truncated, of
// a size or kind our record cannot hold, or scrambled. what() says why.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
};

// A puzzle read from another format: the record, the title the record has no
// place for, and each thing the record cannot carry, named for the user.
struct ImportedPuzzle {
    PuzzleRecord record{};
    QString title;
    QStringList notCarried;
};

// What every exchange format describes: a grid of cells and the clues by
// number and direction. Readers fill it; `toRecord` checks and converts it.
struct ExchangeGrid {
    int width = 0;
    int height = 0;
    // Row by row: "" for a block, " " for a white square with no letter yet,
    // otherwise the solution letters (more than one for a rebus square).
    std::vector<QString> cells;
    std::vector<bool> circled;      // same layout; empty when the format has none
    std::map<int, QString> across;  // clue by entry number
    std::map<int, QString> down;
    QString title;
    QString author;
    QString copyright;
    QString notes;

    const QString& cell(int column, int row) const { return cells[size_t((row - 1) * width + column - 1)]; }
};

// A square where entries start, numbered in reading order as every format does.
struct EntryStart {
    int column = 0;
    int row = 0;
    int number = 0;
    bool across = false;
    bool down = false;
};
// Across before down on one square: the order .puz keeps its clues in.
std::vector<EntryStart> entryStarts(const ExchangeGrid& grid);

// The record for a grid: a square of 11..23 odd squares (else FormatError
// naming its size), letters in Windows-1252 capitals, each clue in its entry's
// canonical slot with the slot recorded, the author as byline. Rebus squares
// keep their first letter; they, circles, notes, copyright, letters the code
// page lacks and clues past the 179th entry are listed in notCarried.
ImportedPuzzle toRecord(const ExchangeGrid& grid);

// The grid for a record: solution letters, " " for empty and query squares,
// clues through the recorded slots, the byline as author.
ExchangeGrid fromRecord(const PuzzleRecord& record, const QString& title);

} // namespace quadrel
