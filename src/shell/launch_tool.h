#pragma once

#include <QString>
#include <QtGlobal>

namespace quadrel {

// How long LaunchTool looks for the started program's first window.
inline constexpr int kToolWindowWaitMs = 1000;

// Starts an external tool (the dictionary or thesaurus setting) and reports
// whether it started: one of its top-level windows appeared within
// kToolWindowWaitMs, or, when none was found, it is still running after that
// time. A tool that ends within that time without a window has failed.
//
// The whole text is the command line: the program, then its arguments,
// separated by blanks; a path with blanks goes in double quotes. The program
// runs detached, with no standard streams, in our environment and folder. The
// window is looked for on X11 only (by its _NET_WM_PID). The wait blocks the
// caller, and ends early when the tool ends.
bool LaunchTool(const QString& commandLine);

// What the last launch found, forgotten when the next launch begins.
qint64 launchedToolProcess(); // 0 when nothing was started
quint32 launchedToolWindow(); // the X11 window id, 0 when none was found

} // namespace quadrel
