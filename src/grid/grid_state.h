#pragma once

#include "grid_editing.h"

#include <QObject>

namespace quadrel {

// How mouse and keyboard act on the grid: Design sets black squares, Fill
// selects entries and types letters, Clues (while the clue windows are open)
// does as Fill but a click selects the whole entry, from its first square.
// None (before any puzzle is shown) acts as Fill.
enum class EditMode { None, Design, Fill, Clues };

// The editing state the grid window, the tool panel, the clue windows and the
// commands share: one object, owned by the main window and handed to each.
// Every setter announces a change; setting the same value again says nothing.
class GridEditState : public QObject {
    Q_OBJECT

public:
    explicit GridEditState(QObject* parent = nullptr);

    EditMode mode() const { return mode_; }
    void setMode(EditMode mode);
    // The rule that mirrors black squares as they are set.
    Symmetry symmetry() const { return symmetry_; }
    void setSymmetry(Symmetry symmetry);
    // Right button selects across, left down.
    bool buttonsSwapped() const { return buttonsSwapped_; }
    void setButtonsSwapped(bool swapped);
    // Dash-dot lines through the centre column and row.
    bool guidelines() const { return guidelines_; }
    void setGuidelines(bool shown);
    // The characters the grid takes as typed letters (the grid language's set).
    const KeySet& allowedKeys() const { return allowedKeys_; }
    void setAllowedKeys(const KeySet& keys);
    // Tool windows slide into place when shown.
    bool sliding() const { return sliding_; }
    void setSliding(bool sliding);

Q_SIGNALS:
    void modeChanged(EditMode mode);
    void symmetryChanged(Symmetry symmetry);
    void buttonsSwappedChanged(bool swapped);
    void guidelinesChanged(bool shown);
    void allowedKeysChanged();
    void slidingChanged(bool sliding);

private:
    EditMode mode_ = EditMode::None;
    Symmetry symmetry_ = Symmetry::None;
    bool buttonsSwapped_ = false;
    bool guidelines_ = false;
    KeySet allowedKeys_ = allowedKeysFor(0);
    bool sliding_ = true;
};

} // namespace quadrel
