/*
 * Holds the open puzzle's record, path, selection and undo history, and turns each edit into one
 * step. An edit copies the record, runs the change on it and diffs before against after; an empty
 * diff pushes nothing. Steps call applyDelta on undo and redo, which writes bytes when needed and
 * turns the delta's scope into repaint signals. typingRun_ goes into each step's merge key, so
 * steps merge only within one run.
 */
#include "puzzle_document.h"

#include "cp1252.h"

#include <QUndoStack>

#include <cstring>

namespace quadrel {

PuzzleDocument::PuzzleDocument(QObject* parent)
    : QObject(parent)
    , own_(std::make_unique<PuzzleRecord>())
    , record_(*own_)
    , stack_(new QUndoStack(this)) {
    // Undo, redo and setClean all move the stack's clean state, and this keeps editedChanged in
    // step with them.
    connect(stack_, &QUndoStack::cleanChanged, this, [this] { emitEditedIfChanged(); });
}

PuzzleDocument::PuzzleDocument(PuzzleRecord& record, QObject* parent)
    : QObject(parent)
    , record_(record)
    , stack_(new QUndoStack(this)) {
    connect(stack_, &QUndoStack::cleanChanged, this, [this] { emitEditedIfChanged(); });
}

PuzzleDocument::~PuzzleDocument() {
    // The steps call back into the document while they are destroyed.
    stack_->blockSignals(true);
    delete stack_;
}

bool PuzzleDocument::isEdited() const { return forcedEdited_ || !stack_->isClean(); }

void PuzzleDocument::emitEditedIfChanged() {
    const bool now = isEdited();
    if (now == lastEdited_)
        return;
    lastEdited_ = now;
    Q_EMIT editedChanged(now);
}

void PuzzleDocument::load(const PuzzleRecord& record, const QString& path, bool edited) {
    std::memcpy(&record_, &record, sizeof record);
    // Clearing the history leaves the stack clean, so isEdited then rests on `edited` alone.
    stack_->clear();
    forcedEdited_ = edited;
    selection_ = {};
    if (path_ != path) {
        path_ = path;
        Q_EMIT pathChanged(path_);
    }
    Q_EMIT recordReplaced();
    Q_EMIT selectionChanged(selection_);
    emitEditedIfChanged();
}

void PuzzleDocument::close() {
    PuzzleRecord none{};
    none.GridSize = kNoPuzzleGridSize;
    load(none, QString());
}

void PuzzleDocument::setPath(const QString& path) {
    if (path_ == path)
        return;
    path_ = path;
    Q_EMIT pathChanged(path_);
}

void PuzzleDocument::markSaved() {
    forcedEdited_ = false;
    // setClean marks the current step as the saved one: undoing past it makes the document edited
    // again.
    stack_->setClean();
    emitEditedIfChanged();
}

void PuzzleDocument::markEdited() {
    forcedEdited_ = true;
    emitEditedIfChanged();
}

void PuzzleDocument::setSelection(const Selection& selection) {
    if (selection_ == selection)
        return;
    // Another entry ends a typing run: typing there is a step of its own. The
    // typing square moving on along its entry does not.
    const auto entryOf = [this](const Selection& s) {
        // A selection on a white square maps to its entry's first square and direction; any other
        // selection maps to an empty one, so moving between two such selections keeps the run.
        return s.isActive() && record_.isWhite(s.square.column, s.square.row)
                   ? Selection{runStart(record_, s.square, *s.direction), s.direction}
                   : Selection{};
    };
    // Example: the cursor moving from the 2nd to the 3rd square of one across entry gives the same
    // entry start, so typingRun_ stays and the next letters merge with the last.
    if (!(entryOf(selection) == entryOf(selection_)))
        ++typingRun_;
    selection_ = selection;
    Q_EMIT selectionChanged(selection_);
}

template <class Edit> RecordDelta PuzzleDocument::edit(Edit&& change) {
    const PuzzleRecord before = record_;
    change(record_);
    return RecordDelta::between(before, record_);
}

std::vector<Square> PuzzleDocument::toggleSquare(Square square, GridButton button, Symmetry symmetry,
                                                 bool continuesStroke) {
    // A press starts a stroke even when it changes nothing, so the squares a
    // drag paints next never join an older step.
    if (!continuesStroke)
        breakTypingRun();
    std::vector<Square> changed;
    RecordDelta delta = edit([&](PuzzleRecord& r) { changed = quadrel::ToggleSquare(r, square, button, symmetry); });
    // A click that changes nothing returns without pushing a step.
    if (delta.isEmpty())
        return changed;
    // The stroke number is the current run; since every press breaks the run, all squares of one
    // drag share it and merge.
    stack_->push(new SquaresStep(*this, std::move(delta), typingRun_, continuesStroke));
    return changed;
}

TypeOutcome PuzzleDocument::typeChar(Square cursor, Direction direction, std::uint8_t ch) {
    TypeOutcome out{};
    RecordDelta delta = edit([&](PuzzleRecord& r) { out = quadrel::TypeChar(r, cursor, direction, ch); });
    if (!delta.isEmpty()) {
        // The key uses the entry's first square, not the cursor, so letters typed along one entry
        // share it; merging keeps the first step's cursor as where undo puts the typing square.
        const Square start = runStart(record_, cursor, direction);
        stack_->push(new LettersStep(*this, std::move(delta), {start, direction, typingRun_}, cursor));
    }
    return out;
}

bool PuzzleDocument::fillEntry(Square first, Direction direction, QByteArrayView letters) {
    // dc is 1 across and 0 down, so each letter moves one column right or one row down.
    const int dc = direction == Direction::Across ? 1 : 0;
    RecordDelta delta = edit([&](PuzzleRecord& r) {
        Square s = first;
        for (char ch : letters) {
            // Letters stop at the first square that is not white; the rest of `letters` is
            // dropped.
            if (!r.isWhite(s.column, s.row))
                break;
            r.setSquare(s.column, s.row, std::uint8_t(ch));
            s = {s.column + dc, s.row + 1 - dc};
        }
    });
    if (delta.isEmpty())
        return false;
    breakTypingRun(); // never merged with typing before or after it
    stack_->push(new LettersStep(*this, std::move(delta), {first, direction, typingRun_}, first));
    breakTypingRun();
    return true;
}

bool PuzzleDocument::setClue(Square first, Direction direction, int slot, QByteArrayView text) {
    if (slot < 1 || slot > kClueSlots || !record_.inGrid(first.column, first.row))
        return false;
    RecordDelta delta = edit([&](PuzzleRecord& r) {
        SlotPair& slots = r.slots(first.column, first.row);
        (direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot) = std::uint16_t(slot);
        r.setClue(slot, text);
    });
    if (delta.isEmpty())
        return false;
    // Clue typing merges until another entry is selected; it shares the run counter with letters,
    // but the ids 1 and 2 keep clue and letter steps apart.
    stack_->push(new ClueStep(*this, std::move(delta), {first, direction, typingRun_}));
    return true;
}

bool PuzzleDocument::setByline(QByteArrayView text) {
    RecordDelta delta = edit([&](PuzzleRecord& r) { r.Byline.setBytes(text); });
    if (delta.isEmpty())
        return false;
    stack_->push(new BylineStep(*this, std::move(delta), typingRun_));
    return true;
}

bool PuzzleDocument::replaceRecord(const PuzzleRecord& record, const QString& text) {
    // The whole record is copied and then diffed, so a grid-wide edit still stores only the bytes
    // that moved.
    RecordDelta delta = edit([&](PuzzleRecord& r) { std::memcpy(&r, &record, sizeof record); });
    if (delta.isEmpty())
        return false;
    stack_->push(new ReplaceStep(*this, std::move(delta), text));
    return true;
}

void PuzzleDocument::applyDelta(const RecordDelta& delta, bool forward, bool write) {
    // write is false on a step's first redo, where record_ already holds the after bytes.
    if (write)
        delta.apply(record_, forward);
    announce(scopeOf(delta));
}

void PuzzleDocument::announce(const DeltaScope& scope) {
    if (scope.whole) {
        Q_EMIT recordReplaced();
        return;
    }
    if (!scope.squares.empty())
        Q_EMIT squaresChanged(scope.squares);
    if (scope.clues || !scope.squares.empty())
        Q_EMIT cluesChanged(); // entry words in the clue lists change with the squares
    if (scope.byline)
        Q_EMIT bylineChanged();
}

QByteArray bylineBytes(const QString& text) {
    // The cut comes after encoding, so the limit counts bytes, not characters.
    return encodeCp1252Lossy(text.trimmed()).left(kBylineCapacity);
}

PuzzleDocument& Document() {
    // Never destroyed: windows and steps may still refer to it during exit.
    static PuzzleDocument* document = new PuzzleDocument();
    return *document;
}

} // namespace quadrel
