#pragma once

#include "grid_editing.h"
#include "grid_geometry.h"
#include "puzzle_record.h"
#include "edit_steps.h"
#include "record_delta.h"
#include "selection.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QUndoStack;

namespace quadrel {


// The open puzzle: the record, its file's path, whether it differs from that
// file, the selection and the history of edits. Every change to the puzzle
// goes through here as an undoable step, and the document says what changed so
// each window repaints itself; no window writes another's fields.
//
// The program's document keeps its record itself; tests may give a document a
// record of their own to look at while it is edited.
class PuzzleDocument : public QObject, public StepTarget {
    Q_OBJECT

public:
    // A document of its own record, holding no puzzle yet.
    explicit PuzzleDocument(QObject* parent = nullptr);
    explicit PuzzleDocument(PuzzleRecord& record, QObject* parent = nullptr);
    ~PuzzleDocument() override;

    const PuzzleRecord& record() const { return record_; }
    const QString& path() const { return path_; }
    bool isOpen() const { return !path_.isEmpty(); }
    bool isEdited() const;
    QUndoStack& undoStack() const { return *stack_; }

    // A puzzle read, created or reverted: the record replaced, the path set,
    // the history started afresh and the puzzle clean (or edited, for a record
    // that matches no file).
    void load(const PuzzleRecord& record, const QString& path, bool edited = false);
    // No puzzle open: the record holds the no-puzzle marker.
    void close();
    // The puzzle now lives under another path (Save As).
    void setPath(const QString& path);
    // The record is what its file holds: the undo step here is the saved one.
    void markSaved();
    // The record differs from its file in a way the history does not hold.
    void markEdited();

    // Design: one step for the square and its mirror, or part of the step
    // before when it continues a drag of the mouse. Returns the squares changed.
    std::vector<Square> toggleSquare(Square square, GridButton button, Symmetry symmetry,
                                     bool continuesStroke = false);
    // Fill: one typed character; a run of typing in one entry is one step.
    TypeOutcome typeChar(Square cursor, Direction direction, std::uint8_t ch);
    // The clue of an entry (first square, direction) into `slot`, which the
    // first square records. Typing in one entry's clue is one step. False when
    // nothing changed.
    bool setClue(Square first, Direction direction, int slot, QByteArrayView text);
    // A whole word into the entry starting at `first` (word finder, clue
    // bank): one step of its own. False when nothing changed.
    bool fillEntry(Square first, Direction direction, QByteArrayView letters);
    // The byline, at most 60 bytes; typing it is one step.
    bool setByline(QByteArrayView text);
    // A grid-wide edit (transform, reconcile, import): one step named `text`.
    bool replaceRecord(const PuzzleRecord& record, const QString& text);

    const Selection& selection() const { return selection_; }
    void setSelection(const Selection& selection) override;
    // The next edit starts a step of its own even where it would merge.
    void breakTypingRun() { ++typingRun_; }

    // Used by the undo steps: write a delta's bytes (unless they are already
    // there) and tell the windows what changed.
    void applyDelta(const RecordDelta& delta, bool forward, bool write) override;

Q_SIGNALS:
    void squaresChanged(const std::vector<Square>& squares);
    void cluesChanged();
    void bylineChanged();
    // The whole record: a puzzle opened, created, reverted or transformed.
    void recordReplaced();
    void selectionChanged(const Selection& selection);
    void editedChanged(bool edited);
    void pathChanged(const QString& path);

private:
    template <class Edit> RecordDelta edit(Edit&& change);
    void announce(const DeltaScope& scope);
    void emitEditedIfChanged();

    std::unique_ptr<PuzzleRecord> own_; // the record, unless one was given
    PuzzleRecord& record_;
    QString path_;
    QUndoStack* stack_;
    Selection selection_;
    bool forcedEdited_ = false;
    bool lastEdited_ = false;
    int typingRun_ = 0;
};

// The byline bytes for a typed text: blanks at both ends dropped, then at most
// 60 Windows-1252 bytes (characters it cannot hold become "?").
QByteArray bylineBytes(const QString& text);

// The one document of the program.
PuzzleDocument& Document();

} // namespace quadrel
