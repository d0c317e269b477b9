/*
 * Process-wide free functions that pass the open puzzle's edited state and path on to the single
 * document, plus an error message box with its sound.
 */
#include "puzzle_state.h"

#include "dialog_seam.h"
#include "puzzle_document.h"
#include "sound_seam.h"

namespace quadrel {

bool PuzzleEdited() { return Document().isEdited(); }

void SetEdited(bool flag) {
    // false means the record matches its file, so the current undo step becomes the saved one as
    // well.
    if (flag)
        Document().markEdited();
    else
        Document().markSaved();
}

const QString& CurrentPuzzleFile() { return Document().path(); }

void setCurrentPuzzleFile(const QString& path) { Document().setPath(path); }

void ShowAttention(const QString& message) {
    if (soundLevel() > 0)
        playSound(SoundEffect::Wave7);
    MessageRequest request;
    request.title = QStringLiteral("Attention");
    request.text = message;
    request.icon = MessageIcon::Error;
    request.buttons = MessageButton::Ok;
    request.defaultButton = MessageButton::Ok;
    dialogs().showMessage(request);
}

} // namespace quadrel
