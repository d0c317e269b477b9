/*
 * Writes output files and the pair of grid picture files. writeOutputFile first checks that an
 * existing target may be replaced, then writes the bytes atomically, and turns any failure into a
 * sentence for the user. SaveGridMetafiles derives the solving and solution file names from one
 * chosen path and renders both pictures as WMF or EPS. It checks that both targets may be
 * replaced, then writes the solving file before the solution file.
 */
#include "output_files.h"

#include "file_access.h"
#include "metafile_writer.h"
#include "picture_formats.h"

#include <QFileInfo>

namespace quadrel {

namespace {

// Why an existing file at path may not be replaced; empty when it may.
QString replaceProblem(const QString& path) {
    const FileRead target = checkWritableFile(path);
    // A missing target is fine, since it will simply be created; any other problem blocks the
    // write.
    if (target.problem != FileProblem::Missing && !target.ok())
        return writeFailureSentence(path, target.reason);
    return QString();
}

} // namespace

QString writeOutputFile(const QString& path, QByteArrayView bytes) {
    if (QString problem = replaceProblem(path); !problem.isEmpty())
        return problem;
    // An empty result means the write succeeded; anything else is a reason that gets wrapped into
    // a full sentence.
    const QString problem = writeFileAtomically(path, bytes);
    if (!problem.isEmpty())
        return writeFailureSentence(path, problem);
    return QString();
}

PictureFilePair pictureFileNames(const QString& path, PictureFileFormat format) {
    const QString wanted = format == PictureFileFormat::Wmf ? QStringLiteral("wmf") : QStringLiteral("eps");
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    QString base = path;
    QString extension = u'.' + wanted;
    // The dot must fall inside the last path part and not be its first character. "x/Grid.WMF"
    // with Wmf keeps the extension in its own case, giving "x/Grid.WMF" and "x/Grid-A.WMF".
    // "x/Grid.txt" with Eps gives "x/Grid.eps" and "x/Grid-A.eps". "a.b/c" and "dir/.wmf" keep the
    // whole path as their base.
    if (dot > slash + 1) {
        base = path.left(dot);
        const QString suffix = path.mid(dot + 1);
        if (suffix.compare(wanted, Qt::CaseInsensitive) == 0)
            extension = u'.' + suffix;
    }
    return {base + extension, base + QStringLiteral("-A") + extension};
}

QByteArray pictureFileBytes(const GridPicture& picture, PictureFileFormat format) {
    return format == PictureFileFormat::Wmf ? gridPictureWmf(picture) : gridPictureEps(picture);
}

QString SaveGridMetafiles(const QString& path, const PuzzleRecord& record, const QString& fontName,
                          PictureFileFormat format) {
    const PictureFilePair names = pictureFileNames(path, format);
    // Both pictures are rendered before any check or write, so a rendering error leaves no file
    // behind.
    const QByteArray solving =
        pictureFileBytes(MakeGridPicture(record, PictureKind::SolvingGrid, fontName), format);
    const QByteArray solution = pictureFileBytes(MakeGridPicture(record, PictureKind::Solution, fontName), format);
    // Neither is written when the other could not be.
    for (const QString& name : {names.solving, names.solution}) {
        if (QString problem = replaceProblem(name); !problem.isEmpty())
            return problem;
    }
    // If the solving file cannot be written, the solution file is not attempted; if the second
    // write fails, the first stays written.
    if (QString error = writeOutputFile(names.solving, solving); !error.isEmpty())
        return error;
    return writeOutputFile(names.solution, solution);
}

} // namespace quadrel
