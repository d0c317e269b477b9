#include "import_command.h"

#include "console_messages.h"
#include "exchange_formats.h"
#include "file_access.h"
#include "puzzle_file.h"

#include <cstdio>

namespace quadrel {

namespace {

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
    QStringList files;
    QString output;
    bool force = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
            if (i + 1 >= arguments.size())
                return usageError(QStringLiteral("%1 needs a value").arg(a));
            output = arguments[++i];
        } else if (a == QLatin1String("--force")) {
            force = true;
        } else if (a.startsWith(u'-') && a.size() > 1) {
            return usageError(QStringLiteral("unknown option '%1'").arg(a));
        } else {
            files.append(a);
        }
    }
    if (files.size() != 1 || output.isEmpty())
        return usageError(QStringLiteral("import takes one puzzle file and -o OUT.xwd"));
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
        for (const QString& item : imported.notCarried)
            std::fprintf(stderr, "quadrel import: not carried: %s\n", qUtf8Printable(item));
        SavePuzzle(output, imported.record);
    } catch (const std::exception& e) {
        return failure(QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace quadrel
