/*
 * Runs the four cluebank subcommands from the command line. runCluebankCommand checks the first
 * word, gives each subcommand its one flag (--history, --words or --force) and checks how many
 * other arguments it has. It then opens the clue bank at the file bankDataFile names and hands
 * over to harvest, search, import or export. Every outcome becomes an exit code: 2 for a usage
 * mistake, 1 for a failure, and 0 once the output is written. Errors from the bank or from the
 * settings are caught at the end and reported as failures.
 */
#include "cluebank_command.h"

#include "bank_csv.h"
#include "clue_bank.h"
#include "command_arguments.h"
#include "console_messages.h"
#include "file_access.h"
#include "puzzle_history.h"
#include "settings.h"

#include <QFileInfo>

#include <cstdio>

namespace quadrel {

namespace {

// These three helpers fix the "quadrel" prefix. print's result is used as the command's exit code,
// so a failed write to standard output turns a finished command into a failure.
int usageError(const QString& message) { return reportUsageError("quadrel", message); }

int failure(const QString& message) { return reportFailure("quadrel", message); }

int print(const QString& text) { return writeStandardOutput("quadrel", text.toUtf8()); }

// The files come from one of two places. With history set, they are the recent puzzles; otherwise
// what must be a folder, and its puzzle files are used. All of them go to the bank in one harvest
// call, which reports counts of clues, puzzles, skipped and failed files.
int harvest(ClueBank& bank, const QString& what, bool history) {
    QStringList files;
    if (history) {
        // Recent puzzles whose paths no longer name a regular file are dropped here, before the
        // bank sees them.
        for (const QString& path : readHistory())
            if (QFileInfo(path).isFile())
                files << path;
    } else {
        // A missing folder and a path to a file both fail here, with exit code 1.
        if (!QFileInfo(what).isDir())
            return failure(QStringLiteral("'%1' is not a folder").arg(displayFileName(what)));
        files = puzzleFilesIn(what);
    }
    const HarvestResult r = bank.harvest(files);
    // Each unreadable file is named on standard error, but the summary still prints and the exit
    // code does not change.
    for (const QString& error : r.errors)
        std::fprintf(stderr, "quadrel: skipped: %s\n", qUtf8Printable(error));
    // %2 and %4 add "s" unless the count is exactly 1: 0 clues gives "0 clues", 1 gives "1 clue".
    return print(QStringLiteral("%1 clue%2 from %3 puzzle%4 (%5 unchanged since the last harvest, %6 not readable)\n")
                     .arg(r.clues)
                     .arg(r.clues == 1 ? "" : "s")
                     .arg(r.puzzles)
                     .arg(r.puzzles == 1 ? "" : "s")
                     .arg(r.skipped)
                     .arg(r.failed));
}

// Every remaining argument is joined with single spaces into one query. Example: "search A? B"
// searches for "A? B". With words set the query goes to byWords, otherwise to byAnswer as a
// pattern. A search that finds nothing prints nothing and exits 0.
int search(const ClueBank& bank, const QStringList& terms, bool words) {
    const QString query = terms.join(u' ');
    // A query of nothing but spaces is refused here, because the argument-count check in
    // runCluebankCommand lets search through with any number of terms.
    if (query.trimmed().isEmpty())
        return usageError(QStringLiteral("cluebank search takes an answer pattern or --words WORDS"));
    QString listed;
    for (const BankClue& c : words ? bank.byWords(query) : bank.byAnswer(query))
        listed += QStringLiteral("%1\t%2\t%3\n").arg(c.answer, c.clue).arg(c.count);
    return print(listed);
}

} // namespace

// Returns the help lines for this command; the main --help text puts them between the other
// commands' lines.
QString cluebankUsage() {
    return QStringLiteral(
        "  cluebank harvest FOLDER | --history\n"
        "                      add every clue of the .xwd puzzles in a folder (or in\n"
        "                      the recent puzzles) to the clue bank; a clue met again\n"
        "                      counts once more; unchanged puzzles are not read twice\n"
        "  cluebank search PATTERN | --words WORDS\n"
        "                      list the clues whose answer fits PATTERN ('?' for an\n"
        "                      unknown letter) or that hold all the WORDS: answer,\n"
        "                      clue and how often used, tab-separated\n"
        "  cluebank import IN.csv | export OUT.csv [--force]\n"
        "                      exchange the bank as comma-separated answer, clue,\n"
        "                      source, date and count; an import is all or nothing\n"
        "                      and counts no use twice: a clue the bank holds gains\n"
        "                      only the uses a source gives it beyond those counted\n"
        "                      before, so importing a file again changes nothing\n"
        "                      (the bank is the file the BankDataFile setting names;\n"
        "                      one in the data folder is made when none is named)\n");
}

int runCluebankCommand(const QStringList& arguments) {
    // An empty argument list gives an empty what, which is not known, so it becomes a usage error.
    const QString& what = arguments.value(0);
    const bool known = what == QLatin1String("harvest") || what == QLatin1String("search") ||
                       what == QLatin1String("import") || what == QLatin1String("export");
    if (!known)
        return usageError(QStringLiteral("cluebank takes harvest, search, import or export"));
    // Each has its own few options: --history, --words, --force.
    const CommandOption flag{{what == QLatin1String("harvest")  ? QStringLiteral("history")
                              : what == QLatin1String("search") ? QStringLiteral("words")
                                                                : QStringLiteral("force")}};
    // Only the one flag chosen above is declared, so, for example, --words after harvest is
    // reported as an unknown option.
    const CommandArguments args({flag}, arguments.mid(1));
    if (!args.error().isEmpty())
        return usageError(args.error());
    const QStringList& rest = args.files();
    const bool set = args.isSet(flag.names.first());
    // && binds before ?:, so there are three cases. harvest with --history must have no further
    // arguments. Search is not checked here. harvest without it, import and export need exactly
    // one non-empty argument. Example: "harvest a b" gives "cluebank harvest takes exactly one
    // folder".
    if (what == QLatin1String("harvest") && set ? !rest.isEmpty()
        : what != QLatin1String("search")        ? (rest.size() != 1 || rest[0].isEmpty())
                                                 : false)
        return usageError(QStringLiteral("cluebank %1 takes exactly one %2")
                              .arg(what, what == QLatin1String("harvest") ? QStringLiteral("folder")
                                                                           : QStringLiteral("file")));
    // import parses --force only so that its refusal uses the same wording as an option that is
    // not declared at all.
    if (what == QLatin1String("import") && set)
        return usageError(QStringLiteral("unknown option '--force'"));
    try {
        // The bank is opened before dispatch, so every subcommand, search included, fails here
        // when the bank file cannot be opened.
        ClueBank bank(bankDataFile(true));
        if (what == QLatin1String("harvest"))
            return harvest(bank, rest.value(0), set);
        if (what == QLatin1String("search"))
            return search(bank, rest, set);
        if (what == QLatin1String("import"))
            return print(bankImportReport(importBankCsv(bank, rest[0])) + u'\n');
        // Only export reaches this point. The output must not be the bank's own file, and an
        // existing file is replaced only when --force (set) is given.
        if (const QString problem = outputFileProblem(rest[0], {bank.path()}, set); !problem.isEmpty())
            return failure(problem);
        const int n = exportBankCsv(bank, rest[0]);
        return print(QStringLiteral("%1 clue%2 exported\n").arg(n).arg(n == 1 ? "" : "s"));
    } catch (const ClueBankError& e) {
        return failure(e.message());
    } catch (const SettingsError& e) {
        // The bank's place is a setting: remembering it can fail too.
        return failure(e.detail().isEmpty() ? QString::fromUtf8(e.what())
                                            : QStringLiteral("%1: %2").arg(QString::fromUtf8(e.what()), e.detail()));
    }
}

} // namespace quadrel
