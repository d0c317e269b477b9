#pragma once

#include "puzzle_exchange.h"

#include <QByteArray>

namespace quadrel {

// JPZ: the XML crossword format of web solving applets, plain or in a zip
// archive. Reads the grid (blocks, solutions, circles), the clue lists by their
// Across/Down titles, title, creator, copyright, description and alphabet.
ExchangeGrid readJpz(QByteArrayView bytes);
// Plain (not zipped) XML.
QByteArray writeJpz(const ExchangeGrid& grid);

// The first file of a zip archive, inflated; FormatError when the archive is
// damaged. Exposed for tests.
QByteArray firstFileInZip(QByteArrayView zip);

} // namespace quadrel
