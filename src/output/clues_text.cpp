/*
 * Formats the clue text in one walk of the numbered entries, filling separate across and down
 * buffers that are joined with across first.
 */
#include "clues_text.h"

#include "grid_geometry.h"

namespace quadrel {

QByteArray CluesText(const PuzzleRecord& record) {
    QByteArray across = "ACROSS\r\n";
    QByteArray down = "DOWN\r\n";
    for (const Entry& e : NumberEntries(record)) {
        QByteArray& text = e.direction == Direction::Across ? across : down;
        text += QByteArray::number(e.number).rightJustified(3, ' ') + ' ' + e.clue + "\r\n";
    }
    return across + down;
}

} // namespace quadrel
