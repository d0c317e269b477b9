#include "quadrel_application.h"

#include "dialog_seam.h"

#include <exception>

namespace quadrel {

QuadrelApplication::QuadrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quadrel"));
    setApplicationDisplayName(QStringLiteral("Quadrel 7"));
    setApplicationVersion(QStringLiteral(QUADREL_VERSION));
    setDesktopFileName(QStringLiteral("quadrel"));
}

bool QuadrelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportError(QString::fromStdString(e.what()));
    } catch (...) {
        reportError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

void QuadrelApplication::reportError(const QString& message) {
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.text = message;
    r.icon = MessageIcon::Error;
    dialogs().showMessage(r);
}

} // namespace quadrel
