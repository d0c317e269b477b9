/*
 * Runs the puzzle file commands on the PuzzleDocument and the windows reached through
 * CommandContext: opening, creating, importing, saving, exporting, reverting and recovering.
 * Commands that replace the open puzzle call maybeSave first. New and imported puzzles are written
 * to disk before the document takes them. Each replacement goes through showPuzzle, which loads
 * the record and goes back to the previous puzzle if the windows cannot show it. Questions, file
 * choices and messages all go through dialogs().
 */
#include "file_commands.h"
#include "quadrel_error.h"

#include "dialog_seam.h"
#include "exchange_formats.h"
#include "file_access.h"
#include "command_context.h"
#include "output_progress.h"
#include "puzzle_document.h"
#include "puzzle_file.h"
#include "puzzle_history.h"
#include "puzzle_state.h"
#include "recovery.h"
#include "settings.h"
#include "sound_seam.h"
#include "special_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopedValueRollback>

#include <cstring>

namespace quadrel {

namespace {

bool hasPuzzleExtension(const QString& path) {
    // Case-insensitive, so "Grid.XWD" passes; a path with no suffix fails.
    return QFileInfo(path).suffix().compare(QLatin1String("xwd"), Qt::CaseInsensitive) == 0;
}

MessageRequest questionBox(const QString& instruction, const QString& text) {
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.instruction = instruction;
    r.text = text;
    r.icon = MessageIcon::Question;
    return r;
}

bool matchesFile(const PuzzleRecord& record, const QString& path) {
    // An empty path counts as a match, so such a puzzle is not marked edited when restored.
    if (path.isEmpty())
        return true;
    PuzzleRecord stored;
    try {
        readPuzzleFile(path, stored);
    } catch (const PuzzleFileError&) {
        // An unreadable file counts as different, so the restored puzzle shows as edited.
        return false;
    }
    // Byte-for-byte comparison of the whole record.
    return std::memcmp(&stored, &record, sizeof record) == 0;
}

} // namespace

QString puzzleDialogFolder() {
    const QString current = QDir::currentPath();
    // The working folder is used unless it is the program's own folder. In that case the result is
    // the documents folder's Quadrel/Puzzles subfolder, created if missing.
    if (QDir(current) != QDir(QCoreApplication::applicationDirPath()))
        return current;
    const QString folder = GetSpecialFolder(kFolderDocuments) + QStringLiteral("/Quadrel/Puzzles");
    QDir().mkpath(folder);
    return folder;
}

PuzzleFileCommands::PuzzleFileCommands(CommandContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
    , document_(context.document()) {}

// Any std::exception from SavePuzzle is reported here and turned into false, so callers only
// decide whether to go on.
bool PuzzleFileCommands::saveTo(const QString& path) {
    try {
        SavePuzzle(path, document_.record());
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

bool PuzzleFileCommands::showPuzzle(const PuzzleRecord& record, const QString& path) {
    // Copied before load replaces them, because the restore below needs them.
    const PuzzleRecord previous = document_.record();
    const QString previousPath = document_.path();
    const bool previousEdited = document_.isEdited();
    document_.load(record, path);
    try {
        context_.showLoadedPuzzle();
        return true;
    } catch (const std::exception& e) {
        // Never half shown: the windows go back to the puzzle that was open,
        // edited if it differs from its file (changes the user chose to drop
        // are still on screen, so they are not dropped silently).
        document_.load(previous, previousPath, previousEdited || !matchesFile(previous, previousPath));
        reportError(e);
        return false;
    }
}

bool PuzzleFileCommands::maybeSave() {
    // An unedited puzzle passes without a question.
    if (!document_.isEdited())
        return true;
    MessageRequest r = questionBox(QStringLiteral("Attention"), QStringLiteral("Puzzle has changed. Save current changes?"));
    r.buttons = MessageButton::Yes | MessageButton::No | MessageButton::Cancel;
    r.defaultButton = MessageButton::Yes;
    switch (dialogs().showMessage(r)) {
    case MessageButton::Yes:
        // A failed save keeps the changes and stops the command.
        if (!saveTo(document_.path()))
            return false;
        document_.markSaved();
        return true;
    case MessageButton::No:
        // Dropped only when something takes the puzzle's place: a command
        // cancelled after this leaves the puzzle edited, as it was.
        return true;
    // Any answer other than Yes or No, Cancel included, stops the command.
    default:
        return false;
    }
}

QString PuzzleFileCommands::chooseNewPuzzleFile(const QString& title) {
    FileRequest f;
    f.title = title;
    f.directory = puzzleDialogFolder();
    f.fileName = QStringLiteral("untitled.xwd");
    f.defaultSuffix = QStringLiteral("xwd");
    f.filter = QStringLiteral("Quadrel Crossword Puzzle (*.xwd)");
    f.confirmOverwrite = true;
    const QString chosen = dialogs().saveFileName(f);
    // Empty means the dialog was cancelled, and callers then do nothing.
    if (chosen.isEmpty())
        return {};
    if (!hasPuzzleExtension(chosen)) {
        ShowAttention(QStringLiteral("Not a valid Quadrel puzzle."));
        return {};
    }
    return absoluteFilePath(chosen);
}

void PuzzleFileCommands::createNew(int size) {
    // A size of 0 asks for the preferred size. The stored index (default 2) picks from kGridSizes,
    // and an index outside the list, such as -1, gives 15.
    if (size == 0) {
        const int index = ReadSetting("DefNewGridSize", 2);
        size = index >= 0 && index < int(kGridSizes.size()) ? kGridSizes[size_t(index)] : 15;
    }
    // Asked after the size is settled and before any file is chosen, so Cancel leaves everything
    // as it was.
    if (!maybeSave())
        return;
    const QString path = chooseNewPuzzleFile(QStringLiteral("New %1\u00D7 puzzle for constructing").arg(size));
    if (!path.isEmpty())
        startNewPuzzle(path, size, kNewBlankGrid);
}

void PuzzleFileCommands::startNewPuzzle(const QString& path, int size, char mode) {
    // Built and written apart from the open puzzle, so a file that cannot be
    // written leaves the open puzzle and its file as they were.
    PuzzleRecord fresh = document_.record(); // a copied grid keeps its black squares
    try {
        NewPuzzle(size, mode, fresh);
        SavePuzzle(path, fresh);
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    // showPuzzle reports its own failure; the new file stays on disk either way.
    showPuzzle(fresh, path);
}

void PuzzleFileCommands::openFile(const QString& path) {
    PuzzleRecord read;
    try {
        LoadPuzzle(path, read);
    } catch (const PuzzleFileError& e) {
        // A failed read still reloads the previous puzzle from its file, so the document matches
        // disk as after any other open. If that reload fails too, the record in memory stays and
        // is marked edited.
        const QString previous = document_.path();
        if (!previous.isEmpty()) {
            // Back to the previous puzzle as saved, as after any other open.
            PuzzleRecord saved;
            try {
                LoadPuzzle(previous, saved);
                document_.load(saved, previous);
            } catch (const PuzzleFileError&) {
                document_.markEdited(); // the record no longer matches its file
            }
        }
        using Reason = PuzzleFileError::Reason;
        // Too-short and non-puzzle files get one plain message; any other reason shows the error's
        // own text.
        if (e.reason() == Reason::TooShort || e.reason() == Reason::NotAPuzzle)
            ShowAttention(QStringLiteral("Puzzle not in Quadrel format or is corrupt."));
        else
            ShowAttention(QString::fromStdString(e.what()));
        return;
    }
    showPuzzle(read, path);
}

void PuzzleFileCommands::open() {
    if (!maybeSave())
        return;
    FileRequest f;
    f.title = QStringLiteral("Open existing puzzle for editing");
    f.directory = puzzleDialogFolder();
    f.defaultSuffix = QStringLiteral("xwd");
    f.filter = QStringLiteral("Quadrel Crossword Puzzle (*.xwd)");
    const QString chosen = dialogs().openFileName(f);
    if (!chosen.isEmpty())
        openFile(absoluteFilePath(chosen));
}

bool PuzzleFileCommands::openAtStart(const QString& path, bool tell) {
    PuzzleRecord read;
    try {
        LoadPuzzle(path, read);
    } catch (const std::exception& e) {
        // Any std::exception while reading counts as failure; tell only decides whether it is
        // reported.
        if (tell)
            reportError(e);
        return false;
    }
    return showPuzzle(read, path);
}

void PuzzleFileCommands::openMostRecent() {
    // The first history line is tried; an empty history opens nothing.
    const QStringList lines = readHistory();
    if (!lines.isEmpty())
        openAtStart(lines.first(), false); // a puzzle that cannot be read stays in the history
}

void PuzzleFileCommands::openFromHistory(const QString& path) {
    if (!maybeSave())
        return;
    if (fileExists(path)) {
        openFile(path);
        return;
    }
    // The missing file leaves the history, and the pane rereads it, before the message appears, so
    // the list already matches what the message says.
    RemoveFromHistory(path);
    context_.historyChanged();
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.instruction = QStringLiteral("Access Error");
    r.text = QStringLiteral("Selected \"%1\" crossword cannot be found and has been removed from the History List.")
                 .arg(puzzleName(path));
    r.icon = MessageIcon::Information;
    dialogs().showMessage(r);
}

void PuzzleFileCommands::save() {
    // Ctrl+S again during the animation saves nothing more.
    if (saving_ || !context_.needsPuzzle())
        return;
    // The rollback clears saving_ on every return, so a failed save does not block later ones.
    const QScopedValueRollback<bool> busy(saving_, true);
    if (!saveTo(document_.path()))
        return;
    // Reached only after a successful write, so the animation never follows a failed save.
    document_.markSaved();
    OutputProgress progress(&context_.dialogParent());
    progress.setText(QStringLiteral("Saving current puzzle ..."));
    progress.showAndRun();
}

QString PuzzleFileCommands::openPuzzleFolder() const {
    // Where the constructor keeps this puzzle is where its copies and
    // companions most likely belong.
    const QString& path = document_.path();
    // slash > 0: a path with no slash, or one whose only folder is the root, falls back;
    // "/home/me/a.xwd" gives "/home/me".
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash > 0 && QFileInfo(path.left(slash)).isDir())
        return path.left(slash);
    return puzzleDialogFolder();
}

void PuzzleFileCommands::saveAs() {
    if (!context_.needsPuzzle())
        return;
    FileRequest f;
    f.title = QStringLiteral("Save the puzzle under a new name");
    f.directory = openPuzzleFolder();
    f.fileName = displayFileName(QFileInfo(document_.path()).fileName());
    f.defaultSuffix = QStringLiteral("xwd");
    f.filter = QStringLiteral("Quadrel Crossword Puzzle (*.xwd)");
    // The .xwd filter comes first, then one filter per exchange format.
    for (ExchangeFormat format : {ExchangeFormat::Puz, ExchangeFormat::Ipuz, ExchangeFormat::Jpz})
        f.filter += QStringLiteral(";;") + filterOf(format);
    const QString chosen = dialogs().saveFileName(f);
    if (chosen.isEmpty())
        return;
    // Another format is a copy handed out: the open puzzle stays the .xwd.
    if (const std::optional<ExchangeFormat> format = formatOfPath(chosen)) {
        // The result is not needed here: writeExchangeFile shows its own notice or failure.
        writeExchangeFile(absoluteFilePath(chosen), *format);
        return;
    }
    if (!hasPuzzleExtension(chosen)) {
        ShowAttention(QStringLiteral("Not a valid Quadrel puzzle."));
        return;
    }
    const QString path = absoluteFilePath(chosen);
    if (!saveTo(path))
        return;
    // The path changes only after the file is written, so a failed save keeps the old path and the
    // edited state.
    document_.setPath(path);
    document_.markSaved();
    context_.puzzleRenamed();
}

bool PuzzleFileCommands::writeExchangeFile(const QString& path, ExchangeFormat format) {
    // writeFileAtomically returns an empty string on success and the failure text otherwise.
    const QString error =
        writeFileAtomically(path, exportPuzzle(document_.record(), puzzleName(document_.path()), format));
    if (!error.isEmpty()) {
        ShowAttention(writeFailureSentence(path, error));
        return false;
    }
    // Shown for the default 1000 ms.
    context_.showNotice(QStringLiteral("Written to %1").arg(displayFileName(path)));
    return true;
}

void PuzzleFileCommands::exportJpz() {
    if (!context_.needsPuzzle())
        return;
    FileRequest f;
    f.title = QStringLiteral("Save the puzzle as an interchange XML file");
    // The general puzzle folder, not the open puzzle's folder that Save As starts in.
    f.directory = puzzleDialogFolder();
    f.fileName = puzzleName(document_.path()) + QStringLiteral(".jpz");
    f.defaultSuffix = QStringLiteral("jpz");
    f.filter = filterOf(ExchangeFormat::Jpz);
    const QString chosen = dialogs().saveFileName(f);
    if (!chosen.isEmpty())
        writeExchangeFile(absoluteFilePath(chosen), ExchangeFormat::Jpz);
}

void PuzzleFileCommands::importPuzzle() {
    if (!maybeSave())
        return;
    FileRequest f;
    f.title = QStringLiteral("Import a puzzle of another format");
    // Beside the open puzzle when there is one.
    f.directory = document_.isOpen() ? openPuzzleFolder() : puzzleDialogFolder();
    f.filter = QStringLiteral("Puzzles (*.puz *.ipuz *.jpz)");
    for (ExchangeFormat format : {ExchangeFormat::Puz, ExchangeFormat::Ipuz, ExchangeFormat::Jpz})
        f.filter += QStringLiteral(";;") + filterOf(format);
    const QString chosen = dialogs().openFileName(f);
    if (chosen.isEmpty())
        return;
    const std::optional<ExchangeFormat> format = formatOfPath(chosen);
    if (!format) {
        ShowAttention(QStringLiteral("'%1' is not a .puz, .ipuz or .jpz file.").arg(displayFileName(chosen)));
        return;
    }
    // The limit passed is 16 × 1024 × 1024 = 16,777,216 bytes; a failed read carries its reason
    // for the message.
    const FileRead read = readRegularFile(chosen, 16 * 1024 * 1024);
    if (!read.ok()) {
        ShowAttention(QStringLiteral("'%1' cannot be read: %2.").arg(displayFileName(chosen), read.reason));
        return;
    }
    ImportedPuzzle imported;
    try {
        // Only FormatError is caught here, and its text is shown as it is.
        imported = quadrel::importPuzzle(read.bytes, *format);
    } catch (const FormatError& e) {
        ShowAttention(QString::fromUtf8(e.what()));
        return;
    }
    // What the record cannot hold is listed one item per bullet, and the user may stop before
    // anything is written.
    if (!imported.notCarried.isEmpty()) {
        MessageRequest r = questionBox(QStringLiteral("Import"),
                                       QStringLiteral("A Quadrel puzzle cannot carry everything of this one:\n\n\u2022 %1"
                                                      "\n\nImport the rest?")
                                           .arg(imported.notCarried.join(QStringLiteral("\n\u2022 "))));
        r.buttons = MessageButton::Ok | MessageButton::Cancel;
        r.defaultButton = MessageButton::Ok;
        if (dialogs().showMessage(r) != MessageButton::Ok)
            return;
    }
    FileRequest save;
    save.title = QStringLiteral("Keep the imported puzzle as");
    save.directory = QFileInfo(chosen).absolutePath(); // beside the file it came from
    save.fileName = QFileInfo(chosen).completeBaseName() + QStringLiteral(".xwd");
    save.defaultSuffix = QStringLiteral("xwd");
    save.filter = QStringLiteral("Quadrel Crossword Puzzle (*.xwd)");
    save.confirmOverwrite = true; // the dialog asks before anything is written over
    const QString target = dialogs().saveFileName(save);
    // Cancelled here, nothing has been written and the open puzzle stays.
    if (target.isEmpty())
        return;
    if (!hasPuzzleExtension(target)) {
        ShowAttention(QStringLiteral("Not a valid Quadrel puzzle."));
        return;
    }
    const QString path = absoluteFilePath(target);
    try {
        // Written before showPuzzle, so the new .xwd exists even if the windows then fail to show
        // it.
        SavePuzzle(path, imported.record);
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    showPuzzle(imported.record, path);
}

void PuzzleFileCommands::copyGrid() {
    // needsPuzzle comes first, so with no puzzle open the save question is never asked.
    if (!context_.needsPuzzle() || !maybeSave())
        return;
    const QString path = chooseNewPuzzleFile(QStringLiteral("New puzzle on the grid of this one"));
    // The new puzzle takes the open one's GridSize, and startNewPuzzle starts from a copy of the
    // open record.
    if (!path.isEmpty())
        startNewPuzzle(path, document_.record().GridSize, kNewCopiedGrid);
}

void PuzzleFileCommands::offerRecovery(const QString& folder, RecoveryKeeper* keeper) {
    // Each orphan is asked about in turn; No discards it and moves on to the next.
    for (OrphanedRecovery& orphan : findOrphanedRecoveries(folder)) {
        MessageRequest r = questionBox(QStringLiteral("Restore"),
                                       QStringLiteral("Quadrel closed before the changes to %1 were saved. "
                                                      "Restore them?")
                                           .arg(puzzleName(orphan.puzzlePath)));
        r.buttons = MessageButton::Yes | MessageButton::No;
        r.defaultButton = MessageButton::Yes;
        if (dialogs().showMessage(r) != MessageButton::Yes) {
            orphan.discard();
            continue;
        }
        // The puzzle open now may have changes of its own; cancelled, the
        // recovery stays for the next start.
        if (!maybeSave())
            return;
        // A failed show ends the loop, as a cancelled save question does, leaving this orphan and
        // any later ones for the next start.
        if (!showPuzzle(orphan.record, orphan.puzzlePath))
            return;
        // Edited, because the restored changes are not in the puzzle's file.
        document_.markEdited();
        if (keeper)
            keeper->writeNow(); // kept by this process before the old file goes
        orphan.discard();
    }
}

void PuzzleFileCommands::revert() {
    if (!context_.needsPuzzle())
        return;
    if (!document_.isEdited()) {
        context_.showNotice(QStringLiteral("The puzzle has no unsaved changes."));
        return;
    }
    // Sound level 1 plays one effect and any higher level the other; 0 or below plays none.
    if (soundLevel() > 0)
        playSound(soundLevel() == 1 ? SoundEffect::Wave1 : SoundEffect::Wave6);
    MessageRequest r = questionBox(QStringLiteral("Undo Everything"),
                                   QStringLiteral("Discard all recent changes and return to last saved puzzle?"));
    r.buttons = MessageButton::Yes | MessageButton::No;
    // No is the default, because Yes throws the changes away.
    r.defaultButton = MessageButton::No;
    if (dialogs().showMessage(r) != MessageButton::Yes)
        return;
    PuzzleRecord saved;
    try {
        LoadPuzzle(document_.path(), saved);
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    // Loaded only after the read succeeds, so a failed read leaves the edits in place.
    document_.load(saved, document_.path());
    // The Specifications command, as after any reload.
    context_.statisticsLine();
    context_.refreshStatistics(true);
    context_.restoreFocus(); // the statistics take the focus to the grid
}

} // namespace quadrel
