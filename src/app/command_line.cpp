/*
 * Decides whether the program's arguments ask for a console command rather than the window, and
 * runs that command. A first word that names a subcommand hands everything after it to that
 * subcommand's function. Otherwise the first argument may be --help, --version or --info, and
 * anything else is refused. One table, kSubcommands, serves finding a command, dispatching to it
 * and telling whether it needs fonts. Index 0 of the arguments is the program name, as argumentsOf
 * builds the list.
 */
#include "command_line.h"

#include "cluebank_command.h"
#include "console_messages.h"
#include "export_command.h"
#include "file_access.h"
#include "fill_command.h"
#include "grid_edit_command.h"
#include "import_command.h"
#include "info_report.h"
#include "puzzle_file.h"
#include "settings_command.h"

#include <QJsonDocument>

#include <cstdio>

namespace quadrel {

namespace {

// The help text is this head, then each command's own usage lines, then kUsageTail; the parts are
// joined where --help is handled.
const char* const kUsageHead =
    "Usage: quadrel [PUZZLE.xwd]\n"
    "       quadrel --info PUZZLE.xwd\n"
    "       quadrel export PUZZLE.xwd --to FORMAT [OPTIONS]\n"
    "       quadrel transform PUZZLE.xwd --kind flip|invert|turn -o OUT.xwd\n"
    "       quadrel reconcile STORED.xwd CURRENT.xwd -o OUT.xwd\n"
    "       quadrel import IN.puz|IN.ipuz|IN.jpz -o OUT.xwd\n"
    "       quadrel fill PUZZLE.xwd -o OUT.xwd [--words LIST]...\n"
    "       quadrel settings export OUT.reg | import IN.reg\n"
    "       quadrel cluebank harvest FOLDER | search PATTERN | import|export FILE.csv\n"
    "\n"
    "Quadrel constructs American-style crossword puzzles: design the grid, fill\n"
    "it, write the clues and publish the puzzle.\n"
    "\n"
    "  PUZZLE.xwd          open this puzzle in the Quadrel window\n"
    "  --info PUZZLE.xwd   print the puzzle as JSON (grid, entries, clues,\n"
    "                      statistics) without opening a window\n";
const char* const kUsageTail =
    "  -h, --help          show this help and exit\n"
    "  -v, --version       show the version and exit\n"
    "\n"
    "A command that writes a file replaces an existing one only when given\n"
    "--force, and never a device, a pipe or a file the command itself reads.\n"
    "None of these needs a display. To open a puzzle file named like a command,\n"
    "give its path: quadrel ./export\n";

// Commands named by a first word; each gets the arguments after it.
struct Subcommand {
    const char* name;
    int (*run)(const QStringList& arguments);
    bool needsFonts;
};
// Of these, only export is marked as measuring text. A row added with needsFonts false runs
// without a QGuiApplication.
const Subcommand kSubcommands[] = {
    {"export", runExportCommand, true},
    {"transform", runTransformCommand, false},
    {"reconcile", runReconcileCommand, false},
    {"import", runImportCommand, false},
    {"fill", runFillCommand, false},
    {"settings", runSettingsCommand, false},
    {"cluebank", runCluebankCommand, false},
};

// Only index 1 is compared. A command word later in the arguments does not count, and neither does
// a path like "./export".
const Subcommand* findSubcommand(const QStringList& arguments) {
    for (const Subcommand& s : kSubcommands) {
        if (arguments.value(1) == QLatin1String(s.name))
            return &s;
    }
    return nullptr;
}

// A lone "-" is one character long, so it is not an option.
bool isOption(const QString& arg) { return arg.startsWith(u'-') && arg.size() > 1; }

// Exit code 2 here, the same code reportUsageError gives.
int fail(const QString& message) {
    std::fprintf(stderr, "quadrel: %s\n", qUtf8Printable(message));
    return 2;
}

int output(QByteArrayView bytes) { return writeStandardOutput("quadrel", bytes); }

} // namespace

// argv[0] is kept too, so every index checked in this file is shifted by one.
QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(decodeFileName(argv[i]));
    return arguments;
}

// Any argument after the program name that looks like an option makes this a console command. So
// "quadrel a.xwd -x" ends in the "unknown option" error below instead of opening the window.
bool isConsoleCommand(const QStringList& arguments) {
    if (findSubcommand(arguments))
        return true;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (isOption(arguments[i]))
            return true;
    }
    return false;
}

bool consoleCommandNeedsFonts(const QStringList& arguments) {
    const Subcommand* s = findSubcommand(arguments);
    return s && s->needsFonts;
}

int runConsoleCommand(const QStringList& arguments) {
    if (const Subcommand* s = findSubcommand(arguments))
        return s->run(arguments.mid(2));
    const QString& first = arguments.value(1);
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        return output(QByteArray(kUsageHead) + exportUsage().toUtf8() + gridEditUsage().toUtf8() +
                      importUsage().toUtf8() + fillUsage().toUtf8() + settingsUsage().toUtf8() +
                      cluebankUsage().toUtf8() + kUsageTail);
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        // QUADREL_VERSION is joined with the literals around it at compile time, so the build has
        // to define it as a string literal.
        return output("Quadrel " QUADREL_VERSION "\n");
    }
    if (first == QLatin1String("--info")) {
        // The three arguments are the program name, --info and the one puzzle file.
        if (arguments.size() != 3)
            return fail(QStringLiteral("--info takes exactly one puzzle file (see quadrel --help)"));
        PuzzleRecord record{};
        try {
            readPuzzleFile(arguments[2], record);
        } catch (const PuzzleFileError& e) {
            // A puzzle that cannot be read gives exit code 1, not the 2 of a usage mistake.
            std::fprintf(stderr, "quadrel: %s\n", e.what());
            return 1;
        }
        return output(QJsonDocument(puzzleInfo(record)).toJson(QJsonDocument::Indented));
    }
    // --info, --help and --version count only as the first argument. So "quadrel a.xwd --info"
    // gives "unknown option '--info'".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (isOption(arguments[i]))
            return fail(QStringLiteral("unknown option '%1' (see quadrel --help)").arg(arguments[i]));
    }
    // Reached when no argument after the program name looks like an option, for example
    // ["quadrel", "a.xwd"].
    return fail(QStringLiteral("options must come first (see quadrel --help)"));
}

} // namespace quadrel
