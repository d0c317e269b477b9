#pragma once

#include <QIcon>

class QAction;
class QToolBar;
class QWidget;

namespace quadrel {

enum class ClueIcon {
    Previous,
    Next,
    NextBlank,
    Paste,
    SpecialCharacters,
    ClueDatabase,
    AddToDatabase,
    SpeedClue
};

// The clue editor's button images, drawn on a 24 x 24 canvas in the colours of
// the main toolbar.
QIcon clueIcon(ClueIcon which);

// A toolbar of the clue editor's kind (icons only, fixed in place), and a
// button on it: the hint goes to the main window's status bar and names the
// button for screen readers; there is no tooltip.
QToolBar* clueToolBar(QWidget* parent, const char* name);
QAction* addClueButton(QToolBar* bar, const char* name, ClueIcon icon, const QString& hint);

} // namespace quadrel
