/*
 * WaitMilliseconds runs the replacement set through setWaitFunction when one is held. Otherwise it
 * waits for real by running a local event loop until a single-shot precise timer ends it.
 */
#include "wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <thread>

namespace quadrel {

namespace {

std::function<void(int)>& waitFunction() {
    static std::function<void(int)> f;
    return f;
}

void realWait(int ms) {
    // With no application object there is no event loop to run, so the thread simply sleeps.
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A negative wait becomes zero, so the loop quits on its next pass.
    timer.start(ms < 0 ? 0 : ms);
    loop.exec();
}

} // namespace

void WaitMilliseconds(int ms) {
    if (waitFunction())
        waitFunction()(ms);
    else
        realWait(ms);
}

void setWaitFunction(std::function<void(int)> wait) { waitFunction() = std::move(wait); }

} // namespace quadrel
