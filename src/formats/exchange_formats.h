#pragma once

#include "puzzle_exchange.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quadrel {

enum class ExchangeFormat { Puz, Ipuz, Jpz };

// The format a file name's extension names (.puz, .ipuz, .jpz), if any.
std::optional<ExchangeFormat> formatOfPath(const QString& path);
// "puz", "ipuz", "jpz".
std::optional<ExchangeFormat> formatNamed(const QString& name);
QString extensionOf(ExchangeFormat format);
// The open/save dialog filter line of the format.
QString filterOf(ExchangeFormat format);

// A file's bytes read as a record (FormatError when they cannot be).
ImportedPuzzle importPuzzle(QByteArrayView bytes, ExchangeFormat format);
// The record written in the format, titled `title`.
QByteArray exportPuzzle(const PuzzleRecord& record, const QString& title, ExchangeFormat format);

} // namespace quadrel
