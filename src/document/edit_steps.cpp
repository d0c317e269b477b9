#include "edit_steps.h"

#include "puzzle_document.h"

namespace quadrel {

RecordStep::RecordStep(PuzzleDocument& document, RecordDelta delta, const QString& text)
    : QUndoCommand(text)
    , document_(document)
    , delta_(std::move(delta)) {}

void RecordStep::undo() {
    document_.applyDelta(delta_, false, true);
    applied_ = false;
}

void RecordStep::redo() {
    // On the push the edit is already in the record: only tell the windows.
    document_.applyDelta(delta_, true, !applied_);
    applied_ = true;
}

SquaresStep::SquaresStep(PuzzleDocument& document, RecordDelta delta, int stroke, bool continuesStroke)
    : RecordStep(document, std::move(delta), QStringLiteral("Black Square"))
    , stroke_(stroke)
    , continuesStroke_(continuesStroke) {}

bool SquaresStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const SquaresStep*>(other);
    if (!next->continuesStroke_ || next->stroke_ != stroke_)
        return false;
    delta_.append(next->delta_);
    return true;
}

LettersStep::LettersStep(PuzzleDocument& document, RecordDelta delta, TypingPlace place, Square began)
    : RecordStep(document, std::move(delta), QStringLiteral("Typing"))
    , place_(place)
    , began_(began) {}

void LettersStep::undo() {
    RecordStep::undo();
    document_.setSelection({began_, place_.direction});
}

bool LettersStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const LettersStep*>(other);
    if (!(next->place_ == place_))
        return false;
    delta_.append(next->delta_);
    return true;
}

ClueStep::ClueStep(PuzzleDocument& document, RecordDelta delta, TypingPlace place)
    : RecordStep(document, std::move(delta), QStringLiteral("Clue"))
    , place_(place) {}

bool ClueStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const ClueStep*>(other);
    if (!(next->place_ == place_))
        return false;
    delta_.append(next->delta_);
    return true;
}

BylineStep::BylineStep(PuzzleDocument& document, RecordDelta delta, int run)
    : RecordStep(document, std::move(delta), QStringLiteral("Byline"))
    , run_(run) {}

bool BylineStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const BylineStep*>(other);
    if (next->run_ != run_)
        return false;
    delta_.append(next->delta_);
    return true;
}

ReplaceStep::ReplaceStep(PuzzleDocument& document, RecordDelta delta, const QString& text)
    : RecordStep(document, std::move(delta), text) {}

} // namespace quadrel
