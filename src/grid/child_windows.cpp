/*
 * Lets an editor child window behave alike whether it sits in an MDI sub-window or stands alone.
 * frameOf and areaOf find the frame and area, falling back to the widget itself and the screen
 * width. Minimising a tool frame is turned into hiding by HideWhenMinimised through
 * parkInsteadOfMinimising, and isParked treats hidden and minimised alike. slideTo animates a
 * frame's entrance, and LeaveUndoToThePuzzle keeps an edit box from taking the undo and redo keys.
 */
#include "child_windows.h"

#include "screen_metrics.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace quadrel {

QMdiSubWindow* addToolChild(QMdiArea& area, QWidget* child) {
    QMdiSubWindow* frame = area.addSubWindow(child, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The filter is parented to the frame, so it is deleted with it and needs no other owner.
    new HideWhenMinimised(frame);
    return frame;
}

QWidget* frameOf(const QWidget* w) {
    // Only the direct parent is checked; a widget nested deeper counts as its own frame.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub;
    return const_cast<QWidget*>(w);
}

QMdiArea* areaOf(const QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        return sub->mdiArea();
    return nullptr;
}

int areaClientWidth(const QWidget* w) {
    if (QMdiArea* area = areaOf(w))
        return area->viewport()->width();
    return screenMetrics().screenWidth;
}

bool isParked(const QWidget* w) {
    const QWidget* frame = frameOf(w);
    return frame->isHidden() || frame->isMinimized();
}

void showFrameNormal(QWidget* w) {
    QWidget* frame = frameOf(w);
    // Clears only the minimised and maximised bits; other state bits are kept.
    if (frame->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        frame->setWindowState(frame->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    frame->show();
    w->show();
}

void park(QWidget* w, int left) {
    QWidget* frame = frameOf(w);
    // Only the horizontal position changes; the frame keeps its y.
    frame->move(left, frame->y());
    frame->hide();
}

void parkInsteadOfMinimising(QWidget* window, Qt::WindowStates oldState) {
    window->hide();
    // Leave the minimised state once the window system is done with it, so
    // that showing the window again brings back its frame, not an icon.
    const Qt::WindowStates restored = oldState & ~Qt::WindowMinimized;
    // The zero-time timer runs after the current event is done. With window as context, it is
    // dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [window, restored] {
        if (window->isMinimized())
            window->setWindowState(restored);
        window->hide();
    });
}

HideWhenMinimised::HideWhenMinimised(QWidget* frame) : QObject(frame) { frame->installEventFilter(this); }

bool HideWhenMinimised::eventFilter(QObject* watched, QEvent* event) {
    auto* frame = qobject_cast<QWidget*>(watched);
    // Only a change that ends minimised is acted on; the event still goes on through the base
    // filter.
    if (frame && event->type() == QEvent::WindowStateChange && frame->isMinimized())
        parkInsteadOfMinimising(frame, static_cast<QWindowStateChangeEvent*>(event)->oldState());
    return QObject::eventFilter(watched, event);
}

void slideTo(QWidget* frame, int left, int rightEdge, bool slide) {
    // Starts from whichever is further right, the current x or rightEdge. Example: from 500 toward
    // 100 the steps are 488, 476, ... 104, then 100.
    int x = std::max(frame->x(), rightEdge);
    frame->move(x, frame->y());
    if (slide) {
        while (x > left) {
            x = std::max(left, x - 12);
            frame->move(x, frame->y());
            frame->repaint();
            // User input is excluded, so clicks during the slide wait until it ends.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    frame->move(left, frame->y());
}

LeaveUndoToThePuzzle::LeaveUndoToThePuzzle(QObject* box) : QObject(box) { box->installEventFilter(this); }

bool LeaveUndoToThePuzzle::isUndoOrRedo(const QEvent* event) {
    // Both the override and the press are matched: the override decides who gets the shortcut, and
    // a press may still arrive.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const QKeyCombination combo = static_cast<const QKeyEvent*>(event)->keyCombination();
    return combo == QKeyCombination(Qt::CTRL, Qt::Key_Z) || combo == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
           combo == QKeyCombination(Qt::CTRL, Qt::Key_Y);
}

// Returning true swallows the event, so the box's own undo history never sees these keys.
bool LeaveUndoToThePuzzle::eventFilter(QObject* watched, QEvent* event) {
    // Unclaimed, the override lets the main window's shortcut have the key;
    // a key press that still arrives is not the box's to act on.
    if (isUndoOrRedo(event))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace quadrel
