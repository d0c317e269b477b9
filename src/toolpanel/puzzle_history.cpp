#include "puzzle_history.h"

#include "file_access.h"
#include "settings.h"
#include "settings_catalog.h"
#include "special_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <functional>

namespace quadrel {

namespace {

bool holdsLineBreak(const QString& path) { return path.contains(u'\n') || path.contains(u'\r'); }

// Reads the lines; false when the file exists but cannot be used. `why`
// receives the reason.
bool readLines(QStringList* lines, QString* why = nullptr) {
    const FileRead file = readRegularFile(HistoryFile(), kHistoryFileLimit);
    if (file.problem == FileProblem::Missing) {
        lines->clear();
        return true;
    }
    if (!file.ok()) {
        if (why)
            *why = file.reason;
        lines->clear();
        return false;
    }
    *lines = parseHistory(file.bytes);
    return true;
}

bool writeLines(const QStringList& lines) {
    const QString path = HistoryFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, historyText(lines)).isEmpty();
}

// Runs a read-change-write of the history while holding its lock; `change`
// returns whether to write. A file that cannot be used is set aside first, so
// that nothing is written over it. False when the change could not be stored.
bool update(const std::function<bool(QStringList&)>& change, QStringList* result = nullptr) {
    const QString path = HistoryFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        return false;
    QStringList lines;
    if (!readLines(&lines) && setFileAside(path).isEmpty())
        return false;
    const bool stored = !change(lines) || writeLines(lines);
    if (result)
        *result = lines;
    return stored;
}

} // namespace

QString HistoryFile() { return GetSpecialFolder(kFolderAppData) + QStringLiteral("/Quadrel/XwdHistory.LISZT"); }

QStringList parseHistory(QByteArrayView bytes) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        if (i > start)
            lines.append(decodeFileName(bytes.sliced(start, i - start)));
        start = i + 1;
    }
    return lines;
}

QByteArray historyText(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        // Such a line would read back as other lines, or as none.
        if (!line.isEmpty() && !holdsLineBreak(line))
            bytes += encodeFileName(line) + "\r\n";
    }
    return bytes;
}

QStringList readHistory() {
    QStringList lines;
    readLines(&lines);
    return lines;
}

bool writeHistory(const QStringList& lines) {
    return update([&](QStringList& current) {
        current = lines;
        return true;
    });
}

QString setAsideUnusableHistory() {
    const QString path = HistoryFile();
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!lock.tryLock(5000))
        return {};
    QStringList lines;
    QString why;
    if (readLines(&lines, &why))
        return {};
    const QString moved = setFileAside(path);
    if (moved.isEmpty()) {
        return QStringLiteral("The history file '%1' cannot be used (%2), and it could not be moved aside.")
            .arg(displayFileName(path), why);
    }
    return QStringLiteral("The history file '%1' cannot be used (%2). It has been kept as '%3' and a new "
                          "history begun.")
        .arg(displayFileName(path), why, displayFileName(moved));
}

QStringList AddToHistory(const QString& path) {
    if (holdsLineBreak(path) || path.isEmpty())
        return readHistory();
    // Fewer lines than the Preferences window offers still work; more would
    // only grow the file and the pane.
    const SettingInfo& limit = settingInfo(QStringLiteral("HistoryMaximum"));
    const int maximum = std::clamp(ReadSetting(QLatin1String(limit.name), limit.number), 1, limit.maximum);
    auto add = [&](QStringList& lines) {
        // A file written by other means may hold the path twice: all of them rise.
        const qsizetype found = lines.removeAll(path);
        for (qsizetype i = 0; i < qMax<qsizetype>(found, 1); ++i)
            lines.prepend(path);
        while (lines.size() > maximum)
            lines.removeLast();
        return true;
    };
    QStringList lines;
    if (!update(add, &lines))
        return readHistory();
    return lines;
}

void RemoveFromHistory(const QString& path) {
    update([&](QStringList& lines) { return lines.removeAll(path) > 0; });
}

void PruneHistory() {
    if (!fileExists(HistoryFile()))
        return;
    update([](QStringList& lines) {
        QStringList kept;
        for (const QString& line : lines) {
            if (fileExists(line))
                kept.append(line);
        }
        const bool changed = kept != lines;
        lines = kept;
        return changed;
    });
}

} // namespace quadrel
