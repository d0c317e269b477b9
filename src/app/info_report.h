#pragma once

#include "puzzle_record.h"

#include <QJsonObject>

namespace quadrel {

// The puzzle as one JSON object for scripts: size, language, byline, the rows,
// every entry in entry order with its clue, the statistics and the status line.
QJsonObject puzzleInfo(const PuzzleRecord& record);

} // namespace quadrel
