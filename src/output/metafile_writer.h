#pragma once

#include "quadrel_error.h"

#include "grid_picture.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace quadrel {

// A metafile record could not be made (the library ran out of memory).
class MetafileError : public QuadrelError {
public:
    using QuadrelError::QuadrelError;
};

// The picture as an enhanced metafile for the clipboard: isotropic mapping
// with window and viewport both the picture's extent, 96 units an inch, the
// creator "Quadrel7" and `description` in its header. Letters are centred by
// the program that plays it (centre alignment), on the baseline this program
// measures for the grid font. Needs a QGuiApplication for the font metrics.
QByteArray gridPictureEmf(const GridPicture& picture, const QString& description);

// The same picture as a placeable standard Windows metafile for files.
QByteArray gridPictureWmf(const GridPicture& picture);

} // namespace quadrel
