#pragma once

#include "grid_picture.h"
#include "output_files.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace quadrel {

// The small borderless window that tells the user an output is being made
// ("Saving current puzzle ...", "Copying clues to Clipboard ..."), centred on
// its parent, with a short progress animation.
class OutputProgress : public QWidget {
    Q_OBJECT

public:
    explicit OutputProgress(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    int progress() const;

    // The path of the document being written; empty for plain copies. Its
    // file name describes the pictures copied meanwhile.
    QString outputPath;
    // The main window's statistics line, handed over before a manuscript is
    // written: its header shows pieces of it.
    QString statisticsLine;

    // Writes the RTF manuscript of the record to exactly `fileName` and makes
    // that the output path. Empty on success, else what went wrong; nothing
    // is left half-written then and the output path stays as it was.
    // Settings that cannot be read raise SettingsError.
    QString WriteRtfManuscript(const QString& fileName, const PuzzleRecord& record);
    // Puts the picture of `kind` on the clipboard in the grid font of the
    // settings, described by the file name of the output path.
    void CopyGridPicture(const PuzzleRecord& record, PictureKind kind);
    // Puts the clue text on the clipboard.
    void CopyCluesText(const PuzzleRecord& record);
    // Writes the solving grid and the solution as a pair of files named after
    // `path` (see pictureFileNames). Empty on success, else what went wrong.
    QString SaveGridMetafiles(const QString& path, const PuzzleRecord& record, PictureFileFormat format);

    // Shows the window centred on its parent, waits 5 ms, runs the animation.
    void showAndRun();
    // Ten steps of 25 ms, then 750 ms; the event loop runs meanwhile.
    void RunProgress();

private:
    QProgressBar* ProgBar;
    QLabel* OutLbl;
};

} // namespace quadrel
