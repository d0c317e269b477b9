#pragma once

#include "puzzle_exchange.h"

#include <QByteArray>

namespace quadrel {

// Across Lite .puz files, versions 1.3 and 1.4: header and checksums verified
// on read and written correctly, Windows-1252 text. A scrambled solution, a
// diagramless puzzle and a grid of a size the record cannot hold are refused
// (see checkGridShape); rebus squares (GRBS/RTBL) and circles (GEXT) are read
// and named as what the record cannot carry. The writer writes a file the
// reader reads back from any grid (text through exchangeText, letters through
// cellLetters).
ExchangeGrid readPuz(QByteArrayView bytes);
QByteArray writePuz(const ExchangeGrid& grid);

// The .puz checksum of a region, as the format defines it.
quint16 puzChecksum(QByteArrayView data, quint16 start = 0);

} // namespace quadrel
