#include "publish_commands.h"

#include "file_commands.h"
#include "main_window.h"
#include "preview_forms.h"
#include "puzzle_document.h"
#include "shared_printer.h"
#include "status_panels.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>

namespace quadrel {

PublishCommands::PublishCommands(TRoz7MainForm& frame, PuzzleDocument& document)
    : QObject(&frame)
    , frame_(frame)
    , document_(document) {}

void PublishCommands::printPreview() {
    if (!frame_.needsPuzzle())
        return;
    try {
        frame_.UpdateStatusLine();
        TRoz7PreviewForm preview(document_.record(), document_.path(), frame_.statusPanels()->panelText(1),
                                 sharedPrinter(), &frame_);
        preview.exec();
    } catch (const std::exception& e) {
        reportCommandError(e);
    }
}

void PublishCommands::pdfPreview() {
    if (!frame_.needsPuzzle())
        return;
    try {
        frame_.UpdateStatusLine();
        TRoz7PDFPreviewForm preview(document_.record(), document_.path(), frame_.statusPanels()->panelText(1),
                                    &frame_);
        preview.exec();
    } catch (const std::exception& e) {
        reportCommandError(e);
    }
}

void PublishCommands::printerSetup() {
    QPrintDialog dialog(&sharedPrinter(), &frame_);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // This only chooses the printer; nothing is printed on OK.
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}

} // namespace quadrel
