#pragma once

#include <QIcon>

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

} // namespace quadrel
