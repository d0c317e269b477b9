/*
 * Carries out the publishing commands on the open puzzle document taken from the CommandContext:
 * print and PDF previews, printer setup, clipboard copies, an RTF manuscript, and pairs of grid
 * picture files. The clipboard, manuscript and picture commands return at once while busy_ is set.
 * Otherwise they need an open puzzle, ask for a target file through the dialog seam where they
 * write one, and set busy_ for their own scope while an OutputProgress does the work. Failures
 * from the output calls come back as error strings and are shown with ShowAttention; success ends
 * in a message, a status notice or an opened document.
 */
#include "publish_commands.h"
#include "quadrel_error.h"

#include "dialog_seam.h"
#include "file_access.h"
#include "file_commands.h"
#include "command_context.h"
#include "output_progress.h"
#include "preview_dialogs.h"
#include "puzzle_document.h"
#include "puzzle_file.h"
#include "puzzle_state.h"
#include "settings.h"
#include "shared_printer.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QUrl>

namespace quadrel {

namespace {

// What the Clipboard menu items copy, in menu order.
const char* const kClipboardNames[] = {"solving grid", "clues", "solution", "manuscript solution"};
// Index of the menu item that copies text rather than a picture; clipboard sends it to
// CopyCluesText.
constexpr int kCluesItem = 1;
// Indexed like kClipboardNames, 0..3.
constexpr PictureKind kClipboardPictures[] = {PictureKind::SolvingGrid, PictureKind::SolvingGrid,
                                              PictureKind::Solution, PictureKind::ManuscriptSolution};

// How long the status bar shows where picture files went: long enough to read a path.
constexpr int kFilesNoticeMs = 5000;

// The folder and name a save dialog proposes for an output of the puzzle.
FileRequest outputRequest(const QString& puzzlePath, const QString& extension) {
    // For a puzzle in folder D and an extension of "rtf", the dialog proposes D with the puzzle's
    // name plus ".rtf", and appends "rtf" to a typed name without a suffix.
    FileRequest f;
    const QFileInfo puzzle(puzzlePath);
    f.directory = puzzle.absolutePath();
    f.fileName = puzzleName(puzzlePath) + u'.' + extension;
    f.defaultSuffix = extension;
    return f;
}

} // namespace

// The document reference is taken once from the context and used by every command.
PublishCommands::PublishCommands(CommandContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
    , document_(context.document()) {}

void PublishCommands::printPreview() {
    if (!context_.needsPuzzle())
        return;
    // Modal; the preview uses the same shared printer that printerSetup configures.
    PrintPreviewDialog preview(document_.record(), document_.path(), context_.statisticsLine(), sharedPrinter(),
                             &context_.dialogParent());
    preview.exec();
}

void PublishCommands::pdfPreview() {
    if (!context_.needsPuzzle())
        return;
    PdfPreviewDialog preview(document_.record(), document_.path(), context_.statisticsLine(),
                                &context_.dialogParent());
    preview.exec();
}

void PublishCommands::printerSetup() {
    // The dialog edits the shared printer, so its choices carry into later previews.
    QPrintDialog dialog(&sharedPrinter(), &context_.dialogParent());
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // This only chooses the printer; nothing is printed on OK.
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
        // findChild takes the first button box in the dialog; if there is none, or it has no Ok
        // button, the label stays as Qt set it.
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}

void PublishCommands::clipboard(int item) {
    // A click during the animation would start a second one inside the first.
    if (busy_)
        return;
    // Defaults to 3, the manuscript solution, when the setting is not stored.
    const int option = ReadSetting(QStringLiteral("DefClipOption"), 3);
    if (!context_.needsPuzzle())
        return;
    // For example, the button with DefClipOption 1 copies the clues as text, while menu item 2
    // copies the solution picture whatever the setting says.
    const int index = item == kClipboardButton ? option : item;
    // Only a stored setting can fall outside 0..3; such a value is reported, since it would index
    // past the name and picture tables.
    if (index < 0 || index > 3) {
        context_.showNotice(QStringLiteral("Nothing copied: the Copy to Clipboard default (%1) is not one of the "
                                         "four choices; choose one in Preferences.")
                              .arg(option),
                          kFilesNoticeMs);
        return;
    }
    // The rollback clears busy_ however the function leaves, including by exception.
    const QScopedValueRollback<bool> busy(busy_, true);
    OutputProgress progress(&context_.dialogParent());
    progress.setText(QStringLiteral("Copying %1 to Clipboard ...").arg(QLatin1String(kClipboardNames[index])));
    if (index == kCluesItem)
        progress.CopyCluesText(document_.record());
    else
        progress.CopyGridPicture(document_.record(), kClipboardPictures[index]);
    // The copy is done; the animation only tells the user so.
    progress.showAndRun();
}

void PublishCommands::rtfManuscript() {
    if (busy_ || !context_.needsPuzzle())
        return;
    FileRequest f = outputRequest(document_.path(), QStringLiteral("rtf"));
    f.title = QStringLiteral("Output RTF File Manuscript");
    f.filter = QStringLiteral("Rich Text Format (*.rtf)");
    f.confirmOverwrite = true;
    const QString chosen = dialogs().saveFileName(f);
    if (chosen.isEmpty())
        return;
    const QString path = absoluteFilePath(chosen);
    const QScopedValueRollback<bool> busy(busy_, true);
    OutputProgress progress(&context_.dialogParent());
    progress.statisticsLine = context_.statisticsLine();
    progress.setText(QStringLiteral("Outputting RTF file manuscript ..."));
    // Written, and the grid on the clipboard, before the user is told so.
    if (const QString error = progress.WriteRtfManuscript(path, document_.record()); !error.isEmpty()) {
        // On a write failure the grid is not copied and no message is shown.
        ShowAttention(error);
        return;
    }
    // Copied after the file is written, so the message's claim about the clipboard holds.
    progress.CopyGridPicture(document_.record(), PictureKind::ManuscriptSolution);
    progress.showAndRun();
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.instruction = QStringLiteral("Procedure Alert");
    r.text = QStringLiteral("Puzzle manuscript has been output in RTF file format. An image of the crossword "
                            "puzzle solution grid has been placed on the clipboard. Click OK to open document. "
                            "Page down to the end of the document and paste the solution grid where indicated. "
                            "Edit further if necessary. Save and close the document to return to Quadrel.");
    r.icon = MessageIcon::Information;
    dialogs().showMessage(r);
    // Closed only after the user has read the instructions and clicked OK.
    progress.close();
    // A word processor that cannot be started is not reported.
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Writes the solving grid and the solution as two files whose names come from the one the user
// picks, in WMF or EPS format.
void PublishCommands::pictureFiles(PictureFileFormat format) {
    if (busy_ || !context_.needsPuzzle())
        return;
    const bool wmf = format == PictureFileFormat::Wmf;
    FileRequest f = outputRequest(document_.path(), wmf ? QStringLiteral("wmf") : QStringLiteral("eps"));
    f.title = wmf ? QStringLiteral("Output grid and solution as Windows Metafiles")
                  : QStringLiteral("Output grid and solution as EPS files");
    f.filter = wmf ? QStringLiteral("Windows Metafile (*.wmf)") : QStringLiteral("Encapsulated PostScript (*.eps)");
    // Two files are written: the question below names both.
    f.confirmOverwrite = false;
    const QString chosen = dialogs().saveFileName(f);
    if (chosen.isEmpty())
        return;
    // Both names derive from the chosen absolute path, so both files go to the same folder.
    const PictureFilePair names = pictureFileNames(absoluteFilePath(chosen), format);
    QStringList existing;
    // Only the files that already exist are named in the question, so it reads as singular or
    // plural.
    for (const QString& name : {names.solving, names.solution}) {
        if (fileExists(name))
            existing << displayFileName(QFileInfo(name).fileName());
    }
    if (!existing.isEmpty()) {
        MessageRequest r;
        r.title = QStringLiteral("Quadrel 7");
        r.instruction = QStringLiteral("Attention");
        r.text = (existing.size() == 1 ? QStringLiteral("%1 already exists. Replace it?")
                                       : QStringLiteral("%1 already exist. Replace them?"))
                     .arg(existing.join(QStringLiteral(" and ")));
        r.icon = MessageIcon::Question;
        r.buttons = MessageButton::Yes | MessageButton::No;
        // No is the default, so pressing Enter keeps the existing files.
        r.defaultButton = MessageButton::No;
        if (dialogs().showMessage(r) != MessageButton::Yes)
            return;
    }
    const QScopedValueRollback<bool> busy(busy_, true);
    OutputProgress progress(&context_.dialogParent());
    if (const QString error = progress.SaveGridMetafiles(names.solving, document_.record(), format);
        !error.isEmpty()) {
        ShowAttention(error);
        return;
    }
    const QFileInfo solving(names.solving);
    // Reports both file names and their folder on the status bar for kFilesNoticeMs.
    context_.showNotice(QStringLiteral("Solving grid and solution written to %1 and %2 in %3")
                          .arg(displayFileName(solving.fileName()),
                               displayFileName(QFileInfo(names.solution).fileName()),
                               displayFileName(solving.absolutePath())),
                      kFilesNoticeMs);
}

} // namespace quadrel
