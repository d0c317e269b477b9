#pragma once

#include <QString>

class QMdiArea;
class QWidget;

namespace quadrel {

class GridEditState;
class PuzzleDocument;
class GridView;

// What a command class may use of the window it serves: the document, the
// edit state, where its dialogs and tool windows go, and the few services of
// the frame that commands share. The main window provides it; the commands
// never see the main window itself.
class CommandContext {
public:
    virtual ~CommandContext() = default;

    virtual PuzzleDocument& document() = 0;
    virtual GridEditState& editState() = 0;
    // The parent of the commands' dialogs, and the area of their tool windows.
    virtual QWidget& dialogParent() = 0;
    virtual QMdiArea& area() = 0;
    // The grid window: tool windows and dialogs are placed beside it.
    virtual GridView& gridWindow() = 0;

    // True while a puzzle is open; otherwise "No Puzzle Currently Opened!" is
    // flashed and the command does nothing.
    virtual bool needsPuzzle() = 0;
    // A notice in the status bar for `ms` milliseconds; nothing waits for it.
    virtual void showNotice(const QString& text, int ms = 1000) = 0;
    // The statistics line of the status bar, brought up to date.
    virtual QString statisticsLine() = 0;
    // The statistics of the tool panel computed again: with their sweep (the
    // Specifications command) or at once, leaving the symmetry and the focus
    // alone (after undo and redo).
    virtual void refreshStatistics(bool sweep) = 0;

    // The windows show the document's puzzle anew: opened, created,
    // transformed, imported. May throw when a window cannot show it.
    virtual void showLoadedPuzzle() = 0;
    // The open puzzle now lives under the document's new path (Save As).
    virtual void puzzleRenamed() = 0;
    // The history file changed: the history pane reads it again.
    virtual void historyChanged() = 0;
    // The grid window and the tool panel are shown (a puzzle open, not clue mode).
    virtual bool gridModeShown() = 0;
    // The keyboard back to the clue box in clue mode, else to the grid.
    virtual void restoreFocus() = 0;
};

} // namespace quadrel
