#pragma once

#include <QString>

#include <functional>

namespace quadrel {

// The open puzzle differs from its file.
bool PuzzleEdited();
// Sets PuzzleEdited and tells the hook (the main window shows "EDITED").
void SetEdited(bool flag);
// The main window connects its status panel here; empty to disconnect.
void setEditedHook(std::function<void(bool)> hook);

// Full path of the open .xwd file; empty while no puzzle is open.
const QString& CurrentPuzzleFile();
void setCurrentPuzzleFile(const QString& path);

// The "Attention" message box with the error icon and an OK button, with its
// sound when sounds are on.
void ShowAttention(const QString& message);

} // namespace quadrel
