/*
 * Turns any exception into text for the user and shows it in an error message box through
 * dialogs(); runCommand catches what a command throws, so the failure is reported rather than
 * passed on.
 */
#include "quadrel_error.h"

#include "dialog_seam.h"

namespace quadrel {

QString errorText(const std::exception& error, const QString& separator) {
    // Only a QuadrelError adds its detail.
    if (const auto* ours = dynamic_cast<const QuadrelError*>(&error))
        return ours->fullText(separator);
    return QString::fromUtf8(error.what());
}

void reportError(const std::exception& error) {
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.text = errorText(error);
    r.icon = MessageIcon::Error;
    dialogs().showMessage(r);
}

bool runCommand(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

} // namespace quadrel
