#include "command_line.h"

#include "info_report.h"
#include "puzzle_file.h"

#include <QJsonDocument>

#include <cstdio>

namespace quadrel {

namespace {

const char* const kUsage =
    "Usage: quadrel [PUZZLE.xwd]\n"
    "       quadrel --info PUZZLE.xwd\n"
    "\n"
    "Quadrel constructs American-style crossword puzzles: design the grid, fill\n"
    "it, write the clues and publish the puzzle.\n"
    "\n"
    "  PUZZLE.xwd          open this puzzle in the Quadrel window\n"
    "  --info PUZZLE.xwd   print the puzzle as JSON (grid, entries, clues,\n"
    "                      statistics) without opening a window\n"
    "  -h, --help          show this help and exit\n"
    "  -v, --version       show the version and exit\n";

bool isOption(const QString& arg) { return arg.startsWith(u'-') && arg.size() > 1; }

int fail(const QString& message) {
    std::fprintf(stderr, "quadrel: %s\n", qUtf8Printable(message));
    return 2;
}

} // namespace

bool isConsoleCommand(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (isOption(arguments[i]))
            return true;
    }
    return false;
}

int runConsoleCommand(const QStringList& arguments) {
    const QString& first = arguments.value(1);
    if (first == QLatin1String("-h") || first == QLatin1String("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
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
