#include "sound_seam.h"

namespace quadrel {

namespace {
SoundPlayer* installedPlayer = nullptr;
}

int& SoundLevel() {
    static int level = 1;
    return level;
}

void playSound(SoundEffect effect, bool waitForEnd) {
    if (installedPlayer)
        installedPlayer->play(effect, waitForEnd);
}

void installSoundPlayer(SoundPlayer* player) { installedPlayer = player; }

} // namespace quadrel
