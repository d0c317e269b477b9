#pragma once

#include <QStringList>

namespace quadrel {

// `quadrel export PUZZLE.xwd --to FORMAT ...`: the arguments after "export".
// Prints errors to standard error; returns the exit code (0 done, 1 failed,
// 2 wrong arguments). Needs a QGuiApplication for the fonts.
int runExportCommand(const QStringList& arguments);

// The lines of `quadrel --help` that describe the export formats.
QString exportUsage();

} // namespace quadrel
