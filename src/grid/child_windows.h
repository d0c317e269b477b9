#pragma once

#include <Qt>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace quadrel {

// What the editor's child windows (grid, tool panel, clue editor, clue lists)
// share about living in the main window's MDI area.

// Tool windows slide into place; kept by the main window from the settings.
bool& SlideOn();

// Puts `child` into `area` in a tool frame with a caption and no buttons.
// Minimising the frame hides it instead: a parked window shows no icon.
QMdiSubWindow* addToolChild(QMdiArea& area, QWidget* child);

// The MDI frame around `child`, or the child itself when it stands alone.
QWidget* childFrame(QWidget* child);

// Hides a window that is being minimised (from its WindowStateChange, with
// the state it had before) and takes the minimised state back afterwards.
void parkInsteadOfMinimising(QWidget* window, Qt::WindowStates oldState);

// Parked: minimised or hidden.
bool isParked(QWidget* child);

// Restores the frame from minimised or maximised and shows it.
void restoreChild(QWidget* child);

// Moves the frame left to `targetLeft`, 12 pixels at a time with every step
// shown when `slide` is set, then exactly there.
void slideLeftTo(QWidget* child, int targetLeft, bool slide);

} // namespace quadrel
