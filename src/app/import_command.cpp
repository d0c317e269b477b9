/*
 * Runs the import console command. It chooses the exchange format from the input path, checks the
 * output, and reads the input bytes under a size cap. importPuzzle converts them to a Quadrel
 * record, which is then saved. Anything the conversion could not keep is printed to standard
 * error, one line per item. Errors from conversion or saving are caught as std::exception and
 * reported as failures.
 */
#include "import_command.h"

#include "command_arguments.h"
#include "console_messages.h"
#include "exchange_formats.h"
#include "file_access.h"
#include "puzzle_file.h"

#include <cstdio>

namespace quadrel {

namespace {

// 16 × 1024 × 1024 = 16,777,216 bytes is the largest input readRegularFile will accept here.
constexpr qint64 kLargestPuzzleFile = 16 * 1024 * 1024;

int usageError(const QString& message) { return reportUsageError("quadrel import", message); }

int failure(const QString& message) { return reportFailure("quadrel import", message); }

} // namespace

QString importUsage() {
    return QStringLiteral(
        "  import IN.puz|IN.ipuz|IN.jpz -o OUT.xwd [--force]\n"
        "                      write a puzzle of another format as a Quadrel puzzle;\n"
        "                      what it cannot carry is listed on standard error\n");
}

int runImportCommand(const QStringList& arguments) {
    const CommandArguments args({{{QStringLiteral("o"), QStringLiteral("output")}, true}, {{QStringLiteral("force")}}},
                                arguments);
    if (!args.error().isEmpty())
        return usageError(args.error());
    const QStringList& files = args.files();
    const QString output = args.value(QStringLiteral("output"));
    const bool force = args.isSet(QStringLiteral("force"));
    if (files.size() != 1 || output.isEmpty())
        return usageError(QStringLiteral("import takes one puzzle file and -o OUT.xwd"));
    // The format comes from the path alone, before any bytes are read. An unknown extension is a
    // usage error.
    const std::optional<ExchangeFormat> format = formatOfPath(files[0]);
    if (!format)
        return usageError(QStringLiteral("'%1' is not a .puz, .ipuz or .jpz file").arg(files[0]));
    if (const QString problem = outputFileProblem(output, {files[0]}, force); !problem.isEmpty())
        return failure(problem);
    const FileRead read = readRegularFile(files[0], kLargestPuzzleFile);
    if (!read.ok())
        return failure(QStringLiteral("cannot read '%1': %2").arg(files[0], read.reason));
    try {
        const ImportedPuzzle imported = importPuzzle(read.bytes, *format);
        // The notes are printed before saving, so they appear even if the save then throws.
        for (const QString& item : imported.notCarried)
            std::fprintf(stderr, "quadrel import: not carried: %s\n", qUtf8Printable(item));
        SavePuzzle(output, imported.record);
    } catch (const std::exception& e) {
        return failure(QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace quadrel
