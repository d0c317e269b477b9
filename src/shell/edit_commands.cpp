/*
 * Carries out the grid editing and option commands on the document and edit state that
 * CommandContext provides. The mode and display toggles only flip fields of GridEditState, guarded
 * by gridModeShown, needsPuzzle or the current mode. The statistics commands update the status
 * line before recomputing the tool panel's counts. transformGrid and reconcileClues run a modal
 * dialog, then replace the document's record under an undo name, marking the document edited when
 * replaceRecord returns false.
 */
#include "edit_commands.h"
#include "quadrel_error.h"

#include "dialog_seam.h"
#include "file_commands.h"
#include "grid_view.h"
#include "grid_state.h"
#include "command_context.h"
#include "puzzle_document.h"
#include "puzzle_file.h"
#include "reconcile.h"
#include "reconcile_dialog.h"
#include "transform_dialog.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUndoStack>

namespace quadrel {

EditCommands::EditCommands(CommandContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
    , document_(context.document()) {}

void EditCommands::designGrid() {
    // Only while the grid window and tool panel are shown; the grid then
    // shows no highlight.
    if (context_.gridModeShown())
        context_.editState().setMode(EditMode::Design);
}

void EditCommands::fillGrid() {
    if (context_.gridModeShown())
        context_.editState().setMode(EditMode::Fill);
}

void EditCommands::nextSymmetry() {
    // Symmetry acts on designing only.
    GridEditState& state = context_.editState();
    if (state.mode() != EditMode::Design)
        return;
    // Steps through the first three Symmetry values by number, the third wrapping back to 0.
    state.setSymmetry(Symmetry((int(state.symmetry()) + 1) % 3));
}

void EditCommands::swapMouseButtons() {
    context_.editState().setButtonsSwapped(!context_.editState().buttonsSwapped());
}

void EditCommands::toggleGuidelines() {
    if (!context_.needsPuzzle())
        return;
    context_.editState().setGuidelines(!context_.editState().guidelines());
}

void EditCommands::specifications() {
    if (!context_.needsPuzzle())
        return;
    // Its text is not used here; the call brings the status line up to date before the panel's
    // counts are rebuilt.
    context_.statisticsLine();
    context_.refreshStatistics(true);
}

void EditCommands::followHistory() {
    // Counts shown for a state that undo or redo has left would mislead.
    context_.statisticsLine();
    context_.refreshStatistics(false);
}

void EditCommands::transformGrid() {
    if (!context_.needsPuzzle())
        return;
    QWidget& window = context_.dialogParent();
    TransformDialog dialog(document_.record(), &window);
    dialog.adjustSize();
    // Centred on the dialog parent after adjustSize, so width() and height() are the laid-out
    // size: a 300 × 200 dialog over a window centred at (640, 400) goes to (490, 300).
    dialog.move(window.geometry().center() - QPoint(dialog.width() / 2, dialog.height() / 2));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const std::optional<TransformKind> kind = dialog.chosen();
    // Pressing Transform with nothing ticked still counts as an edit.
    if (!kind || !document_.replaceRecord(Transform(document_.record(), *kind), QStringLiteral("Transform")))
        document_.markEdited();
    // Reached after every accepted dialog, whether or not a transform was applied.
    context_.showLoadedPuzzle();
}

void EditCommands::reconcileClues() {
    if (!context_.needsPuzzle())
        return;
    PuzzleRecord stored;
    // The puzzle as last saved, which the dialog sets against the record in memory.
    readPuzzleFile(document_.path(), stored);
    QWidget& window = context_.dialogParent();
    ReconcileDialog dialog(stored, document_.record(), &window);
    const GridView& grid = context_.gridWindow();
    const QWidget* gridFrame = grid.parentWidget() ? grid.parentWidget() : &grid;
    // As far down as the toolbars are high: the area's top in the window.
    const int toolbar = context_.area().mapTo(&window, QPoint(0, 0)).y();
    // Eight grid cells right of that widget's left edge and the toolbar height below its top,
    // mapped to screen coordinates for move().
    dialog.move(gridFrame->mapToGlobal(QPoint(8 * grid.CellSize, toolbar)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const ReconcileResult result = ApplyReconcile(dialog.comparison(), document_.record(), reconcileLetters());
    if (!document_.replaceRecord(result.record, QStringLiteral("Reconcile Clues")))
        document_.markEdited();
    // The record is already replaced at this point; the warning only names the entries that got no
    // clue slot.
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
