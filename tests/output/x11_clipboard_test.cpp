// The clipboard seen by another program on a real X server: xclip lists the
// formats offered and reads them back. Skipped on the offscreen platform.
#include "clipboard_export.h"
#include "clues_text.h"
#include "cp1252.h"
#include "metafile_writer.h"
#include "puzzle_file.h"
#include "test_support.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// What xclip prints for one target of the clipboard. Our event loop runs
// meanwhile: the clipboard's owner has to answer the X server.
QByteArray xclip(const QString& target) {
    QProcess p;
    QEventLoop loop;
    // The loop ends on whichever comes first: xclip finishing, xclip failing to start or crashing,
    // or the 20-second timer.
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // -o prints the clipboard's current content, and -t asks for it in the given target format
    // rather than xclip's default.
    p.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                                      target, QStringLiteral("-o")});
    loop.exec();
    // A process still running here means the timer ended the loop; it is killed and reaped, and an
    // empty result makes the caller's comparison fail instead of hanging.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return p.readAllStandardOutput();
}

class X11Clipboard : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        // GTEST_SKIP in SetUp skips the test body, so neither test runs off X or without xclip.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server (run under xvfb-run with QT_QPA_PLATFORM=xcb)";
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "xclip is not installed (Debian package xclip)";
        readPuzzleFile(fixturePath("full23.xwd"), record);
        // Long clues with typographic quotes: some 15 kilobytes of text.
        for (int slot = 1; slot <= kClueSlots; ++slot)
            record.setClue(slot, "\x93" + QByteArray::number(slot).rightJustified(78, '-') + "\x94");
    }
    PuzzleRecord record;
};

} // namespace

// CopyCluesText places the clues on the clipboard, and the TARGETS request lists the offered
// formats one per line, so splitting on newlines gives one target name per entry.
TEST_F(X11Clipboard, AnotherProgramReadsTheClueTextExactly) {
    CopyCluesText(record);
    const QList<QByteArray> targets = xclip(QStringLiteral("TARGETS")).split('\n');
    EXPECT_TRUE(targets.contains("UTF8_STRING")) << targets.join(' ').toStdString();
    EXPECT_TRUE(targets.contains("text/plain;charset=utf-8") || targets.contains("text/plain"));
    // The clue text is held in code page 1252, so the UTF8_STRING target must equal its Unicode
    // decoding re-encoded as UTF-8, byte for byte.
    const QByteArray expected = decodeCp1252(CluesText(record)).toUtf8();
    // This stops the test if the fixture did not make the text as long as intended, so the exact
    // comparison below really covers a large transfer.
    ASSERT_GT(expected.size(), 14000);
    EXPECT_EQ(xclip(QStringLiteral("UTF8_STRING")), expected);
}

TEST_F(X11Clipboard, AnotherProgramSeesThePictureInEveryFormat) {
    CopyGridPicture(record, PictureKind::ManuscriptSolution, QStringLiteral("Arial"), QStringLiteral("Sunday.rtf"));
    const QList<QByteArray> targets = xclip(QStringLiteral("TARGETS")).split('\n');
    for (const char* type : {"image/x-emf", "image/svg+xml", "image/png"})
        EXPECT_TRUE(targets.contains(type)) << type << " not among " << targets.join(' ').toStdString();
    // The picture is built again here only to derive the expected EMF bytes and the PNG's pixel
    // size.
    const GridPicture picture = MakeGridPicture(record, PictureKind::ManuscriptSolution, QStringLiteral("Arial"));
    EXPECT_EQ(xclip(QStringLiteral("image/x-emf")), gridPictureEmf(picture, QStringLiteral("Sunday.rtf")));
    EXPECT_TRUE(xclip(QStringLiteral("image/svg+xml")).contains("<title>Sunday.rtf</title>"));
    const QImage png = QImage::fromData(xclip(QStringLiteral("image/png")), "PNG");
    // The PNG is square, and each side is extent times kClipboardPixelsPerUnit pixels.
    EXPECT_EQ(png.size(), QSize(picture.extent * kClipboardPixelsPerUnit, picture.extent * kClipboardPixelsPerUnit));
}
