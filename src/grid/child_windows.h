#pragma once

#include <QObject>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace quadrel {

// What the editor's child windows (grid, tool panel, clue editor, clue lists)
// share about living in the main window's MDI area. Each also works as a
// top-level window of its own, as in some tests.

// Puts `child` into `area` in a tool frame with a caption and no buttons.
// Minimising the frame hides it instead: a parked window shows no icon.
QMdiSubWindow* addToolChild(QMdiArea& area, QWidget* child);

// The window frame around w: its MDI sub-window, or w itself.
QWidget* frameOf(const QWidget* w);
// The MDI area w lives in, if any.
QMdiArea* areaOf(const QWidget* w);
// Width of the area the children are placed in (the main window's client width).
int areaClientWidth(const QWidget* w);

// Parked: minimised or hidden.
bool isParked(const QWidget* w);
// Shows w's frame in its normal state.
void showFrameNormal(QWidget* w);
// Moves w's frame to `left` and puts it out of sight, as minimising does.
void park(QWidget* w, int left);

// Hides a window that is being minimised (from its WindowStateChange, with
// the state it had before) and takes the minimised state back afterwards.
void parkInsteadOfMinimising(QWidget* window, Qt::WindowStates oldState);

// Hides a frame as soon as it is minimised. Installed on the frame.
class HideWhenMinimised : public QObject {
public:
    explicit HideWhenMinimised(QWidget* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installed on an edit box whose text is part of the puzzle (a clue, the
// byline): Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y are left to the puzzle's undo and
// redo instead of the box's own history, so they undo what the hint says.
class LeaveUndoToThePuzzle : public QObject {
public:
    explicit LeaveUndoToThePuzzle(QObject* box);
    static bool isUndoOrRedo(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The tool windows' entrance: the frame starts at `rightEdge` when it is
// further left, slides left in steps of 12 pixels, each one drawn, when
// `slide` is set, and comes to rest at `left`.
void slideTo(QWidget* frame, int left, int rightEdge, bool slide);

} // namespace quadrel
