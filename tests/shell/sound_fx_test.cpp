#include "sound_fx.h"

#include "test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSoundEffect>
#include <QTimer>
#include <QtEndian>

using namespace quadrel;

namespace {

// An output whose sounds last a given time, recording what it is asked to do.
class FakeOutput final : public SoundOutput {
public:
    bool hasDevice = true;
    int playMs = 300;     // how long a started sound reports playing; -1 forever
    int reportedMs = 300; // what lengthMs answers
    QStringList calls;

    bool available() override { return hasDevice; }
    void start(SoundEffect effect) override {
        calls << QStringLiteral("start %1").arg(int(effect));
        started_.start();
        stopped_ = false;
    }
    void stop() override {
        calls << QStringLiteral("stop");
        stopped_ = true;
    }
    bool playing() const override {
        return started_.isValid() && !stopped_ && (playMs < 0 || started_.elapsed() < playMs);
    }
    int lengthMs(SoundEffect) const override { return reportedMs; }

private:
    QElapsedTimer started_;
    bool stopped_ = false;
};

struct Played {
    FakeOutput* output;
    std::unique_ptr<TSoundFX> player;
};

Played makePlayer() {
    auto output = std::make_unique<FakeOutput>();
    FakeOutput* raw = output.get();
    return {raw, std::make_unique<TSoundFX>(std::move(output))};
}

} // namespace

class SoundFxTest : public test::QuadrelTest {};

TEST_F(SoundFxTest, AsynchronousPlayReturnsAtOnceAndCutsOffTheSoundStillPlaying) {
    auto [output, player] = makePlayer();
    output->playMs = 5000;
    QElapsedTimer clock;
    clock.start();
    player->play(SoundEffect::Wave1, false);
    ASSERT_TRUE(output->playing());
    player->play(SoundEffect::Wave4, false);
    EXPECT_LT(clock.elapsed(), 2500); // far from the 5 s of the sound
    EXPECT_EQ(output->calls, (QStringList{"stop", "start 1", "stop", "start 4"}));
}

TEST_F(SoundFxTest, WaitForEndReturnsWhenTheSoundHasEndedWithTheEventLoopRunning) {
    auto [output, player] = makePlayer();
    output->playMs = 300;
    bool eventHandled = false;
    QTimer::singleShot(50, [&] { eventHandled = true; });
    QElapsedTimer clock;
    clock.start();
    player->play(SoundEffect::Wave5, true);
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 290);
    EXPECT_LT(waited, 2000);
    EXPECT_TRUE(eventHandled);
    EXPECT_FALSE(output->playing());
}

TEST_F(SoundFxTest, WaitForEndGivesUpOnAnOutputThatNeverReportsTheEnd) {
    auto [output, player] = makePlayer();
    output->playMs = -1;
    output->reportedMs = 200;
    QElapsedTimer clock;
    clock.start();
    player->play(SoundEffect::Wave5, true);
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 650); // the sound's length and half a second's grace
    EXPECT_LT(waited, 3000);
    EXPECT_FALSE(output->playing()); // and the stuck sound is cut off
}

TEST_F(SoundFxTest, WithoutAnOutputDeviceNothingIsStartedAndNothingWaits) {
    auto [output, player] = makePlayer();
    output->hasDevice = false;
    QElapsedTimer clock;
    clock.start();
    player->play(SoundEffect::Wave5, true);
    player->play(SoundEffect::Wave7, false);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(output->calls.isEmpty());
}

// The real module on a machine without a sound server: every sound, with and
// without waiting, costs no time and writes nothing.
TEST_F(SoundFxTest, RealPlayerWithoutSoundServerIsQuietAndQuick) {
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/quadrel-test-no-sound"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(QUADREL_SOUND_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(20000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(QString::fromLocal8Bit(probe.readAllStandardError()), QString());
    bool ok = false;
    const int playingMs = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().toInt(&ok);
    ASSERT_TRUE(ok);
    EXPECT_LT(playingMs, 1500); // the sounds last 2.9 s together
}

// Each built-in sound is a short 16-bit PCM wave at 44.1 kHz.
TEST_F(SoundFxTest, BuiltInSoundsAreShortCdQualityWaves) {
    for (int i = 1; i <= 7; ++i) {
        const auto effect = SoundEffect(i);
        SCOPED_TRACE(soundResourcePath(effect).toStdString());
        QFile file(soundResourcePath(effect));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray wave = file.readAll();
        ASSERT_GE(wave.size(), 44);
        const auto* bytes = reinterpret_cast<const uchar*>(wave.constData());
        EXPECT_EQ(wave.mid(12, 4), QByteArray("fmt "));
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 20), 1);      // PCM
        EXPECT_EQ(qFromLittleEndian<quint32>(bytes + 24), 44100u); // sample rate
        EXPECT_EQ(qFromLittleEndian<quint16>(bytes + 34), 16);     // bits per sample
        const int length = waveLengthMs(wave);
        EXPECT_GE(length, 40);
        EXPECT_LT(length, 1000);
    }
}

// QSoundEffect decodes each sound from the address the module gives it (it does
// so without an audio device too).
TEST_F(SoundFxTest, BuiltInSoundsLoadIntoQSoundEffect) {
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        QSoundEffect sound;
        sound.setSource(soundResourceUrl(SoundEffect(i)));
        QElapsedTimer clock;
        clock.start();
        while (sound.status() == QSoundEffect::Loading && clock.elapsed() < 3000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(sound.status(), QSoundEffect::Ready);
    }
}

TEST_F(SoundFxTest, WaveLengthIsReadFromTheFormatAndDataChunks) {
    // One second of 8 kHz 16-bit mono after an extra chunk, then bytes that are no wave.
    QByteArray wave("RIFF\0\0\0\0WAVE", 12);
    auto chunk = [&](const char* id, const QByteArray& body) {
        QByteArray size(4, '\0');
        qToLittleEndian<quint32>(quint32(body.size()), size.data());
        wave += QByteArray(id, 4) + size + body;
        if (body.size() % 2)
            wave += '\0';
    };
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(1, fmt.data());
    qToLittleEndian<quint16>(1, fmt.data() + 2);
    qToLittleEndian<quint32>(8000, fmt.data() + 4);
    qToLittleEndian<quint32>(16000, fmt.data() + 8);
    qToLittleEndian<quint16>(2, fmt.data() + 12);
    qToLittleEndian<quint16>(16, fmt.data() + 14);
    chunk("fmt ", fmt);
    chunk("LIST", QByteArray(3, 'x'));
    chunk("data", QByteArray(16000, '\0'));
    EXPECT_EQ(waveLengthMs(wave), 1000);
    EXPECT_EQ(waveLengthMs(wave.left(wave.size() - 10)), -1); // data cut short
    EXPECT_EQ(waveLengthMs(QByteArray("RIFX")), -1);
    EXPECT_EQ(waveLengthMs(QByteArray()), -1);
}
