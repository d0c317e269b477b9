#pragma once

#include "grid_geometry.h"
#include "puzzle_record.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quadrel {

// ---- clue list lines ----

// The number as a line begins with it: "    7", "  42", "100". With the
// space two-thirds of a digit's width in the list font, the numbers line up.
QByteArray numberText(int number);
// number text, two spaces, the clue, "  | " and the entry word (its empty
// squares as byte 0). The lines of the clue lists are these texts.
QByteArray listLine(int number, QByteArrayView clue, QByteArrayView word);

struct ListLineKey {
    int number = 0;
    QByteArray word;
};
// The number and the word a list line was built from. The word follows the
// last "| " (a word never holds a bar, a clue may).
ListLineKey parseListLine(QByteArrayView line);

// The entry of a list line in direction d: the one whose number and word the
// line names. None when the grid no longer holds it.
std::optional<Entry> entryOfListLine(const PuzzleRecord& record, QByteArrayView line, Direction d);

// ---- clue text ----

// The first character a clue cannot hold (one outside Windows-1252), or an
// empty string when every character fits.
QString firstUnstorableCharacter(QStringView text);

// `text` with its selection [start, start + length) replaced by `insertion`
// followed by the selected text, cut to the clue capacity. cursor receives the
// position after the inserted and the selected text (within the cut text).
QString clueWithInsertion(const QString& text, int start, int length, const QString& insertion,
                          int* cursor = nullptr);

// Record text for the screen. An empty square in an entry word (byte 0) is
// shown as a middle dot, so that it takes visible room; "?" is a query square.
QString displayText(QByteArrayView bytes);

} // namespace quadrel
