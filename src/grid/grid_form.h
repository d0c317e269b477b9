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
class TRoz7GridForm : public QWidget {
    Q_OBJECT

public:
    // A window on the program's document.
    explicit TRoz7GridForm(QWidget* parent = nullptr);
    // A window on another document (tests).
    explicit TRoz7GridForm(PuzzleDocument& document, QWidget* parent = nullptr);

    // Puts the window into an MDI area in a tool frame with a title bar and no
    // buttons, and returns its sub-window.
    QMdiSubWindow* addToArea(QMdiArea& area);

    // The window's own state; the selection follows the document's.
    QColor FilledColor;          // black squares and every outline
    QColor BlankColor;           // white squares
    QColor HiliteColor;          // the highlighted run
    QColor FontColor;            // letters
    int CellSize;                // side of a square in pixels; squares share their borders
    QPoint CursorPos;            // a pixel inside the typing square
    int HighlightDir = 0;        // 0 none, 1 across, 2 down
    bool SwapButtons = false;    // right button selects across, left down
    int SymmetryMode = 0;        // 0 off, 1 diagonal (half turn), 2 horizontal (left-right)
    bool ShowGuidelines = false; // dash-dot lines through the centre column and row
    bool Shown = false;          // resizing is ignored before the first show

    // Shows the window for a newly created or opened puzzle: restores it to
    // its normal state at the nominal square size without a selection,
    // reloads the settings, sizes it to the grid and sets the caption.
    void FormShow();
    // Cursor, colours and font from the settings; a colour setting that is
    // not a colour gives its default, with a warning.
    void LoadGridSettings();
    // AllowedKeys for the GridLanguage setting.
    void LoadLanguageKeys();

    // Redraws the whole grid, with the highlighted run when there is one.
    void FormPaint();
    // Draws the square that holds pixel (x, y); black squares stay black.
    void PaintSquare(int x, int y, const QColor& colour);
    // Draws the run from the square at (x, y) in direction HighlightDir up to
    // a black square or the edge; the first square is always drawn.
    void PaintRun(int x, int y, const QColor& colour);
    // Repaints a highlighted run blank and drops the selection.
    void ClearHighlight();

    // Design: a left click blacks out the square at (x, y), any other button
    // whitens it, mirrored by SymmetryMode.
    void ToggleSquare(int x, int y, GridButton button, bool continuesStroke = false);
    // Fill: selects the run at (x, y) for typing; see selectionDirection.
    void SelectEntry(int x, int y, GridButton button);
    // Fill: one character from AllowedKeys (or Backspace, Enter) on the typing square.
    void TypeChar(std::uint8_t ch);

    // Not owned; nullptr (the start) stands for a minimised clue editor.
    void setClueEditor(GridClueEditor* editor) { clueEditor_ = editor; }

    PuzzleDocument& document() const { return document_; }
    // The typing square of CursorPos.
    Square cursorSquare() const { return squareAt(CursorPos.x(), CursorPos.y(), CellSize); }

    // The font size the letters are drawn in, FontSize scaled by the square size.
    int scaledFontSize(int fontSize) const;
    // The smallest square a shrinking window can reach.
    static constexpr int kMinCellSize = 8;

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
    void setClientSize(int side);
    bool prepareBuffer();
    void redrawBuffer();
    void paintSquareOn(QPainter& painter, Square square, const QColor& colour);
    void arrowKey(ArrowKey key);
    // Tells the document where the typing square and its run are now.
    void publishSelection();
    void followSelection(const Selection& selection);
    void followSquares(const std::vector<Square>& squares);

    PuzzleDocument& document_;
    const PuzzleRecord& record_;
    bool ownChange_ = false; // the document is telling us of our own edit
    GridClueEditor* clueEditor_ = nullptr;
    QImage buffer_;
};

// Our own pencil-shaped mouse cursor; its hot spot is the point of the lead.
QCursor pencilCursor();

} // namespace quadrel
