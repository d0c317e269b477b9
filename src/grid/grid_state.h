#pragma once

#include "grid_editing.h"

namespace quadrel {

// How mouse and keyboard act on the grid: 1 design (black squares), 2 fill
// (letters); 0 before any puzzle is shown, which acts as fill. Set by the main
// window's Design Grid and Fill Grid buttons.
int& EditMode();
inline constexpr int kNoEditMode = 0;
inline constexpr int kDesignMode = 1;
inline constexpr int kFillMode = 2;

// The set in force, built from GridLanguage whenever the grid window is shown.
KeySet& AllowedKeys();

// The clue editor as the grid window sees it; the clue editor implements it.
class GridClueEditor {
public:
    virtual ~GridClueEditor() = default;
    // Neither minimised nor maximised: a click then selects from the entry's
    // first square rather than from the clicked one.
    virtual bool isNormalState() const = 0;
    // Called on every selection, also while the editor is minimised: restart
    // the walk and go to the entry at the grid window's CursorPos and
    // HighlightDir.
    virtual void GoToGridEntry() = 0;
};

} // namespace quadrel
