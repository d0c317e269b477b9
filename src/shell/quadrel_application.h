#pragma once

#include <QApplication>

namespace quadrel {

// The application object. An error that escapes a command reaches the user as
// a message box (the application's error report) instead of ending the program.
class QuadrelApplication : public QApplication {
    Q_OBJECT

public:
    QuadrelApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an error that no command handled.
    static void reportError(const QString& message);
};

// A settings file that cannot be read is set aside (after asking) so the
// program starts on defaults and loses nothing. False when the user declines
// or the file cannot be moved.
bool settingsUsable();

} // namespace quadrel
