#pragma once

#include "quadrel_error.h"

#include "puzzle_record.h"

#include <QString>
#include <QStringList>

#include <map>
#include <stdexcept>
#include <vector>

namespace quadrel {

// A file in another puzzle format that cannot be read: damaged, truncated, of
// a size or kind our record cannot hold (diagramless), or scrambled. what()
// says why.
class FormatError : public QuadrelError {
public:
    using QuadrelError::QuadrelError;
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
    bool diagramless = false;       // solvers place the black squares themselves
    // The letters the file lets solvers type (ipuz charset, JPZ alphabet);
    // empty when it names none. How a grid language travels.
    QString alphabet;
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

// FormatError unless the record can hold the grid: a square of 11..23 odd
// squares that is not diagramless. The message names what is wrong.
void checkGridShape(int width, int height, bool diagramless);

// Text as every format carries it and every reader reads it back: each
// control character (a CR LF pair counts as one) becomes a blank; a lone
// surrogate or a non-character becomes U+FFFD.
QString exchangeText(QStringView text);

// The cell's letters when it holds only letters (a rebus holds several),
// trimmed; otherwise "" for a white square without a letter. What writers
// put in a white square, so that no marker of a format (".", "#", ":")
// ever stands for a letter.
QString cellLetters(const QString& cell);

// The letters of a grid language as an alphabet: A..Z, then its own letters.
QString alphabetOf(int gridLanguage);

// The record for a grid: a square of 11..23 odd squares that is not
// diagramless (else FormatError, see checkGridShape), letters of the grid
// languages in Windows-1252 capitals (ß stays ß), each clue in its entry's
// canonical slot with the slot recorded, the author as byline, control
// characters as blanks. The grid language is the one the alphabet names when
// it has every letter of the grid; otherwise the one language whose letters
// the grid needs (English for A..Z only, Multilingual when several or none
// of the others would do). Rebus squares keep their first letter; they,
// circles, notes, copyright, letters no grid language has, characters the
// code page lacks, control characters and clues past the 179th entry are
// listed in notCarried.
ImportedPuzzle toRecord(const ExchangeGrid& grid);

// The grid for a record: solution letters, " " for empty and query squares
// and for any code that is no letter of a grid language, clues through the
// recorded slots, the byline as author, the grid language as alphabet, all
// text through exchangeText.
ExchangeGrid fromRecord(const PuzzleRecord& record, const QString& title);

} // namespace quadrel
