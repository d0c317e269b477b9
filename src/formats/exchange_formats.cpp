/*
 * Maps format names and file extensions to the three exchange formats and routes import and export
 * through them. Import hands the bytes to the format's reader and turns the resulting ExchangeGrid
 * into a record with toRecord. Export goes the other way: it builds one ExchangeGrid with
 * fromRecord and passes it to the format's writer.
 */
#include "exchange_formats.h"

#include "ipuz_format.h"
#include "jpz_format.h"
#include "puz_format.h"

#include <QFileInfo>

namespace quadrel {

std::optional<ExchangeFormat> formatNamed(const QString& name) {
    // Names are compared in lower case, so "PUZ", "Puz" and "puz" all name the same format.
    const QString n = name.toLower();
    if (n == QLatin1String("puz"))
        return ExchangeFormat::Puz;
    if (n == QLatin1String("ipuz"))
        return ExchangeFormat::Ipuz;
    if (n == QLatin1String("jpz"))
        return ExchangeFormat::Jpz;
    return std::nullopt;
}

// QFileInfo::suffix is the text after the last dot, so "week.1.ipuz" gives Ipuz and a name with no
// dot gives no format.
std::optional<ExchangeFormat> formatOfPath(const QString& path) { return formatNamed(QFileInfo(path).suffix()); }

QString extensionOf(ExchangeFormat format) {
    switch (format) {
    case ExchangeFormat::Puz: return QStringLiteral("puz");
    case ExchangeFormat::Ipuz: return QStringLiteral("ipuz");
    case ExchangeFormat::Jpz: return QStringLiteral("jpz");
    }
    return {};
}

QString filterOf(ExchangeFormat format) {
    switch (format) {
    case ExchangeFormat::Puz: return QStringLiteral("Across Lite Puzzle (*.puz)");
    case ExchangeFormat::Ipuz: return QStringLiteral("ipuz Puzzle (*.ipuz)");
    case ExchangeFormat::Jpz: return QStringLiteral("JPZ Puzzle (*.jpz)");
    }
    return {};
}

ImportedPuzzle importPuzzle(QByteArrayView bytes, ExchangeFormat format) {
    switch (format) {
    case ExchangeFormat::Puz: return toRecord(readPuz(bytes));
    case ExchangeFormat::Ipuz: return toRecord(readIpuz(bytes));
    case ExchangeFormat::Jpz: return toRecord(readJpz(bytes));
    }
    // Reached only for a value outside the enum's three members, since each case above returns.
    throw FormatError(QStringLiteral("Unknown puzzle format."));
}

QByteArray exportPuzzle(const PuzzleRecord& record, const QString& title, ExchangeFormat format) {
    const ExchangeGrid grid = fromRecord(record, title);
    switch (format) {
    case ExchangeFormat::Puz: return writePuz(grid);
    case ExchangeFormat::Ipuz: return writeIpuz(grid);
    case ExchangeFormat::Jpz: return writeJpz(grid);
    }
    return {};
}

} // namespace quadrel
