/*
 * Maps the two known folder numbers onto Qt's writable standard locations, then trims trailing
 * slashes.
 */
#include "special_folders.h"

#include <QStandardPaths>

namespace quadrel {

QString GetSpecialFolder(int folder) {
    QString path;
    if (folder == kFolderAppData)
        path = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    else if (folder == kFolderDocuments)
        path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The size test keeps a root path "/" intact. Any other folder number leaves `path` empty.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace quadrel
