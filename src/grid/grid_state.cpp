/*
 * Holds the editing settings that the grid, tool and clue windows share. Each setter stores the
 * new value and emits the matching signal. Setting the value it already holds returns without a
 * signal, so listeners that repaint or reload on a signal do no work for it.
 */
#include "grid_state.h"

namespace quadrel {

GridEditState::GridEditState(QObject* parent) : QObject(parent) {}

void GridEditState::setMode(EditMode mode) {
    if (mode_ == mode)
        return;
    mode_ = mode;
    Q_EMIT modeChanged(mode);
}

void GridEditState::setSymmetry(Symmetry symmetry) {
    if (symmetry_ == symmetry)
        return;
    symmetry_ = symmetry;
    Q_EMIT symmetryChanged(symmetry);
}

void GridEditState::setButtonsSwapped(bool swapped) {
    if (buttonsSwapped_ == swapped)
        return;
    buttonsSwapped_ = swapped;
    Q_EMIT buttonsSwappedChanged(swapped);
}

void GridEditState::setGuidelines(bool shown) {
    if (guidelines_ == shown)
        return;
    guidelines_ = shown;
    Q_EMIT guidelinesChanged(shown);
}

void GridEditState::setAllowedKeys(const KeySet& keys) {
    if (allowedKeys_ == keys)
        return;
    allowedKeys_ = keys;
    // This signal carries no argument, so listeners read allowedKeys() back to get the new set.
    Q_EMIT allowedKeysChanged();
}

void GridEditState::setSliding(bool sliding) {
    if (sliding_ == sliding)
        return;
    sliding_ = sliding;
    Q_EMIT slidingChanged(sliding);
}

} // namespace quadrel
