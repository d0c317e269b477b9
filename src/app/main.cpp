#include "command_line.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (quadrel::isConsoleCommand(arguments)) {
        QCoreApplication app(argc, argv);
        return quadrel::runConsoleCommand(arguments);
    }
    std::fputs("quadrel: the puzzle window is not part of this build yet; try quadrel --help\n", stderr);
    return 2;
}
