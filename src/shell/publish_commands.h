#pragma once

#include <QObject>

namespace quadrel {

class PuzzleDocument;
class TRoz7MainForm;

// The Print tab's commands: the print preview, the PDF preview and printer
// setup. Each works on the open puzzle as it is in memory.
class PublishCommands : public QObject {
    Q_OBJECT

public:
    PublishCommands(TRoz7MainForm& frame, PuzzleDocument& document);

    void printPreview();
    void pdfPreview();
    void printerSetup();

private:
    TRoz7MainForm& frame_;
    PuzzleDocument& document_;
};

} // namespace quadrel
