#pragma once

#include <QStringList>

namespace quadrel {

// The program's arguments as text. A file name that is not UTF-8 keeps its
// bytes (decodeFileName), so that the file it names can still be opened.
QStringList argumentsOf(int argc, char** argv);

// Options that need no display. True when the arguments ask for one of them.
bool isConsoleCommand(const QStringList& arguments);
// Whether it measures text, so needs a QGuiApplication (offscreen will do).
bool consoleCommandNeedsFonts(const QStringList& arguments);
// Runs it: prints to standard output, errors to standard error; the exit code.
int runConsoleCommand(const QStringList& arguments);

} // namespace quadrel
