#include "puzzle_history.h"

#include "settings.h"
#include "special_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quadrel {

QString HistoryFile() { return GetSpecialFolder(kFolderAppData) + QStringLiteral("/Quadrel/XwdHistory.LISZT"); }

QStringList readHistory() {
    QFile file(HistoryFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    bytes.replace("\r\n", "\n");
    bytes.replace('\r', '\n');
    QStringList lines;
    for (const QByteArray& line : bytes.split('\n')) {
        if (!line.isEmpty())
            lines.append(QFile::decodeName(line));
    }
    return lines;
}

bool writeHistory(const QStringList& lines) {
    const QString path = HistoryFile();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += QFile::encodeName(line) + "\r\n";
    file.write(bytes);
    return file.commit();
}

QStringList AddToHistory(const QString& path) {
    QStringList lines = readHistory();
    // A file written by other means may hold the path twice: all of them rise.
    const qsizetype found = lines.removeAll(path);
    for (qsizetype i = 0; i < qMax<qsizetype>(found, 1); ++i)
        lines.prepend(path);
    const int maximum = ReadSetting("HistoryMaximum", 20);
    while (lines.size() > qMax(maximum, 1))
        lines.removeLast();
    writeHistory(lines);
    return lines;
}

void PruneHistory() {
    if (!QFile::exists(HistoryFile()))
        return;
    const QStringList lines = readHistory();
    QStringList kept;
    for (const QString& line : lines) {
        if (QFileInfo::exists(line))
            kept.append(line);
    }
    if (kept != lines)
        writeHistory(kept);
}

} // namespace quadrel
