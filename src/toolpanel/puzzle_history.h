#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quadrel {

// The recently shown puzzles, newest first, one full path a line, kept in
// <application data>/Quadrel/XwdHistory.LISZT. Nothing is held in memory: every
// operation reads the file afresh, and every change is made under a lock, so
// that Quadrel windows running at the same time lose none of each other's
// lines. Paths are compared exactly, as the file system compares them, and
// stored as the bytes of their names.
QString HistoryFile();

// A history of the largest size allowed (200 lines) of long paths fits many
// times; a bigger file is not a history.
inline constexpr qint64 kHistoryFileLimit = 1024 * 1024;

// The lines of a history file's text (any line end; empty lines are none)
// and the text of lines (CR LF ends).
QStringList parseHistory(QByteArrayView bytes);
QByteArray historyText(const QStringList& lines);

// The lines of the file; none when it does not exist or cannot be used.
QStringList readHistory();
// Replaces the lines of the file atomically. False when it cannot be written.
bool writeHistory(const QStringList& lines);

// When the history file exists but cannot be used as one (larger than
// kHistoryFileLimit, a folder, a pipe, unreadable), renames it to
// "<name>.damaged", keeping it as it is, so that a new history can begin, and
// returns the message for the user; otherwise returns an empty string. Called
// at start; the updates below do the same without a message.
QString setAsideUnusableHistory();

// Puts the path first (moving it when present), trims to HistoryMaximum and
// writes the file; returns the new lines. A path holding a line break has no
// place in the file and leaves it as it is.
QStringList AddToHistory(const QString& path);
// Drops every line that is this path (a puzzle found missing).
void RemoveFromHistory(const QString& path);
// Drops the lines whose file no longer exists.
void PruneHistory();

} // namespace quadrel
