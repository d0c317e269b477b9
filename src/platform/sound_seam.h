#pragma once

namespace quadrel {

// The seven sound effects built into the program.
enum class SoundEffect { Wave1 = 1, Wave2, Wave3, Wave4, Wave5, Wave6, Wave7 };

// The seam's level: 0 no sounds, 1 the simple set, 2 or more the full set.
// Starts at 1; the program sets it from the PlaySounds setting.
int soundLevel();
void setSoundLevel(int level);

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Asynchronous: returns at once and cuts off a sound still playing.
    // waitForEnd: returns when the sound has ended.
    virtual void play(SoundEffect effect, bool waitForEnd) = 0;
};

// Plays through the installed player; without one, plays nothing. Callers test
// soundLevel themselves.
void playSound(SoundEffect effect, bool waitForEnd = false);
// Not owned; nullptr removes the player.
void installSoundPlayer(SoundPlayer* player);

} // namespace quadrel
