// A stand-in for an external dictionary or thesaurus: a small program that
// shows one top-level window, later or never, and ends by itself.
//
//   tool_window_helper [--delay MS] [--no-window] [--lifetime MS] [any other words]
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    int delay = 0;
    int lifetime = 5000;
    bool window = true;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--delay") && i + 1 < args.size())
            delay = args[++i].toInt();
        else if (args[i] == QLatin1String("--lifetime") && i + 1 < args.size())
            lifetime = args[++i].toInt();
        else if (args[i] == QLatin1String("--no-window"))
            window = false;
    }
    QLabel label(QStringLiteral("A tool for Quadrel's tests"));
    label.resize(240, 80);
    if (window)
        QTimer::singleShot(delay, &label, &QWidget::show);
    QTimer::singleShot(lifetime, &app, &QCoreApplication::quit);
    return app.exec();
}
