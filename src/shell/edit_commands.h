#pragma once

#include <QObject>

namespace quadrel {

class CommandContext;
class PuzzleDocument;

// The Edit and Options commands that act on the grid window and the history
// of edits: design and fill modes, symmetry, mouse buttons, guidelines, the
// statistics, undo and redo, transforming the grid and reconciling clues.
class EditCommands : public QObject {
    Q_OBJECT

public:
    EditCommands(CommandContext& context, QObject* parent = nullptr);

    void designGrid();
    void fillGrid();
    void nextSymmetry();
    void swapMouseButtons();
    void toggleGuidelines();
    void specifications();
    // After undo or redo: the status line and the statistics follow.
    void followHistory();
    // The grid-wide edits: each one undoable step.
    void transformGrid();
    void reconcileClues();

private:
    CommandContext& context_;
    PuzzleDocument& document_;
};

} // namespace quadrel
