/*
 * Shows a frameless start-up window whose SVG picture is drawn at the screen's pixel ratio and cut
 * to the picture's opaque outline with a mask. start takes the busy cursor, paints at once, runs
 * the caller's work and then waits out the rest of the pause. finish waits up to a second for the
 * main window to be exposed before it hides the splash. holdsCursor_ pairs each override cursor
 * with one restore, whether finish or the destructor comes first.
 */
#include "splash_screen.h"

#include "toolbar_icons.h"
#include "wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <thread>

namespace quadrel {

namespace {

constexpr QSize kSplashSize(600, 400);
// Compared with the alpha included, so only fully opaque fuchsia pixels are cut out.
constexpr QRgb kFuchsia = qRgb(255, 0, 255);
// Shown where the picture is missing; the night blue of our pictures.
const QColor kSplashBackground(0x1f, 0x4a, 0x76);

// Renders at size times ratio in device pixels, e.g. 600 x 400 at ratio 1.5 gives 900 x 600, then
// tags the ratio so the image still paints as 600 x 400. An unreadable picture gives a null image,
// which the constructor and paintEvent take as no picture.
QImage renderPicture(const QString& path, QSize size, qreal ratio) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

QRegion opaqueRegion(const QImage& source) {
    // Unpremultiplied, so the alpha and fuchsia tests see plain colour values.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QRegion region;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        // Each row is split into runs of kept pixels, and each run is added as a one-pixel-high
        // rectangle. E.g. a row of transparent, red, red, fuchsia, red gives rectangles at x 1
        // with width 2 and at x 4 with width 1. Alpha below 128 counts as transparent.
        while (x < image.width()) {
            while (x < image.width() && (qAlpha(line[x]) < 128 || line[x] == kFuchsia))
                ++x;
            const int begin = x;
            while (x < image.width() && qAlpha(line[x]) >= 128 && line[x] != kFuchsia)
                ++x;
            // Keeps out an empty rectangle when a row ends in left-out pixels.
            if (x > begin)
                region += QRect(begin, y, x - begin, 1);
        }
    }
    return region;
}

TSplashScreen::TSplashScreen(const QString& picture)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SplashScreen"));
    // paintEvent fills the whole window itself.
    setAttribute(Qt::WA_NoSystemBackground);
    setFixedSize(kSplashSize);
    setWindowTitle(QStringLiteral("Quadrel 7"));

    QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    picture_ = renderPicture(picture, kSplashSize, ratio);
    if (!picture_.isNull()) {
        // The outline comes from the picture at its own size, whatever the screen's ratio.
        const QImage plain = ratio == 1.0 ? picture_ : renderPicture(picture, kSplashSize, 1.0);
        const QRegion shape = opaqueRegion(plain);
        // A fully opaque picture needs no mask.
        if (shape != QRegion(rect()))
            setMask(shape);
    }
    // Without a primary screen the window is left at its default position.
    if (screen) {
        QRect area(QPoint(), kSplashSize);
        area.moveCenter(screen->geometry().center());
        move(area.topLeft());
    }
}

// releaseCursor does nothing once finish has restored the cursor, so the cursor is restored only
// once.
TSplashScreen::~TSplashScreen() {
    releaseCursor();
}

void TSplashScreen::start(int pauseMs, const std::function<void()>& work) {
    // Qt keeps override cursors on a stack, so a second start must not push another cursor that
    // only one restore would undo.
    if (!holdsCursor_) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        holdsCursor_ = true;
    }
    show();
    raise();
    // Painted now, not when the event loop first gets round to it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint paints at once rather than queuing an update.
    repaint();
    QElapsedTimer clock;
    clock.start();
    if (work)
        work();
    // Time spent on work counts against the pause: with 1200 ms and 900 ms of work the wait is 300
    // ms, and work over 1200 ms leaves no wait.
    WaitMilliseconds(int(std::max<qint64>(0, pauseMs - clock.elapsed())));
}

void TSplashScreen::finish(QWidget* mainWindow) {
    // Hiding the splash before the main window is on screen would leave the
    // desktop empty for a moment.
    if (mainWindow && mainWindow->isVisible() && mainWindow->windowHandle()) {
        QElapsedTimer clock;
        clock.start();
        // Gives up after 1000 ms so a window that is never exposed cannot hold up the start; each
        // round handles events for up to 10 ms, then sleeps 5 ms.
        while (!mainWindow->windowHandle()->isExposed() && clock.elapsed() < 1000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    hide();
    releaseCursor();
}

void TSplashScreen::releaseCursor() {
    if (holdsCursor_) {
        QGuiApplication::restoreOverrideCursor();
        holdsCursor_ = false;
    }
}

void TSplashScreen::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill shows through partly transparent pixels that the mask keeps, and is the whole
    // background when there is no picture.
    painter.fillRect(rect(), kSplashBackground);
    if (!picture_.isNull()) {
        painter.drawImage(QPoint(0, 0), picture_);
        return;
    }
    // Without a picture the window shows the program's name in large white letters.
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(48);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Quadrel 7"));
}

std::unique_ptr<TSplashScreen> showSplash(int pauseMs, const std::function<void()>& work) {
    // Uses the default picture from the resources.
    auto splash = std::make_unique<TSplashScreen>();
    splash->start(pauseMs, work);
    return splash;
}

void warmCaches() {
    // The icons and metrics are made only for the side effect of loading them; the results are
    // dropped.
    for (const QString& name : toolbarIconNames())
        toolbarIcon(name).pixmap(32, 32);
    for (const char* family : {"Arial", "Times New Roman", "Courier New"}) {
        const QFontMetrics metrics{QFont(QString::fromLatin1(family), 12)};
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    }
}

} // namespace quadrel
