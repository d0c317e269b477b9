#include "quadrel_application.h"

#include "dialog_seam.h"
#include "file_access.h"
#include "quadrel_error.h"
#include "settings.h"

#include <exception>

namespace quadrel {

QuadrelApplication::QuadrelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Quadrel"));
    setApplicationDisplayName(QStringLiteral("Quadrel 7"));
    setApplicationVersion(QStringLiteral(QUADREL_VERSION));
    setDesktopFileName(QStringLiteral("quadrel"));
}

bool QuadrelApplication::notify(QObject* receiver, QEvent* event) {
    // Commands report their own failures (runCommand); what still arrives
    // here escaped a window's event handler. It is logged for the developer
    // and, rather than vanish, shown to the user.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        qCritical("Quadrel: an error escaped an event handler of %s: %s",
                  receiver ? receiver->metaObject()->className() : "?", e.what());
        quadrel::reportError(e);
    } catch (...) {
        qCritical("Quadrel: an unknown error escaped an event handler");
        reportError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

bool settingsUsable() {
    const QString problem = settingsFileProblem();
    if (problem.isEmpty())
        return true;
    if (readRegularFile(settingsFilePath(), 1, BeyondLimit::ReadFirst).problem == FileProblem::NoPermission) {
        // Nothing is wrong with the file, only with who may read it: leave it
        // where it is and run on the defaults, saving nothing over it.
        MessageRequest r;
        r.title = QStringLiteral("Quadrel 7");
        r.instruction = QStringLiteral("The settings cannot be read");
        r.text = problem + QStringLiteral("\n\nQuadrel starts with its default settings and saves no settings "
                                          "until it is started by a user who may read the file.");
        r.icon = MessageIcon::Warning;
        dialogs().showMessage(r);
        runOnDefaultSettings(true);
        return true;
    }
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.instruction = QStringLiteral("The settings cannot be read");
    r.text = problem + QStringLiteral("\n\nQuadrel can put the file aside, keeping it as it is, and start with its "
                                      "default settings.");
    r.icon = MessageIcon::Warning;
    r.buttons = MessageButton::Ok | MessageButton::Cancel;
    r.defaultButton = MessageButton::Ok;
    if (dialogs().showMessage(r) != MessageButton::Ok)
        return false;
    const QString moved = setAsideSettingsFile();
    if (moved.isEmpty()) {
        QuadrelApplication::reportError(QStringLiteral("The settings file '%1' could not be moved aside.")
                                            .arg(settingsFilePath()));
        return false;
    }
    return true;
}

void QuadrelApplication::reportError(const QString& message) {
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.text = message;
    r.icon = MessageIcon::Error;
    dialogs().showMessage(r);
}

} // namespace quadrel
