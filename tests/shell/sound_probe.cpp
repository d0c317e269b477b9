// Plays every sound through the real sound module, each one without and with
// waiting for its end, and prints how long that took in milliseconds. The test
// runs it on a machine without a sound server and reads its output streams.
#include "sound_fx.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    quadrel::TSoundFX sounds;
    quadrel::installSoundPlayer(&sounds);
    QElapsedTimer clock;
    clock.start();
    for (int i = 1; i <= 7; ++i) {
        quadrel::playSound(quadrel::SoundEffect(i), false);
        quadrel::playSound(quadrel::SoundEffect(i), true);
    }
    std::printf("%lld\n", static_cast<long long>(clock.elapsed()));
    quadrel::installSoundPlayer(nullptr);
    return 0;
}
