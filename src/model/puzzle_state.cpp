/*
 * Keeps the open puzzle's session state in one function-local State: the edited flag, the current
 * file path and a hook that SetEdited tells of each change. ShowAttention builds the error message
 * box and hands it to the dialogs seam.
 */
#include "puzzle_state.h"

#include "dialog_seam.h"
#include "puzzle_record.h"
#include "sound_seam.h"

namespace quadrel {

namespace {
struct State {
    bool edited = false;
    QString currentFile;
    std::function<void(bool)> editedHook;
};
State& state() {
    static State s;
    return s;
}
} // namespace

PuzzleRecord& Puzzle() {
    static PuzzleRecord record{};
    return record;
}

bool PuzzleEdited() { return state().edited; }

void SetEdited(bool flag) {
    state().edited = flag;
    // The hook is told on every call, even when the flag does not change.
    if (state().editedHook)
        state().editedHook(flag);
}

void setEditedHook(std::function<void(bool)> hook) { state().editedHook = std::move(hook); }

const QString& CurrentPuzzleFile() { return state().currentFile; }

void setCurrentPuzzleFile(const QString& path) { state().currentFile = path; }

void ShowAttention(const QString& message) {
    if (SoundLevel() > 0)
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
