#include "command_line.h"
#include "file_commands.h"
#include "main_window.h"
#include "puzzle_document.h"
#include "quadrel_application.h"
#include "recovery.h"
#include "settings.h"
#include "sound_fx.h"
#include "splash_screen.h"
#include "toolbar_icons.h"
#include "widget_dialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

QtMessageHandler defaultHandler = nullptr;

// A command-line user has no use for Qt's notes about the session's runtime
// folder (unset under sudo, ssh or cron): they would read as a fault.
void quietRuntimeFolderNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: ")) && message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    if (message.startsWith(QLatin1String("QStandardPaths: runtime directory")))
        return;
    defaultHandler(type, context, message);
}

bool hasDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char* argv[]) {
    // File names are bytes: kept as they are, so a name that is not UTF-8 still opens.
    const QStringList arguments = quadrel::argumentsOf(argc, argv);
    if (quadrel::isConsoleCommand(arguments)) {
        defaultHandler = qInstallMessageHandler(quietRuntimeFolderNotes);
        if (quadrel::consoleCommandNeedsFonts(arguments)) {
            // Pages are measured with the real fonts; no display is needed for that.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            return quadrel::runConsoleCommand(arguments);
        }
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

    // The order of the start: splash pause (spent warming the caches),
    // application, main window, screen metrics, sounds, then the window opens
    // its puzzle and is shown, whole.
    quadrel::QuadrelApplication app(argc, argv);
    app.setWindowIcon(quadrel::applicationIcon());
    quadrel::WidgetDialogs dialogs;
    quadrel::installDialogs(&dialogs);
    if (!quadrel::settingsUsable())
        return 1;
    auto splash = quadrel::showSplash(quadrel::kSplashPauseMs, quadrel::warmCaches);

    // Created before the window and gone after it: a normal end removes the
    // recovery file, a crash leaves it for the next start.
    quadrel::RecoveryKeeper recovery(quadrel::Document(), quadrel::recoveryFolder());
    quadrel::MainWindow window;
    dialogs.setParent(&window);
    quadrel::initScreenMetricsFromDesktop();
    quadrel::TSoundFX sounds;
    quadrel::installSoundPlayer(&sounds);
    try {
        // Unticking "Sound effects enabled" in the preferences silences the program.
        quadrel::setSoundLevel(quadrel::ReadSetting("PlaySounds", 1) != 0 ? 1 : 0);
    } catch (const std::exception& e) {
        quadrel::QuadrelApplication::reportError(QString::fromStdString(e.what()));
    }

    try {
        window.startUp(arguments.mid(1));
    } catch (const std::exception& e) {
        quadrel::QuadrelApplication::reportError(QString::fromStdString(e.what()));
    }
    window.show();
    splash->finish(&window);
    splash.reset();
    try {
        window.fileCommands().offerRecovery(quadrel::recoveryFolder(), &recovery);
    } catch (const std::exception& e) {
        quadrel::QuadrelApplication::reportError(QString::fromStdString(e.what()));
    }
    const int code = app.exec();
    quadrel::installSoundPlayer(nullptr);
    quadrel::installDialogs(nullptr);
    return code;
}
