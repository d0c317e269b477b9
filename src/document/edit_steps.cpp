/*
 * Undo and redo for the document's edit steps, each replaying its stored byte delta through the
 * StepTarget. A step starts as applied because it is pushed after its edit was made, so its first
 * redo only announces the change; after an undo, the next redo writes the bytes again.
 */
#include "edit_steps.h"

namespace quadrel {

RecordStep::RecordStep(StepTarget& target, RecordDelta delta, const QString& text)
    : QUndoCommand(text)
    , target_(target)
    , delta_(std::move(delta)) {}

void RecordStep::undo() {
    target_.applyDelta(delta_, false, true);
    applied_ = false;
}

void RecordStep::redo() {
    // On the push the edit is already in the record: only tell the windows.
    target_.applyDelta(delta_, true, !applied_);
    applied_ = true;
}

void LettersStep::undo() {
    RecordStep::undo();
    target_.setSelection({began_, key_.direction});
}

SquaresStep::SquaresStep(StepTarget& target, RecordDelta delta, int stroke, bool continuesStroke)
    : RecordStep(target, std::move(delta), QStringLiteral("Black Square"))
    , stroke_(stroke)
    , continuesStroke_(continuesStroke) {}

// QUndoStack merges only steps that share an id, here 4, so the cast holds; a step that starts a
// new stroke, or has another stroke number, stays separate.
bool SquaresStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const SquaresStep*>(other);
    if (!next->continuesStroke_ || next->stroke_ != stroke_)
        return false;
    delta_.append(next->delta_);
    return true;
}

ReplaceStep::ReplaceStep(StepTarget& target, RecordDelta delta, const QString& text)
    : RecordStep(target, std::move(delta), text) {}

} // namespace quadrel
