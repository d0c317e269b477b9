#pragma once

#include "puzzle_record.h"

#include <QByteArray>

namespace quadrel {

// The clues as plain text for the clipboard, in Windows-1252 with CR LF line
// ends: "ACROSS", a line per across entry (its number right-aligned in three
// places, a blank, the clue as stored), "DOWN" and the down entries alike.
QByteArray CluesText(const PuzzleRecord& record);

} // namespace quadrel
