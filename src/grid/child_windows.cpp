#include "child_windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace quadrel {

namespace {

// Hides a frame that is being minimised, and takes the minimised state back
// once the window system has finished with it.
class ParkingFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* frame = qobject_cast<QWidget*>(watched);
        if (frame && event->type() == QEvent::WindowStateChange && (frame->windowState() & Qt::WindowMinimized))
            parkInsteadOfMinimising(frame, static_cast<QWindowStateChangeEvent*>(event)->oldState());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void parkInsteadOfMinimising(QWidget* window, Qt::WindowStates oldState) {
    const Qt::WindowStates restored = oldState & ~Qt::WindowMinimized;
    window->hide();
    QTimer::singleShot(0, window, [window, restored] {
        if (window->windowState() & Qt::WindowMinimized)
            window->setWindowState(restored);
        window->hide();
    });
}

bool& SlideOn() {
    static bool on = true;
    return on;
}

QMdiSubWindow* addToolChild(QMdiArea& area, QWidget* child) {
    QMdiSubWindow* frame = area.addSubWindow(child, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    frame->installEventFilter(new ParkingFilter(frame));
    return frame;
}

QWidget* childFrame(QWidget* child) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(child->parentWidget()))
        return frame;
    return child;
}

bool isParked(QWidget* child) {
    QWidget* frame = childFrame(child);
    return frame->isHidden() || (frame->windowState() & Qt::WindowMinimized);
}

void restoreChild(QWidget* child) {
    QWidget* frame = childFrame(child);
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        frame->setWindowState(frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    frame->show();
    child->show();
}

void slideLeftTo(QWidget* child, int targetLeft, bool slide) {
    QWidget* frame = childFrame(child);
    if (slide) {
        while (frame->x() > targetLeft) {
            frame->move(qMax(targetLeft, frame->x() - 12), frame->y());
            frame->repaint();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    frame->move(targetLeft, frame->y());
}

} // namespace quadrel
