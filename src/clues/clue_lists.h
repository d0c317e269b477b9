#pragma once

#include "grid_geometry.h"
#include "puzzle_document.h"
#include "puzzle_record.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QSplitter;

namespace quadrel {

class GridView;

// The clue lists ("Definitions"): every clue of the puzzle at once, across
// entries on the left and down entries on the right, one line per entry:
// number, clue, "  | " and the entry word. The lines are rebuilt from the
// record when the window is shown and follow every change of the clues. The
// line of the entry the document's selection names is the selected one. A
// click on a line offers its entry to whoever was set to take it (the clue
// editor), and the selection follows when it is taken.
class ClueLists : public QWidget {
    Q_OBJECT

public:
    // Lists of the grid window's document.
    explicit ClueLists(GridView& grid, QWidget* parent = nullptr);

    // Puts the window into an MDI area with a title bar and no buttons, out
    // of sight until FormShow, and returns its sub-window. Its height is the
    // caller's to set.
    QMdiSubWindow* addToArea(QMdiArea& area);
    // Takes the entry of a clicked line; false leaves everything as it was
    // (an entry past the clue limit).
    void setEntryTaker(std::function<bool(const Entry&)> take) { takeEntry_ = std::move(take); }
    // The window placed right below `frame` (the clue editor's).
    void placeBelow(QWidget* frame) { above_ = frame; }

    // Shows the window on entering clue mode or after a puzzle is opened in
    // clue mode: placed below the clue editor (sliding in from the right with
    // `slide`), fonts read, all lines rebuilt, the first across line selected.
    void FormShow(bool slide = false);
    // Rebuilds every line from the record.
    void BuildLists();
    // After an edit or undo: the lines anew from the record, keeping the
    // selected lines (nothing while minimised; showing rebuilds them).
    void refreshLines();
    // Selects the line of the entry the selection names (the entry of its
    // square in its direction) and clears the other list's selection.
    void selectEntryOf(const Selection& selection);
    // Font settings of both lists (DefsFont...).
    void LoadListSettings();
    // Width and place: beside the grid window, below the clue editor.
    void PlaceLists(bool slide);
    // A mouse button released over a list: its selected line's entry becomes
    // current in the editor and the grid; the grid highlight takes the list's
    // direction in any case.
    void takeSelectedLine(QListWidget* list);

    // Minimised: out of sight. Clue mode ends with park(left).
    bool isMinimised() const;
    void minimiseTo(int left);

    // The lines of a list, as record bytes (empty squares as byte 0).
    QList<QByteArray> lines(Direction d) const;
    // The selected line's row, or -1.
    int selectedRow(Direction d) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* Panel1;
    QLabel* AcrLbl;
    QLabel* DwnLbl;
    QSplitter* Splitter1;
    QListWidget* AcrList;
    QListWidget* DwnList;
    QListWidget* listOf(Direction d) const { return d == Direction::Across ? AcrList : DwnList; }
    void placeDownHeading();
    void setListFont(const QFont& font, const QColor& colour);
    void appendLine(QListWidget* list, const QByteArray& line);

    PuzzleDocument& document_;
    const PuzzleRecord& record_;
    GridView& grid_;
    std::function<bool(const Entry&)> takeEntry_;
    QPointer<QWidget> above_;
    int itemHeight_ = 21;
};

} // namespace quadrel
