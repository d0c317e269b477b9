#pragma once

#include "output_files.h"

#include <QObject>

namespace quadrel {

class CommandContext;
class PuzzleDocument;

// The publishing commands of the Export and Print tabs: the print and PDF
// previews, printer setup, the clipboard copies, the RTF manuscript and the
// grid picture files. Each works on the open puzzle as it is in memory.
class PublishCommands : public QObject {
    Q_OBJECT

public:
    explicit PublishCommands(CommandContext& context, QObject* parent = nullptr);

    void printPreview();
    void pdfPreview();
    void printerSetup();

    // The Clipboard button (kClipboardButton: what DefClipOption names) or
    // one of its menu items 0..3: solving grid, clues, solution, manuscript
    // solution.
    static constexpr int kClipboardButton = -1;
    void clipboard(int item);
    // RTF Manuscript...: the document, the manuscript grid on the clipboard,
    // and the document opened in the user's word processor.
    void rtfManuscript();
    // Metafiles... and EPS Files...: the solving grid and the solution as a
    // pair of picture files.
    void pictureFiles(PictureFileFormat format);

    // True while one of these commands shows its progress; another click
    // meanwhile is ignored.
    bool busy() const { return busy_; }

private:
    CommandContext& context_;
    PuzzleDocument& document_;
    bool busy_ = false;
};

} // namespace quadrel
