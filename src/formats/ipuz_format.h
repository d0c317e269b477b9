#pragma once

#include "puzzle_exchange.h"

#include <QByteArray>

namespace quadrel {

// .ipuz: the crossword kind of the open JSON puzzle format. Reads numbers,
// blocks, the solution (letters, rebus strings, cells as objects), circles,
// clues by direction (pairs, objects or "number clue" strings), title, author,
// copyright, notes, the charset and whether the kind is diagramless.
ExchangeGrid readIpuz(QByteArrayView bytes);
QByteArray writeIpuz(const ExchangeGrid& grid);

} // namespace quadrel
