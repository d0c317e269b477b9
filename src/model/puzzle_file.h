#pragma once

#include "quadrel_error.h"

#include "puzzle_record.h"

#include <QString>

#include <stdexcept>

namespace quadrel {

// An input/output failure of a puzzle file; what() says what went wrong in
// words a user understands.
class PuzzleFileError : public QuadrelError {
public:
    enum class Reason { Missing, NotReadable, ReadOnly, TooShort, NotAPuzzle, WriteFailed, Folder, NotAFile };
    PuzzleFileError(Reason reason, const QString& message)
        : QuadrelError(message), reason_(reason) {}
    Reason reason() const { return reason_; }

private:
    Reason reason_;
};

// Reads the first 17818 bytes of the file into `record`. A file that is too
// short, or whose grid size is not one of the seven sizes, is refused, and so
// is anything but a regular file (a folder, a pipe, a device), at once and
// without waiting. On any failure `record` is left as it was. The path may
// hold names that are not UTF-8 (see decodeFileName).
void readPuzzleFile(const QString& path, PuzzleRecord& record);

// As readPuzzleFile, for editing: a file that cannot be written (a read-only
// file) is refused as well, since the puzzle could not be saved back.
void LoadPuzzle(const QString& path, PuzzleRecord& record);

// Writes the 17818 bytes of the record, replacing the file atomically: the
// previous file stays whole until the new one is complete.
void SavePuzzle(const QString& path, const PuzzleRecord& record);

inline constexpr char kNewBlankGrid = 'N';
inline constexpr char kNewCopiedGrid = 'C';

// The puzzle's name as the windows show it: the file name without ".xwd".
QString puzzleName(const QString& path);

// 'N': a grid of empty white squares; 'C': keeps the black squares the record
// holds and clears everything else. Byline and language come from the
// settings. PuzzleEdited is not touched.
void NewPuzzle(int size, char mode, PuzzleRecord& record);

} // namespace quadrel
