#pragma once

#include "exchange_formats.h"
#include "puzzle_record.h"

#include <QObject>
#include <QString>

#include <exception>

namespace quadrel {

class CommandContext;
class PuzzleDocument;
class RecoveryKeeper;

// The folder the New and Open dialogs start in: the working folder, unless
// that is the program's own, else Documents/Quadrel/Puzzles (made if missing).
QString puzzleDialogFolder();

// The commands that create, open, save and revert the puzzle file. Each asks
// the save question through maybeSave() and catches its own failures: a
// failure leaves the open puzzle in memory and under its path as it was.
class PuzzleFileCommands : public QObject {
    Q_OBJECT

public:
    explicit PuzzleFileCommands(CommandContext& context, QObject* parent = nullptr);

    // While the puzzle is edited, asks whether to save it: false when the user
    // cancels (or the save fails), true once it was saved or the user chose to
    // drop the changes. Dropping changes nothing yet: the edits go only when
    // another puzzle takes this one's place.
    bool maybeSave();

    void createNew(int size); // 0: the New Puzzle Default size
    void open();
    void save();
    void saveAs();
    void copyGrid();
    void revert();
    // A puzzle of another format (.puz, .ipuz, JPZ) kept as a new .xwd and opened.
    void importPuzzle();
    // "XML File...": the open puzzle written as JPZ.
    void exportJpz();
    // A puzzle named at start, on the command line or as the last one edited.
    // False, with the reason told when `tell`, when it could not be opened.
    bool openAtStart(const QString& path, bool tell);
    // The newest puzzle of the history, if it can be read.
    void openMostRecent();
    // A line of the history pane was double-clicked.
    void openFromHistory(const QString& path);

    // Opens `path` in place of the open puzzle (the save question already asked).
    void openFile(const QString& path);

    // For each recovery file in `folder` that no running Quadrel holds, asks
    // whether to restore it: Yes shows its record, edited, under its own path
    // (written to its file only on Save); No removes it. `keeper` writes the
    // restored changes to this process's own recovery file at once.
    void offerRecovery(const QString& folder, RecoveryKeeper* keeper);

private:
    // The open puzzle's folder, or the folder the dialogs start in otherwise.
    QString openPuzzleFolder() const;
    bool saveTo(const QString& path);
    bool writeExchangeFile(const QString& path, ExchangeFormat format);
    // The record under `path` becomes the open puzzle and is shown; when
    // showing fails, the puzzle open before stays, and the user is told why.
    bool showPuzzle(const PuzzleRecord& record, const QString& path);
    QString chooseNewPuzzleFile(const QString& title);
    void startNewPuzzle(const QString& path, int size, char mode);

    CommandContext& context_;
    PuzzleDocument& document_;
    bool saving_ = false; // Save's progress animation is running
};

} // namespace quadrel
