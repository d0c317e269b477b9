#include "edit_commands.h"

#include "grid_form.h"
#include "grid_state.h"
#include "main_window.h"
#include "puzzle_document.h"
#include "tool_panel_form.h"
#include "toolbar_icons.h"

#include <QAction>
#include <QUndoStack>

namespace quadrel {

EditCommands::EditCommands(TRoz7MainForm& frame, PuzzleDocument& document)
    : QObject(&frame)
    , frame_(frame)
    , document_(document) {}

void EditCommands::designGrid() {
    if (!frame_.gridModeShown()) {
        frame_.springBack("SquaresBtn");
        return;
    }
    TRoz7GridForm* grid = frame_.gridForm();
    if (grid->HighlightDir != kHighlightNone)
        grid->PaintRun(grid->CursorPos.x(), grid->CursorPos.y(), Qt::white);
    frame_.setEditMode(kDesignMode);
}

void EditCommands::fillGrid() {
    if (!frame_.gridModeShown()) {
        frame_.springBack("LettersBtn");
        return;
    }
    frame_.setEditMode(kFillMode);
}

void EditCommands::nextSymmetry() {
    TRoz7GridForm* grid = frame_.gridForm();
    if (!frame_.action("SquaresBtn")->isChecked() || !grid)
        return;
    grid->SymmetryMode = (grid->SymmetryMode + 1) % 3;
    frame_.setSymmetryButton(grid->SymmetryMode);
}

void EditCommands::swapMouseButtons() {
    TRoz7GridForm* grid = frame_.gridForm();
    if (!grid)
        return;
    grid->SwapButtons = !grid->SwapButtons;
    frame_.action("MouseBtn")->setIcon(toolbarIcon(grid->SwapButtons ? "mouse-swapped" : "mouse-normal"));
}

void EditCommands::toggleGuidelines() {
    if (!frame_.needsPuzzle())
        return;
    QAction* a = frame_.action("ShowGuidesBtn");
    const bool show = a->text() == QLatin1String("Show Guidelines");
    a->setText(show ? QStringLiteral("Hide Guidelines") : QStringLiteral("Show Guidelines"));
    a->setIconText(a->text());
    frame_.gridForm()->ShowGuidelines = show;
    frame_.gridForm()->FormPaint();
}

void EditCommands::specifications() {
    if (!frame_.needsPuzzle())
        return;
    frame_.UpdateStatusLine();
    frame_.toolPanel()->RefreshStatistics();
}

void EditCommands::undo() {
    if (document_.undoStack().canUndo())
        document_.undoStack().undo();
}

void EditCommands::redo() {
    if (document_.undoStack().canRedo())
        document_.undoStack().redo();
}

} // namespace quadrel
