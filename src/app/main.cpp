#include "command_line.h"
#include "main_window.h"
#include "quadrel_application.h"
#include "widget_dialogs.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool hasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (quadrel::isConsoleCommand(arguments)) {
        QCoreApplication app(argc, argv);
        return quadrel::runConsoleCommand(arguments);
    }
    if (!hasDisplay()) {
        std::fputs("quadrel: no display was found (DISPLAY and WAYLAND_DISPLAY are unset).\n"
                   "  Start Quadrel from a desktop session, or use 'quadrel --info PUZZLE.xwd' for a\n"
                   "  text description of a puzzle.\n",
                   stderr);
        return 1;
    }

    quadrel::QuadrelApplication app(argc, argv);
    quadrel::WidgetDialogs dialogs;
    quadrel::installDialogs(&dialogs);
    quadrel::initScreenMetricsFromDesktop();

    quadrel::TRoz7MainForm window;
    dialogs.setParent(&window);
    window.show();
    window.startUp(arguments.mid(1));
    const int code = app.exec();
    quadrel::installDialogs(nullptr);
    return code;
}
