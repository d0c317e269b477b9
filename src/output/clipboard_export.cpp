/*
 * Builds clipboard contents for grid pictures and for clue text, and hands them to the application
 * clipboard. A picture goes on as one QMimeData holding the same drawing three ways: enhanced
 * metafile, SVG and a raster image. A pasting program can then take whichever format it reads.
 * Clue text is decoded from Windows-1252 into a QString first.
 */
#include "clipboard_export.h"

#include "clues_text.h"
#include "cp1252.h"
#include "metafile_writer.h"
#include "picture_formats.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace quadrel {

QMimeData* gridPictureMimeData(const GridPicture& picture, const QString& description) {
    auto* data = new QMimeData;
    data->setData(kEmfMimeType, gridPictureEmf(picture, description));
    data->setData(kSvgMimeType, gridPictureSvg(picture, description));
    data->setImageData(gridPictureImage(picture, kClipboardPixelsPerUnit));
    return data;
}

void CopyGridPicture(const PuzzleRecord& record, PictureKind kind, const QString& fontName,
                     const QString& description) {
    QMimeData* data = gridPictureMimeData(MakeGridPicture(record, kind, fontName), description);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Clearing first drops any earlier offer, then Qt's clipboard takes ownership of the new
    // QMimeData.
    clipboard->clear();
    clipboard->setMimeData(data);
}

void CopyCluesText(const PuzzleRecord& record) {
    auto* data = new QMimeData;
    data->setText(decodeCp1252(CluesText(record)));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}

} // namespace quadrel
