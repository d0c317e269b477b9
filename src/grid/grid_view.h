#pragma once

#include "grid_editing.h"
#include "grid_state.h"
#include "puzzle_document.h"
#include "puzzle_record.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>

class QMdiArea;
class QMdiSubWindow;

namespace quadrel {

// The grid window: shows the open puzzle's squares and turns clicks, drags and
// typing into designing and filling. It keeps no copy of the puzzle and draws
// from the record into a buffer, so single squares can be repainted at once.
// Meant for a sub-window of the main window's MDI area; it works as a
// top-level window too.
class GridView : public QWidget {
    Q_OBJECT

public:
    // A window on a document, editing as `state` says. The typing square and
    // its run are the document's selection: the window keeps no copy of it.
    GridView(PuzzleDocument& document, GridEditState& state, QWidget* parent = nullptr);

    // Puts the window into an MDI area in a tool frame with a title bar and no
    // buttons, and returns its sub-window.
    QMdiSubWindow* addToArea(QMdiArea& area);

    // The window's own look.
    QColor FilledColor;          // black squares and every outline
    QColor BlankColor;           // white squares
    QColor HiliteColor;          // the highlighted run
    QColor FontColor;            // letters
    int CellSize;                // side of a square in pixels; squares share their borders
    bool Shown = false;          // resizing is ignored before the first show

    // Shows the window for a newly created or opened puzzle: restores it to
    // its normal state at the nominal square size without a selection,
    // reloads the settings, sizes it to the grid and sets the caption.
    void FormShow();
    // Cursor, colours and font from the settings; a colour setting that is
    // not a colour gives its default, with a warning.
    void LoadGridSettings();
    // The edit state's allowed keys for the GridLanguage setting.
    void LoadLanguageKeys();

    // Redraws the whole grid, with the highlighted run when there is one.
    void FormPaint();

    // Design: a left click blacks out the square at (x, y), any other button
    // whitens it, mirrored by the edit state's symmetry.
    void ToggleSquare(int x, int y, GridButton button, bool continuesStroke = false);
    // Fill: selects the run at (x, y) for typing; see selectionDirection.
    void SelectEntry(int x, int y, GridButton button);
    // Fill: one character from the allowed keys (or Backspace, Enter) on the typing square.
    void TypeChar(std::uint8_t ch);


    PuzzleDocument& document() const { return document_; }
    GridEditState& editState() const { return state_; }

    // The font size the letters are drawn in, FontSize scaled by the square size.
    int scaledFontSize(int fontSize) const;
    // The smallest square a shrinking window can reach.
    static constexpr int kMinCellSize = 8;

    // Squares drawn with a red frame: the entries no word of the lists fits.
    void setFlaggedSquares(std::vector<Square> squares);
    // The squares a drag marked while filling (row by row); empty when none.
    const std::vector<Square>& markedRegion() const { return region_; }
    // Marks the rectangle between two squares; squares outside the grid clear it.
    void setRegion(Square from, Square to);

Q_SIGNALS:
    // A click or an arrow key chose an entry (also the one already chosen).
    void entryChosen();
    void regionChanged();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;

private:
    int side() const { return record_.side(); }
    Square squareOf(int x, int y) const { return squareAt(x, y, CellSize); }
    void setClientSize(int side);
    bool prepareBuffer();
    void redrawBuffer();
    void paintSquareOn(QPainter& painter, Square square, const QColor& colour);
    // The squares shown highlighted for a selection: from its typing square
    // along its direction to the end of the run (none in design mode).
    std::vector<Square> highlightedRun(const Selection& selection) const;
    void paintSquares(const std::vector<Square>& squares);
    void arrowKey(ArrowKey key);
    void followSelection(const Selection& selection);

    PuzzleDocument& document_;
    GridEditState& state_;
    const PuzzleRecord& record_;
    static bool squareBefore(const Square& a, const Square& b);
    bool inRegion(Square s) const;

    // The selection the buffer shows, so a new one repaints only what changed.
    Selection painted_;
    std::vector<Square> flagged_; // sorted by squareBefore
    std::vector<Square> region_;  // sorted by squareBefore
    Square regionAnchor_;
    QImage buffer_;
};

// Our own pencil-shaped mouse cursor; its hot spot is the point of the lead.
QCursor pencilCursor();

} // namespace quadrel
