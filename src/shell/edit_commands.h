#pragma once

#include <QObject>

namespace quadrel {

class PuzzleDocument;
class TRoz7MainForm;

// The Edit and Options commands that act on the grid window and the history
// of edits: design and fill modes, symmetry, mouse buttons, guidelines, the
// statistics, undo and redo, transforming the grid and reconciling clues.
class EditCommands : public QObject {
    Q_OBJECT

public:
    EditCommands(TRoz7MainForm& frame, PuzzleDocument& document);

    void designGrid();
    void fillGrid();
    void nextSymmetry();
    void swapMouseButtons();
    void toggleGuidelines();
    void specifications();
    void undo();
    void redo();
    // The grid-wide edits: each one undoable step.
    void transformGrid();
    void reconcileClues();

private:
    // The status line and the statistics follow an undo or redo.
    void followHistory();
    TRoz7MainForm& frame_;
    PuzzleDocument& document_;
};

} // namespace quadrel
