/*
 * Plays the program's seven wave sounds behind the SoundOutput interface, so tests can replace the
 * QSoundEffect output with a fake. TSoundFX::play cuts off the current sound and starts the new
 * one. When asked to wait, it runs a nested event loop that polls the output every 10 ms until the
 * sound stops or its length plus a grace period has passed. That length comes from waveLengthMs,
 * which walks the RIFF chunks of the resource file itself.
 */
#include "sound_fx.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <array>

namespace quadrel {

namespace {

// A wait for the end of a sound gives up this long after the sound's own length.
constexpr int kEndGraceMs = 500;

// Zero-based slot in the arrays, e.g. Wave1 + 3 gives 3; load builds effects the other way round,
// as Wave1 + i, so the seven values are taken as consecutive.
int effectIndex(SoundEffect effect) {
    return int(effect) - int(SoundEffect::Wave1);
}

void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

class SoundEffectOutput final : public SoundOutput {
public:
    bool available() override {
        if (!probed_) {
            // The first look at the audio devices starts the sound server
            // connection, which complains on standard error when there is no
            // server. A machine without sound is not worth a message.
            const QtMessageHandler previous = qInstallMessageHandler(dropMessage);
            // Called only for the side effect of opening the connection; the device is asked for
            // again below, with the normal handler back.
            QMediaDevices::defaultAudioOutput();
            qInstallMessageHandler(previous);
            probed_ = true;
        }
        // Checked on every call, not only the first.
        if (QMediaDevices::defaultAudioOutput().isNull())
            return false;
        // load fills all seven slots in one pass, so an empty first slot means nothing is loaded
        // yet.
        if (!effects_[0])
            load();
        return true;
    }

    void start(SoundEffect effect) override {
        current_ = effects_[effectIndex(effect)].get();
        if (current_)
            current_->play();
    }

    void stop() override {
        if (current_)
            current_->stop();
    }

    bool playing() const override {
        // A sound still loading counts as playing, so a wait begun right after start does not end
        // before the sound is heard.
        return current_ && (current_->isPlaying() || current_->status() == QSoundEffect::Loading);
    }

    int lengthMs(SoundEffect effect) const override { return lengths_[effectIndex(effect)]; }

private:
    // All seven are loaded on first use, so the first sound of each kind is not
    // late by its loading time.
    void load() {
        for (int i = 0; i < 7; ++i) {
            const auto effect = SoundEffect(int(SoundEffect::Wave1) + i);
            auto sound = std::make_unique<QSoundEffect>();
            sound->setSource(soundResourceUrl(effect));
            effects_[i] = std::move(sound);
            QFile file(soundResourcePath(effect));
            // -1 when the resource cannot be opened or is not a PCM wave; play then waits only the
            // grace period.
            lengths_[i] = file.open(QIODevice::ReadOnly) ? waveLengthMs(file.readAll()) : -1;
        }
    }

    bool probed_ = false;
    std::array<std::unique_ptr<QSoundEffect>, 7> effects_;
    std::array<int, 7> lengths_{};
    // Points into effects_ and is not owned; null until a loaded sound has been started.
    QSoundEffect* current_ = nullptr;
};

} // namespace

std::unique_ptr<SoundOutput> makeSoundEffectOutput() {
    return std::make_unique<SoundEffectOutput>();
}

TSoundFX::TSoundFX()
    : output_(makeSoundEffectOutput()) {}

TSoundFX::TSoundFX(std::unique_ptr<SoundOutput> output)
    : output_(std::move(output)) {}

TSoundFX::~TSoundFX() = default;

void TSoundFX::play(SoundEffect effect, bool waitForEnd) {
    if (!output_ || !output_->available())
        return;
    output_->stop();
    output_->start(effect);
    // Without an application object no event loop can run, so the sound plays on without a wait.
    if (!waitForEnd || !QCoreApplication::instance())
        return;

    // E.g. a 1200 ms sound gives a limit of 1700 ms; an unknown length of -1 gives 500.
    const int limit = qMax(0, output_->lengthMs(effect)) + kEndGraceMs;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!output_->playing() || clock.elapsed() >= limit)
            loop.quit();
    });
    // Checked before the timer starts, so a sound that already ended, or never started, returns
    // without entering the loop.
    if (!output_->playing())
        return;
    poll.start(10);
    loop.exec();
    // A sound that outlasted the limit is cut off so it does not play on past the wait.
    if (output_->playing())
        output_->stop();
}

QString soundResourcePath(SoundEffect effect) {
    // The number is the enum's integer value, not the zero-based slot from effectIndex.
    return QStringLiteral(":/sounds/WAVE_%1.wav").arg(int(effect));
}

QUrl soundResourceUrl(SoundEffect effect) {
    // Prefixing qrc turns the resource path into the qrc: URL form that QSoundEffect loads.
    return QUrl(QStringLiteral("qrc") + soundResourcePath(effect));
}

int waveLengthMs(const QByteArray& wave) {
    // After the 12-byte RIFF header each chunk is a four-byte id, a little-endian 32-bit size and
    // the body. Format 1 in the fmt body means PCM, and the byte rate sits eight bytes in; the
    // length is the data size over that rate, e.g. 88200 data bytes at 88200 bytes a second give
    // 1000 ms.
    if (wave.size() < 12 || !wave.startsWith("RIFF") || wave.mid(8, 4) != "WAVE")
        return -1;
    const auto* bytes = reinterpret_cast<const uchar*>(wave.constData());
    quint32 byteRate = 0;
    bool pcm = false;
    qsizetype at = 12;
    while (at + 8 <= wave.size()) {
        const QByteArray id = wave.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes + at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && size >= 16 && body + 16 <= wave.size()) {
            pcm = qFromLittleEndian<quint16>(bytes + body) == 1;
            byteRate = qFromLittleEndian<quint32>(bytes + body + 8);
        } else if (id == "data") {
            // A data chunk met before any fmt chunk, or one that runs past the end of the bytes,
            // gives -1.
            if (!pcm || byteRate == 0 || body + qsizetype(size) > wave.size())
                return -1;
            // Widened to 64 bits so the size times 1000 cannot overflow.
            return int(quint64(size) * 1000 / byteRate);
        }
        // E.g. a 3-byte body is followed by one pad byte, so the next chunk starts 4 bytes after
        // the body.
        at = body + size + (size & 1); // chunks are padded to even lengths
    }
    return -1;
}

} // namespace quadrel
