#pragma once

#include "grid_picture.h"

#include <QByteArray>
#include <QString>

namespace quadrel {

// Writes `bytes` to exactly `path`: beside it first, renamed over it once
// complete, so a failure leaves neither a half-written file nor a damaged
// older one. A read-only file, a folder or a special file (pipe, device) is
// refused. Empty on success, else a sentence saying what went wrong.
QString writeOutputFile(const QString& path, QByteArrayView bytes);

enum class PictureFileFormat { Wmf, Eps };

// The two files of the grid picture pair for a chosen path: the solving grid
// under the path itself (given the format's extension if it has another) and
// the solution beside it with "-A" before the extension, whose case follows
// the chosen name: "Sunday.wmf" -> "Sunday.wmf", "Sunday-A.wmf".
struct PictureFilePair {
    QString solving;
    QString solution;
};
PictureFilePair pictureFileNames(const QString& path, PictureFileFormat format);

// The grid picture in the file format: a placeable WMF or an EPS.
QByteArray pictureFileBytes(const GridPicture& picture, PictureFileFormat format);

// Writes the solving grid and the solution in the format, to the names of
// pictureFileNames, in the grid font `fontName`. Both pictures are made
// before either file is written. Empty on success, else what went wrong.
QString SaveGridMetafiles(const QString& path, const PuzzleRecord& record, const QString& fontName,
                          PictureFileFormat format = PictureFileFormat::Wmf);

} // namespace quadrel
