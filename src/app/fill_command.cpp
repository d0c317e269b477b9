/*
 * Runs the fill console command. It parses the options and checks the output path, then reads the
 * puzzle and loads the word lists into a WordIndex limited to the grid language's allowed keys. It
 * then runs Autofill and saves the filled record. Any problem ends the command at once: argument
 * problems go through usageError, everything else through failure. The timer in FillOptions starts
 * before anything else, so parsing and list loading count against the timeout.
 */
#include "fill_command.h"

#include "autofill.h"
#include "command_arguments.h"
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
    // The second flag on "words" marks it as repeatable. It is the only option read with values(),
    // so each --words adds one list in command-line order, and that order decides which list wins.
    const CommandArguments args({{{QStringLiteral("o"), QStringLiteral("output")}, true},
                                 {{QStringLiteral("words")}, true, true},
                                 {{QStringLiteral("min-score")}, true},
                                 {{QStringLiteral("seed")}, true},
                                 {{QStringLiteral("timeout")}, true},
                                 {{QStringLiteral("force")}}},
                                arguments);
    if (!args.error().isEmpty())
        return usageError(args.error());
    const QStringList& files = args.files();
    QStringList lists = args.values(QStringLiteral("words"));
    const QString output = args.value(QStringLiteral("output"));
    const bool force = args.isSet(QStringLiteral("force"));
    bool ok = true;
    if (args.isSet(QStringLiteral("min-score"))) {
        options.minScore = args.value(QStringLiteral("min-score")).toInt(&ok);
        // The accepted range is 0 to 100 inclusive. "101" parses but is refused, and "abc" fails
        // through ok.
        if (!ok || options.minScore < 0 || options.minScore > 100)
            return usageError(QStringLiteral("--min-score needs a proper value"));
    }
    if (args.isSet(QStringLiteral("seed"))) {
        // toUInt fails on a negative text such as "-1", so it is refused here rather than wrapping
        // around.
        options.seed = args.value(QStringLiteral("seed")).toUInt(&ok);
        if (!ok)
            return usageError(QStringLiteral("--seed needs a proper value"));
    }
    if (args.isSet(QStringLiteral("timeout"))) {
        options.timeoutSeconds = args.value(QStringLiteral("timeout")).toDouble(&ok);
        // The negated comparison also refuses NaN, because every comparison with NaN is false.
        if (!ok || !(options.timeoutSeconds > 0))
            return usageError(QStringLiteral("--timeout needs a proper value"));
    }
    // The option values are checked first, so a bad value is reported even when the file or -o is
    // missing.
    if (files.size() != 1 || output.isEmpty())
        return usageError(QStringLiteral("fill takes one puzzle and -o OUT.xwd"));
    // The puzzle and every --words list are passed along with force. The check runs before any
    // file is read, so a refused output costs no loading.
    if (const QString problem = outputFileProblem(output, files + lists, force); !problem.isEmpty())
        return failure(problem);
    PuzzleRecord record;
    try {
        readPuzzleFile(files[0], record);
    } catch (const PuzzleFileError& e) {
        return failure(QString::fromUtf8(e.what()));
    }
    // The index takes its allowed keys from the grid's language, so the lists can only be loaded
    // after the puzzle is read.
    WordIndex words(allowedKeysFor(record.Language));
    // The system list is used only when no --words was given. It is never added alongside user
    // lists.
    if (lists.isEmpty()) {
        const QString list = WordIndex::defaultListFor(record.Language);
        if (list.isEmpty())
            return failure(QStringLiteral("no word list: give one with --words (or install the system's word list)"));
        lists.append(list);
    }
    for (const QString& list : lists) {
        QString why;
        // A negative count means the list could not be read, with the reason put in why. The first
        // unreadable list stops the command.
        if (words.addFile(list, &why) < 0)
            return failure(QStringLiteral("cannot read the word list '%1': %2").arg(displayFileName(list), why));
    }
    const FillResult result = Autofill(record, words, options);
    if (!result.filled) {
        // One decimal place, so 59.96 seconds prints as "60.0".
        const QString spent = QString::number(result.seconds, 'f', 1);
        const QString trouble = result.trouble.isEmpty()
                                    ? QString()
                                    : QStringLiteral("; the trouble: %1").arg(result.trouble.join(QStringLiteral(", ")));
        // proven separates an exhausted search from a timeout. For example, a trouble list of two
        // entries adds "; the trouble: A, B".
        if (result.proven)
            return failure(QStringLiteral("no fill exists with these words: every choice was tried (%1 s)%2")
                               .arg(spent, trouble));
        return failure(QStringLiteral("no fill found in %1 s, the time allowed%2").arg(spent, trouble));
    }
    try {
        // This saves the record returned by Autofill, not the record that was read.
        SavePuzzle(output, result.record);
    } catch (const PuzzleFileError& e) {
        return failure(QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace quadrel
