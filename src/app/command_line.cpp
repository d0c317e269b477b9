#include "command_line.h"

#include "export_command.h"
#include "info_report.h"
#include "puzzle_file.h"

#include <QJsonDocument>

#include <cstdio>

namespace quadrel {

namespace {

const char* const kUsageHead =
    "Usage: quadrel [PUZZLE.xwd]\n"
    "       quadrel --info PUZZLE.xwd\n"
    "       quadrel export PUZZLE.xwd --to FORMAT [OPTIONS]\n"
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
    "None of these needs a display. To open a puzzle file named like a command,\n"
    "give its path: quadrel ./export\n";

// Commands named by a first word; each gets the arguments after it.
struct Subcommand {
    const char* name;
    int (*run)(const QStringList& arguments);
    bool needsFonts;
};
const Subcommand kSubcommands[] = {
    {"export", runExportCommand, true},
};

const Subcommand* findSubcommand(const QStringList& arguments) {
    for (const Subcommand& s : kSubcommands) {
        if (arguments.value(1) == QLatin1String(s.name))
            return &s;
    }
    return nullptr;
}

bool isOption(const QString& arg) { return arg.startsWith(u'-') && arg.size() > 1; }

int fail(const QString& message) {
    std::fprintf(stderr, "quadrel: %s\n", qUtf8Printable(message));
    return 2;
}

} // namespace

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
        const QByteArray usage = QByteArray(kUsageHead) + exportUsage().toUtf8() + kUsageTail;
        std::fwrite(usage.constData(), 1, size_t(usage.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (first == QLatin1String("-v") || first == QLatin1String("--version")) {
        std::printf("Quadrel %s\n", QUADREL_VERSION);
        return 0;
    }
    if (first == QLatin1String("--info")) {
        if (arguments.size() != 3)
            return fail(QStringLiteral("--info takes exactly one puzzle file (see quadrel --help)"));
        PuzzleRecord record{};
        try {
            readPuzzleFile(arguments[2], record);
        } catch (const PuzzleFileError& e) {
            std::fprintf(stderr, "quadrel: %s\n", e.what());
            return 1;
        }
        const QByteArray json = QJsonDocument(puzzleInfo(record)).toJson(QJsonDocument::Indented);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (isOption(arguments[i]))
            return fail(QStringLiteral("unknown option '%1' (see quadrel --help)").arg(arguments[i]));
    }
    return fail(QStringLiteral("options must come first (see quadrel --help)"));
}

} // namespace quadrel
