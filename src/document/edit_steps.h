#pragma once

#include "grid_geometry.h"
#include "record_delta.h"
#include "selection.h"

#include <QUndoCommand>

namespace quadrel {

// What the undo steps need of the document they belong to.
class StepTarget {
public:
    virtual ~StepTarget() = default;
    // Writes a delta's bytes (unless they are already there) and tells the
    // windows what changed.
    virtual void applyDelta(const RecordDelta& delta, bool forward, bool write) = 0;
    virtual void setSelection(const Selection& selection) = 0;
};

// The undo steps of the puzzle document, one class per kind of edit. Each
// keeps only the bytes it changed. A step is pushed after its edit was made,
// so its first redo only tells the windows.
class RecordStep : public QUndoCommand {
public:
    RecordStep(StepTarget& target, RecordDelta delta, const QString& text);
    void undo() override;
    void redo() override;

protected:
    StepTarget& target_;
    RecordDelta delta_;

private:
    bool applied_ = true;
};

// Where typing goes: a step merges with the one before while the typing stays
// in one entry and no other selection came between.
struct TypingPlace {
    Square first;
    Direction direction = Direction::Across;
    int run = 0;
    friend bool operator==(const TypingPlace&, const TypingPlace&) = default;
};

// A run of typing: the next step of the same kind joins this one while its
// `Key` is the same (the entry and run typed in, the byline's run).
template <int Id, class Key> class TypingStep : public RecordStep {
public:
    TypingStep(StepTarget& target, RecordDelta delta, const QString& text, Key key)
        : RecordStep(target, std::move(delta), text)
        , key_(key) {}
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const TypingStep*>(other);
        if (!(next->key_ == key_))
            return false;
        delta_.append(next->delta_);
        return true;
    }

protected:
    Key key_;
};

// Letters typed (or a word put) into one entry. Undone, the typing square
// goes back to where the letters began, so typing again replaces them.
class LettersStep : public TypingStep<1, TypingPlace> {
public:
    LettersStep(StepTarget& target, RecordDelta delta, TypingPlace place, Square began)
        : TypingStep(target, std::move(delta), QStringLiteral("Typing"), place)
        , began_(began) {}
    void undo() override;

private:
    Square began_;
};

class ClueStep : public TypingStep<2, TypingPlace> {
public:
    ClueStep(StepTarget& target, RecordDelta delta, TypingPlace place)
        : TypingStep(target, std::move(delta), QStringLiteral("Clue"), place) {}
};

class BylineStep : public TypingStep<3, int> {
public:
    BylineStep(StepTarget& target, RecordDelta delta, int run)
        : TypingStep(target, std::move(delta), QStringLiteral("Byline"), run) {}
};

// Black squares set or cleared (with their mirrors). The squares of one drag
// of the mouse are one step: each after the first continues the stroke.
class SquaresStep : public RecordStep {
public:
    SquaresStep(StepTarget& target, RecordDelta delta, int stroke, bool continuesStroke);
    int id() const override { return 4; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int stroke_;
    bool continuesStroke_;
};

// A grid-wide edit: transform, reconcile, import.
class ReplaceStep : public RecordStep {
public:
    ReplaceStep(StepTarget& target, RecordDelta delta, const QString& text);
};

} // namespace quadrel
