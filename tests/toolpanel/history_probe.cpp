// A second Quadrel process for the history tests: adds COUNT paths
// PREFIX-1.xwd ... PREFIX-COUNT.xwd one by one, as windows showing puzzles do.
#include "puzzle_history.h"

#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    for (int i = 1; i <= args[2].toInt(); ++i)
        quadrel::AddToHistory(QStringLiteral("%1-%2.xwd").arg(args[1]).arg(i));
    return 0;
}
