#pragma once

#include "grid_geometry.h"
#include "record_delta.h"

#include <QUndoCommand>

namespace quadrel {

class PuzzleDocument;

// The undo steps of the puzzle document, one class per kind of edit. Each
// keeps only the bytes it changed. A step is pushed after its edit was made,
// so its first redo only tells the windows.
class RecordStep : public QUndoCommand {
public:
    RecordStep(PuzzleDocument& document, RecordDelta delta, const QString& text);
    void undo() override;
    void redo() override;

protected:
    PuzzleDocument& document_;
    RecordDelta delta_;

private:
    bool applied_ = true;
};

// Where typing goes: a step merges with the one before while the typing stays
// in one entry and no other selection came between.
struct TypingPlace {
    Square first;
    int direction = 0;
    int run = 0;
    friend bool operator==(const TypingPlace&, const TypingPlace&) = default;
};

// Black squares set or cleared (with their mirrors). The squares of one drag
// of the mouse are one step: each after the first continues the stroke.
class SquaresStep : public RecordStep {
public:
    SquaresStep(PuzzleDocument& document, RecordDelta delta, int stroke, bool continuesStroke);
    int id() const override { return 4; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int stroke_;
    bool continuesStroke_;
};

// Letters typed (or a word put) into one entry. Undone, the typing square
// goes back to where the letters began, so typing again replaces them.
class LettersStep : public RecordStep {
public:
    LettersStep(PuzzleDocument& document, RecordDelta delta, TypingPlace place, Square began);
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;
    void undo() override;

private:
    TypingPlace place_;
    Square began_;
};

class ClueStep : public RecordStep {
public:
    ClueStep(PuzzleDocument& document, RecordDelta delta, TypingPlace place);
    int id() const override { return 2; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    TypingPlace place_;
};

class BylineStep : public RecordStep {
public:
    BylineStep(PuzzleDocument& document, RecordDelta delta, int run);
    int id() const override { return 3; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int run_;
};

// A grid-wide edit: transform, reconcile, import.
class ReplaceStep : public RecordStep {
public:
    ReplaceStep(PuzzleDocument& document, RecordDelta delta, const QString& text);
};

} // namespace quadrel
