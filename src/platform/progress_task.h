#pragma once

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace quadrel {

// Runs long work (autofill, a harvest) on a worker thread while a
// window-modal progress window shows how far it is. The work reports
// progress through its promise (setProgressRange / setProgressValue) and
// stops soon after `cancelled` turns true (Cancel in the window), giving what
// it has so far as its result. Returns the work's result, or nothing when it
// gave none. An exception of the work is thrown here, on the caller's thread.
template <class T>
std::optional<T> runWithProgress(QWidget* parent, const QString& title, const QString& label,
                                 std::function<void(QPromise<T>&, const std::atomic<bool>& cancelled)> work) {
    QFutureWatcher<T> watcher;
    QProgressDialog progress(label, QStringLiteral("Cancel"), 0, 100, parent);
    progress.setWindowTitle(title);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcherBase::progressRangeChanged, &progress, &QProgressDialog::setRange);
    QObject::connect(&watcher, &QFutureWatcherBase::progressValueChanged, &progress, &QProgressDialog::setValue);
    // Not the future's own cancel: a cancelled future drops the work's result,
    // and a partial one (what a harvest took in so far) is worth telling.
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(&progress, &QProgressDialog::canceled, [cancelled] { *cancelled = true; });
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    QFuture<T> future = QtConcurrent::run([work = std::move(work), cancelled](QPromise<T>& promise) {
        try {
            work(promise, *cancelled);
        } catch (...) {
            promise.setException(std::current_exception());
        }
    });
    watcher.setFuture(future);
    // Waits for the watcher's word, not in a polling loop; the window keeps
    // repainting and Cancel answers meanwhile.
    if (!future.isFinished())
        loop.exec();
    progress.close();
    future.waitForFinished(); // rethrows the work's exception
    if (future.resultCount() == 0)
        return std::nullopt;
    return future.result();
}

} // namespace quadrel
