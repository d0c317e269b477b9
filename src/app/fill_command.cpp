#include "fill_command.h"

#include "autofill.h"
#include "console_messages.h"
#include "file_access.h"
#include "grid_editing.h"
#include "puzzle_file.h"

#include <cstdio>

namespace quadrel {

namespace {

int usageError(const QString& message) { return reportUsageError("quadrel fill", message); }

int failure(const QString& message) { return reportFailure("quadrel fill", message); }

} // namespace

QString fillUsage() {
    return QStringLiteral(
        "  fill PUZZLE.xwd -o OUT.xwd [--words LIST]... [--min-score N] [--seed N]\n"
        "       [--timeout SECONDS] [--force]\n"
        "                      fill the empty squares with words of the lists (one\n"
        "                      word a line, or WORD;SCORE; the first list wins; by\n"
        "                      default the system list of the grid language), keeping\n"
        "                      the letters there, no word twice; exits 1 when no fill\n"
        "                      was found in time (default 60 s)\n");
}

int runFillCommand(const QStringList& arguments) {
    FillOptions options;
    // The time limit covers the whole command, reading the word lists included.
    options.started.start();
    QStringList files;
    QStringList lists;
    QString output;
    bool force = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const auto value = [&](QString* into) {
            if (i + 1 >= arguments.size())
                return false;
            *into = arguments[++i];
            return true;
        };
        QString v;
        bool ok = true;
        if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
            ok = value(&output);
        } else if (a == QLatin1String("--force")) {
            force = true;
        } else if (a == QLatin1String("--words")) {
            ok = value(&v);
            lists.append(v);
        } else if (a == QLatin1String("--min-score")) {
            ok = value(&v);
            options.minScore = v.toInt(&ok);
            ok = ok && options.minScore >= 0 && options.minScore <= 100;
        } else if (a == QLatin1String("--seed")) {
            ok = value(&v);
            options.seed = v.toUInt(&ok);
        } else if (a == QLatin1String("--timeout")) {
            ok = value(&v);
            options.timeoutSeconds = v.toDouble(&ok);
            ok = ok && options.timeoutSeconds > 0;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return usageError(QStringLiteral("unknown option '%1'").arg(a));
        } else {
            files.append(a);
        }
        if (!ok)
            return usageError(QStringLiteral("%1 needs a proper value").arg(a));
    }
    if (files.size() != 1 || output.isEmpty())
        return usageError(QStringLiteral("fill takes one puzzle and -o OUT.xwd"));
    if (const QString problem = outputFileProblem(output, files + lists, force); !problem.isEmpty())
        return failure(problem);
    PuzzleRecord record;
    try {
        readPuzzleFile(files[0], record);
    } catch (const PuzzleFileError& e) {
        return failure(QString::fromUtf8(e.what()));
    }
    WordIndex words(allowedKeysFor(record.Language));
    if (lists.isEmpty()) {
        const QString list = WordIndex::defaultListFor(record.Language);
        if (list.isEmpty())
            return failure(QStringLiteral("no word list: give one with --words (or install the system's word list)"));
        lists.append(list);
    }
    for (const QString& list : lists) {
        QString why;
        if (words.addFile(list, &why) < 0)
            return failure(QStringLiteral("cannot read the word list '%1': %2").arg(displayFileName(list), why));
    }
    const FillResult result = Autofill(record, words, options);
    if (!result.filled) {
        const QString spent = QString::number(result.seconds, 'f', 1);
        const QString trouble = result.trouble.isEmpty()
                                    ? QString()
                                    : QStringLiteral("; the trouble: %1").arg(result.trouble.join(QStringLiteral(", ")));
        if (result.proven)
            return failure(QStringLiteral("no fill exists with these words: every choice was tried (%1 s)%2")
                               .arg(spent, trouble));
        return failure(QStringLiteral("no fill found in %1 s, the time allowed%2").arg(spent, trouble));
    }
    try {
        SavePuzzle(output, result.record);
    } catch (const PuzzleFileError& e) {
        return failure(QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace quadrel
