#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>

namespace quadrel {

// How long the start pauses with the splash on screen.
inline constexpr int kSplashPauseMs = 1200;

// The start-up picture: a borderless 600 x 400 window centred on the screen.
// Fuchsia (#ff00ff) and transparent parts of the picture are left out of the
// window, so the desktop shows through them.
class TSplashScreen final : public QWidget {
public:
    explicit TSplashScreen(const QString& picture = QStringLiteral(":/pictures/splash.svg"));
    ~TSplashScreen() override;

    // Shows and paints the splash at once with the busy cursor, does `work`
    // (if any), then pauses what is left of `pauseMs` through
    // WaitMilliseconds, so the event loop keeps running.
    void start(int pauseMs, const std::function<void()>& work = {});
    // Call once the main window is shown: waits (briefly) until it is on
    // screen, then hides the splash and gives back the normal cursor.
    void finish(QWidget* mainWindow);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void releaseCursor();

    QImage picture_;
    bool holdsCursor_ = false;
};

// The start-up code's entry: creates the splash and runs start(pauseMs). The
// caller finishes it when the main window is shown and then destroys it.
std::unique_ptr<TSplashScreen> showSplash(int pauseMs = kSplashPauseMs, const std::function<void()>& work = {});

// Loads what the main window's first paint needs (toolbar icons, the fonts of
// the grid and the clue windows), so the splash pause is not time lost.
void warmCaches();

// The part of `image` that is neither fuchsia nor transparent.
QRegion opaqueRegion(const QImage& image);

} // namespace quadrel
