#pragma once

#include <QString>

namespace quadrel {

// The process-wide names of the open puzzle's state, as thin views of the one
// PuzzleDocument.

// The open puzzle differs from its file.
bool PuzzleEdited();
// true: the record changed outside the history; false: it matches its file.
void SetEdited(bool flag);

// Full path of the open .xwd file; empty while no puzzle is open.
const QString& CurrentPuzzleFile();
void setCurrentPuzzleFile(const QString& path);

// The "Attention" message box with the error icon and an OK button, with its
// sound when sounds are on.
void ShowAttention(const QString& message);

} // namespace quadrel
