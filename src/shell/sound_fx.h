#pragma once

#include "sound_seam.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <memory>

namespace quadrel {

// What TSoundFX plays through: QSoundEffect in the program, a fake in tests.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // False on a machine without an audio output device; nothing is played then.
    virtual bool available() = 0;
    virtual void start(SoundEffect effect) = 0;
    // Cuts off whatever is playing.
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    // How long the sound lasts, so that a wait for its end cannot hang on an
    // output that never reports the end.
    virtual int lengthMs(SoundEffect effect) const = 0;
};

// The seven sounds from the program's resources, played with QSoundEffect.
std::unique_ptr<SoundOutput> makeSoundEffectOutput();

// The sound module. Install it with installSoundPlayer once the application
// object exists; callers test soundLevel themselves.
class TSoundFX final : public SoundPlayer {
public:
    TSoundFX();
    explicit TSoundFX(std::unique_ptr<SoundOutput> output);
    ~TSoundFX() override;

    // Asynchronous play returns at once and cuts off a sound still playing;
    // waitForEnd returns when the sound has ended, running the event loop
    // meanwhile. Without an audio device nothing is played and nothing is said.
    void play(SoundEffect effect, bool waitForEnd) override;

private:
    std::unique_ptr<SoundOutput> output_;
};

// ":/sounds/WAVE_n.wav", and the same as the URL QSoundEffect loads.
QString soundResourcePath(SoundEffect effect);
QUrl soundResourceUrl(SoundEffect effect);

// The playing time of a PCM wave file, or -1 when the bytes are not one.
int waveLengthMs(const QByteArray& wave);

} // namespace quadrel
