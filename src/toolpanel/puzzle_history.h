#pragma once

#include <QString>
#include <QStringList>

namespace quadrel {

// The recently shown puzzles, newest first, one full path a line, kept in
// <application data>/Quadrel/XwdHistory.LISZT. Nothing is held in memory: every
// operation reads the file afresh. Paths are compared exactly, as the file
// system compares them.
QString HistoryFile();

// The lines of the file; none when it does not exist or cannot be read.
QStringList readHistory();
// Writes the lines with CR LF ends, replacing the file atomically. False when
// it cannot be written.
bool writeHistory(const QStringList& lines);

// Puts the path first (moving it when present), trims to HistoryMaximum and
// writes the file; returns the new lines.
QStringList AddToHistory(const QString& path);
// Drops the lines whose file no longer exists.
void PruneHistory();

} // namespace quadrel
