#pragma once

#include "grid_picture.h"

#include <QString>

class QMimeData;

namespace quadrel {

// Pixels a unit of the PNG beside the metafile: about 290 dots an inch at the
// metafile's size, enough for print.
inline constexpr int kClipboardPixelsPerUnit = 3;

inline const QString kEmfMimeType = QStringLiteral("image/x-emf");
inline const QString kSvgMimeType = QStringLiteral("image/svg+xml");

// A grid picture as the clipboard offers it: the enhanced metafile with its
// description, and the same drawing as SVG and as a picture (PNG and the other
// image types of the platform), so that any program can paste it.
QMimeData* gridPictureMimeData(const GridPicture& picture, const QString& description);

// Empties the clipboard and puts the picture of `kind` on it.
void CopyGridPicture(const PuzzleRecord& record, PictureKind kind, const QString& fontName,
                     const QString& description);

// Empties the clipboard and puts the clue text on it as plain text, whole.
void CopyCluesText(const PuzzleRecord& record);

} // namespace quadrel
