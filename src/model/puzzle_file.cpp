#include "puzzle_file.h"

#include "cp1252.h"
#include "settings.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace quadrel {

namespace {

using Reason = PuzzleFileError::Reason;

QString shown(const QString& path) { return QFileInfo(path).fileName(); }

// A file whose permission bits give nobody write access is read-only, even to a
// user (root) whom the system would let write it anyway.
bool isReadOnly(const QString& path) {
    const QFileDevice::Permissions p = QFile::permissions(path);
    return !(p & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

} // namespace

void readPuzzleFile(const QString& path, PuzzleRecord& record) {
    QFile file(path);
    if (!file.exists())
        throw PuzzleFileError(Reason::Missing, QStringLiteral("The file '%1' does not exist.").arg(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw PuzzleFileError(Reason::NotReadable,
                              QStringLiteral("The file '%1' cannot be read: %2").arg(path, file.errorString()));
    }
    PuzzleRecord scratch;
    const qint64 got = file.read(reinterpret_cast<char*>(&scratch), kPuzzleFileSize);
    if (got < 0) {
        throw PuzzleFileError(Reason::NotReadable,
                              QStringLiteral("The file '%1' cannot be read: %2").arg(path, file.errorString()));
    }
    if (got < kPuzzleFileSize) {
        throw PuzzleFileError(Reason::TooShort, QStringLiteral("'%1' is too short for a puzzle (%2 bytes; a puzzle "
                                                               "file has %3).")
                                                    .arg(shown(path))
                                                    .arg(got)
                                                    .arg(kPuzzleFileSize));
    }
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
    if (QFile::exists(path)) {
        QFile probe(path);
        if (isReadOnly(path) || !probe.open(QIODevice::ReadWrite)) {
            throw PuzzleFileError(Reason::ReadOnly,
                                  QStringLiteral("'%1' is read-only, so changes could not be saved.").arg(path));
        }
    }
    readPuzzleFile(path, record);
}

void SavePuzzle(const QString& path, const PuzzleRecord& record) {
    auto fail = [&](const QString& why) {
        throw PuzzleFileError(Reason::WriteFailed, QStringLiteral("Cannot write '%1': %2").arg(path, why));
    };
    if (QFile::exists(path) && isReadOnly(path))
        fail(QStringLiteral("the file is read-only."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    if (file.write(reinterpret_cast<const char*>(&record), kPuzzleFileSize) != kPuzzleFileSize)
        fail(file.errorString());
    if (!file.commit())
        fail(file.errorString());
}

void NewPuzzle(int size, char mode, PuzzleRecord& record) {
    record.GridSize = std::int16_t(size);
    for (int c = 0; c < kMaxGridSize; ++c) {
        for (int r = 0; r < kMaxGridSize; ++r) {
            if (!(mode == 'C' && record.Squares[c][r] == BlackSquare))
                record.Squares[c][r] = EmptySquare;
            record.SquareMarks[c][r] = 0;
            record.SquareSlots[c][r] = SlotPair{0, 0};
        }
    }
    for (auto& clue : record.Clues)
        clue.clear();
    record.Byline.setBytes(encodeCp1252Lossy(ReadSetting(QStringLiteral("Name"), QString()).left(kBylineCapacity)));
    record.Language = std::uint8_t(ReadSetting(QStringLiteral("GridLanguage"), 0));
}

QString puzzleName(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.endsWith(QLatin1String(".xwd"), Qt::CaseInsensitive) ? name.left(name.size() - 4) : name;
}

} // namespace quadrel
