/*
 * Keeps the process-wide sound level and the installed player in file-local globals. playSound
 * forwards to the player only while one is installed.
 */
#include "sound_seam.h"

namespace quadrel {

namespace {
SoundPlayer* installedPlayer = nullptr;
int level = 1;
} // namespace

int soundLevel() { return level; }

void setSoundLevel(int newLevel) { level = newLevel; }

void playSound(SoundEffect effect, bool waitForEnd) {
    if (installedPlayer)
        installedPlayer->play(effect, waitForEnd);
}

void installSoundPlayer(SoundPlayer* player) { installedPlayer = player; }

} // namespace quadrel
