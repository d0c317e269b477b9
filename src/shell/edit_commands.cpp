#include "edit_commands.h"

#include "dialog_seam.h"
#include "file_commands.h"
#include "grid_form.h"
#include "grid_state.h"
#include "main_window.h"
#include "puzzle_document.h"
#include "puzzle_file.h"
#include "reconcile.h"
#include "reconcile_form.h"
#include "tool_panel_form.h"
#include "toolbar_icons.h"
#include "trans_grid_form.h"

#include <QAction>
#include <QMdiSubWindow>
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
    // The grid shows no highlight while designing.
    frame_.editState().setMode(EditMode::Design);
}

void EditCommands::fillGrid() {
    if (!frame_.gridModeShown()) {
        frame_.springBack("LettersBtn");
        return;
    }
    frame_.editState().setMode(EditMode::Fill);
}

void EditCommands::nextSymmetry() {
    if (!frame_.action("SquaresBtn")->isChecked() || !frame_.gridForm())
        return;
    GridEditState& state = frame_.editState();
    state.setSymmetry(Symmetry((int(state.symmetry()) + 1) % 3));
}

void EditCommands::swapMouseButtons() {
    if (!frame_.gridForm())
        return;
    frame_.editState().setButtonsSwapped(!frame_.editState().buttonsSwapped());
}

void EditCommands::toggleGuidelines() {
    if (!frame_.needsPuzzle())
        return;
    frame_.editState().setGuidelines(!frame_.editState().guidelines());
}

void EditCommands::specifications() {
    if (!frame_.needsPuzzle())
        return;
    frame_.UpdateStatusLine();
    frame_.toolPanel()->RefreshStatistics();
}

void EditCommands::undo() {
    if (!document_.undoStack().canUndo())
        return;
    document_.undoStack().undo();
    followHistory();
}

void EditCommands::redo() {
    if (!document_.undoStack().canRedo())
        return;
    document_.undoStack().redo();
    followHistory();
}

void EditCommands::followHistory() {
    // Counts shown for a state that undo or redo has left would mislead.
    frame_.UpdateStatusLine();
    frame_.toolPanel()->showStatistics();
}

void EditCommands::transformGrid() {
    if (!frame_.needsPuzzle())
        return;
    TTransGridForm dialog(document_.record(), &frame_);
    dialog.adjustSize();
    dialog.move(frame_.geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<TransformKind> kind = dialog.chosen();
    // Pressing Transform with nothing ticked still counts as an edit.
    if (!kind || !document_.replaceRecord(Transform(document_.record(), *kind), QStringLiteral("Transform")))
        document_.markEdited();
    try {
        frame_.ShowLoadedPuzzle();
    } catch (const std::exception& e) {
        reportCommandError(e);
    }
}

void EditCommands::reconcileClues() {
    if (!frame_.needsPuzzle())
        return;
    PuzzleRecord stored;
    try {
        readPuzzleFile(document_.path(), stored);
    } catch (const std::exception& e) {
        reportCommandError(e);
        return;
    }
    TReconcileForm dialog(stored, document_.record(), &frame_);
    const TRoz7GridForm* grid = frame_.gridForm();
    const QWidget* gridFrame = grid->parentWidget() ? grid->parentWidget() : grid;
    const int toolbar = frame_.menuWidget() ? frame_.menuWidget()->height() : 0;
    dialog.move(gridFrame->mapToGlobal(QPoint(8 * grid->CellSize, toolbar)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ReconcileResult result = ApplyReconcile(dialog.comparison(), document_.record(), reconcileLetters());
    if (!document_.replaceRecord(result.record, QStringLiteral("Reconcile Clues")))
        document_.markEdited();
    if (!result.withoutSlot.empty()) {
        MessageRequest r;
        r.title = QStringLiteral("Quadrel 7");
        r.text = QStringLiteral("The puzzle has more than 179 words, so these entries have no clue slot: %1.")
                     .arg(entryNames(result.withoutSlot));
        r.icon = MessageIcon::Warning;
        dialogs().showMessage(r);
    }
}

} // namespace quadrel
