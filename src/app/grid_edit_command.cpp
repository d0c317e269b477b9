/*
 * Implements the transform and reconcile console commands on top of three shared helpers. parse
 * collects the files and options, adding --kind only for transform. read and write turn a
 * PuzzleFileError into a reported failure and return 0 on success. Callers chain them as "if
 * (const int code = ...) return code", so the first failure ends the command with its exit code.
 */
#include "grid_edit_command.h"

#include "command_arguments.h"
#include "console_messages.h"
#include "grid_transform.h"
#include "puzzle_file.h"
#include "reconcile.h"

#include <cstdio>
#include <optional>

namespace quadrel {

namespace {

int usageError(const QString& message) { return reportUsageError("quadrel", message); }

int failure(const QString& message) { return reportFailure("quadrel", message); }

// The arguments: the puzzle files, -o, --force and (transform) --kind.
struct Parsed {
    QStringList files;
    QString output;
    // This stays empty when takesKind is false.
    QString kind;
    QString error;
    bool force = false;
};

// The two option tables differ only in --kind. Transform gets the first table and reconcile the
// second.
Parsed parse(const QStringList& arguments, bool takesKind) {
    const CommandArguments args = takesKind ? CommandArguments({{{QStringLiteral("o"), QStringLiteral("output")}, true},
                                                                {{QStringLiteral("kind")}, true},
                                                                {{QStringLiteral("force")}}},
                                                               arguments)
                                            : CommandArguments({{{QStringLiteral("o"), QStringLiteral("output")}, true},
                                                                {{QStringLiteral("force")}}},
                                                               arguments);
    Parsed p;
    p.error = args.error();
    p.files = args.files();
    p.output = args.value(QStringLiteral("output"));
    p.kind = takesKind ? args.value(QStringLiteral("kind")) : QString();
    p.force = args.isSet(QStringLiteral("force"));
    return p;
}

// Fills record in place. It returns 0 on success, otherwise the code from failure.
int read(const QString& path, PuzzleRecord& record) {
    try {
        readPuzzleFile(path, record);
        return 0;
    } catch (const PuzzleFileError& e) {
        return failure(QString::fromStdString(e.what()));
    }
}

// The output check happens here, after the inputs are read and processed. For reconcile, both
// puzzles are therefore read before a refused output is reported. p.files holds every input path
// for that check.
int write(const Parsed& p, const PuzzleRecord& record) {
    const QString& path = p.output;
    if (const QString problem = outputFileProblem(path, p.files, p.force); !problem.isEmpty())
        return failure(problem);
    try {
        SavePuzzle(path, record);
        return 0;
    } catch (const PuzzleFileError& e) {
        return failure(QString::fromStdString(e.what()));
    }
}

} // namespace

QString gridEditUsage() {
    return QStringLiteral(
        "  transform PUZZLE.xwd --kind flip|invert|turn -o OUT.xwd [--force]\n"
        "                      write the puzzle flipped upside down, inverted (rows\n"
        "                      become columns) or turned a quarter clockwise, each\n"
        "                      clue following its entry where it still reads the same\n"
        "  reconcile STORED.xwd CURRENT.xwd -o OUT.xwd [--force]\n"
        "                      write CURRENT with every clue of STORED put back with\n"
        "                      the entry that has its word, in its canonical slot\n");
}

int runTransformCommand(const QStringList& arguments) {
    const Parsed p = parse(arguments, true);
    if (!p.error.isEmpty())
        return usageError(p.error);
    if (p.files.size() != 1 || p.output.isEmpty() || p.kind.isEmpty())
        return usageError(QStringLiteral("transform takes one puzzle, --kind and -o"));
    // Every branch either sets kind or returns, so the dereference when calling Transform always
    // sees a value.
    std::optional<TransformKind> kind;
    if (p.kind == QLatin1String("flip"))
        kind = TransformKind::Flip;
    else if (p.kind == QLatin1String("invert"))
        kind = TransformKind::Invert;
    else if (p.kind == QLatin1String("turn"))
        kind = TransformKind::Turn;
    else
        return usageError(QStringLiteral("--kind is flip, invert or turn, not '%1'").arg(p.kind));
    PuzzleRecord record;
    if (const int code = read(p.files[0], record))
        return code;
    return write(p, Transform(record, *kind));
}

int runReconcileCommand(const QStringList& arguments) {
    const Parsed p = parse(arguments, false);
    if (!p.error.isEmpty())
        return usageError(p.error);
    if (p.files.size() != 2 || p.output.isEmpty())
        return usageError(QStringLiteral("reconcile takes the stored puzzle, the current puzzle and -o"));
    PuzzleRecord stored;
    PuzzleRecord current;
    if (const int code = read(p.files[0], stored))
        return code;
    if (const int code = read(p.files[1], current))
        return code;
    // Compares the stored puzzle against the current one and applies the outcome to the current
    // record with the reconcile letter set. The result carries the new record and the entries left
    // without a clue slot.
    const ReconcileResult result = ApplyReconcile(CompareVersions(stored, current), current, reconcileLetters());
    if (const int code = write(p, result.record))
        return code;
    // This is reported only after the file is written, and the command still exits 0. The entries
    // are listed on standard error.
    if (!result.withoutSlot.empty()) {
        std::fprintf(stderr, "quadrel: more than 179 words; these entries have no clue slot: %s\n",
                     qUtf8Printable(entryNames(result.withoutSlot)));
    }
    return 0;
}

} // namespace quadrel
