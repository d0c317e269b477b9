/*
 * Reads, checks and writes puzzle files as the raw bytes of a PuzzleRecord and turns every failure
 * into a PuzzleFileError with a sentence for the user. readPuzzleFile does the reading and
 * checking; LoadPuzzle first refuses files that could not be saved back; SavePuzzle writes the
 * record atomically; NewPuzzle resets a record in place with byline and language from the
 * settings.
 */
#include "puzzle_file.h"

#include "cp1252.h"
#include "file_access.h"
#include "settings.h"

#include <QFileInfo>

#include <cstring>

namespace quadrel {

namespace {

using Reason = PuzzleFileError::Reason;

// Messages about a file's content name only the file, while refuse names the whole path.
QString shown(const QString& path) { return displayFileName(QFileInfo(path).fileName()); }

[[noreturn]] void refuse(const QString& path, const FileRead& problem) {
    const QString full = displayFileName(path);
    switch (problem.problem) {
    case FileProblem::Missing:
        throw PuzzleFileError(Reason::Missing, QStringLiteral("The file '%1' does not exist.").arg(full));
    case FileProblem::Folder:
        throw PuzzleFileError(Reason::Folder, QStringLiteral("'%1' is a folder, not a puzzle file.").arg(full));
    case FileProblem::NotRegular:
        throw PuzzleFileError(Reason::NotAFile, QStringLiteral("'%1' is not a puzzle file: it is a pipe, device or "
                                                               "socket, not a regular file.")
                                                    .arg(full));
    // Every other problem, None included, ends in the generic NotReadable message with the
    // reader's own reason.
    case FileProblem::None:
    case FileProblem::ReadOnly:
    case FileProblem::NoPermission:
    case FileProblem::TooLarge:
    case FileProblem::Failed: break;
    }
    throw PuzzleFileError(Reason::NotReadable,
                          QStringLiteral("The file '%1' cannot be read: %2.").arg(full, problem.reason));
}

} // namespace

void readPuzzleFile(const QString& path, PuzzleRecord& record) {
    const FileRead file = readRegularFile(path, kPuzzleFileSize, BeyondLimit::ReadFirst);
    if (!file.ok())
        refuse(path, file);
    if (file.bytes.size() < kPuzzleFileSize) {
        throw PuzzleFileError(Reason::TooShort, QStringLiteral("'%1' is too short for a puzzle (%2 bytes; a puzzle "
                                                               "file has %3).")
                                                    .arg(shown(path))
                                                    .arg(file.bytes.size())
                                                    .arg(kPuzzleFileSize));
    }
    PuzzleRecord scratch;
    // The bytes go into a scratch record and are checked there, so record is overwritten only once
    // the grid size is one of the seven; a record holding kNoPuzzleGridSize 31 is refused as well.
    std::memcpy(&scratch, file.bytes.constData(), sizeof scratch);
    if (!isValidGridSize(scratch.GridSize)) {
        throw PuzzleFileError(Reason::NotAPuzzle,
                              QStringLiteral("'%1' is not a puzzle: its grid size %2 is not 11, 13, 15, 17, 19, "
                                             "21 or 23.")
                                  .arg(shown(path))
                                  .arg(scratch.GridSize));
    }
    std::memcpy(&record, &scratch, sizeof record);
}

void LoadPuzzle(const QString& path, PuzzleRecord& record) {
    const FileRead writable = checkWritableFile(path);
    if (writable.problem == FileProblem::ReadOnly || writable.problem == FileProblem::NoPermission) {
        throw PuzzleFileError(Reason::ReadOnly, QStringLiteral("'%1' is read-only, so changes could not be saved.")
                                                    .arg(displayFileName(path)));
    }
    // A missing file is not refused here; readPuzzleFile reads the path and reports what its
    // reader finds.
    if (writable.problem != FileProblem::Missing && !writable.ok())
        refuse(path, writable);
    readPuzzleFile(path, record);
}

void SavePuzzle(const QString& path, const PuzzleRecord& record) {
    auto fail = [&](const QString& why) {
        throw PuzzleFileError(Reason::WriteFailed, writeFailureSentence(path, why));
    };
    const FileRead writable = checkWritableFile(path);
    // Only ReadOnly is refused before writing; any other problem is left to writeFileAtomically,
    // whose non-empty return becomes the reason.
    if (writable.problem == FileProblem::ReadOnly)
        fail(QStringLiteral("it is read-only"));
    const QString problem =
        writeFileAtomically(path, QByteArrayView(reinterpret_cast<const char*>(&record), kPuzzleFileSize));
    if (!problem.isEmpty())
        fail(problem);
}

void NewPuzzle(int size, char mode, PuzzleRecord& record) {
    record.GridSize = std::int16_t(size);
    // All 23 x 23 squares are reset, not only size, so nothing outside a smaller grid survives;
    // any mode but 'C' empties every square.
    for (int c = 0; c < kMaxGridSize; ++c) {
        for (int r = 0; r < kMaxGridSize; ++r) {
            if (!(mode == 'C' && record.Squares[c][r] == BlackSquare))
                record.Squares[c][r] = EmptySquare;
            record.SquareMarks[c][r] = 0;
            record.SquareSlots[c][r] = SlotPair{0, 0};
        }
    }
    // clear only zeroes the length; the old text bytes stay in the record and go into the file.
    for (auto& clue : record.Clues)
        clue.clear();
    // The name is cut to 60 characters before encoding, and setBytes caps the bytes at 60 again.
    record.Byline.setBytes(encodeCp1252Lossy(ReadSetting(QStringLiteral("Name"), QString()).left(kBylineCapacity)));
    // A language byte no program knows would go into the file.
    record.Language = std::uint8_t(ReadValidNumber(QStringLiteral("GridLanguage")));
}

QString puzzleName(const QString& path) {
    const QString name = displayFileName(QFileInfo(path).fileName());
    // The 4 removed characters are ".xwd"; the test ignores case.
    return name.endsWith(QLatin1String(".xwd"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

} // namespace quadrel
