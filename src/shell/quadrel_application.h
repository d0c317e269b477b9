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

} // namespace quadrel
