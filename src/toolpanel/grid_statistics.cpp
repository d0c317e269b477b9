/*
 * Counts what the tool panel reports about a grid: squares by kind, letters, entries by direction
 * and length, unkeyed squares, and whether the black squares are symmetric. One pass over the
 * squares gathers the counts, finding entry starts with IsAcrossStart and IsDownStart and their
 * words with EntryText; a second pass clears the symmetry flags. The par functions and
 * statusLineText give the status bar its summary.
 */
#include "grid_statistics.h"

#include "grid_geometry.h"

namespace quadrel {

GridStatistics ComputeStatistics(const PuzzleRecord& record) {
    GridStatistics s;
    const int n = record.side();
    // Counts one entry toward its direction, the two- and three-letter totals and the words whose
    // last character is S. It also adds its length to the sum that averageLength divides.
    auto tally = [&](const QByteArray& word, int& directionCount) {
        ++directionCount;
        const int length = int(word.size());
        if (length == 2)
            ++s.twoLetter;
        else if (length == 3)
            ++s.threeLetter;
        if (word.endsWith('S'))
            ++s.endingInS;
        s.totalLength += length;
    };
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const std::uint8_t code = record.square(c, r);
            if (record.isWhite(c, r)) {
                // A white square with no white neighbour on either side in one direction belongs
                // to no entry that way, so it counts as unkeyed.
                const bool acrossAlone = !record.isWhite(c - 1, r) && !record.isWhite(c + 1, r);
                const bool downAlone = !record.isWhite(c, r - 1) && !record.isWhite(c, r + 1);
                if (acrossAlone || downAlone)
                    ++s.unkeyed;
            }
            if (code == QuerySquare)
                ++s.queries;
            else if (code == BlackSquare)
                ++s.blackSquares;
            else if (code >= 'A' && code <= 'Z')
                ++s.letters[code - 'A'];
            if (IsAcrossStart(record, c, r))
                tally(EntryText(record, c, r, Direction::Across), s.across);
            if (IsDownStart(record, c, r))
                tally(EntryText(record, c, r, Direction::Down), s.down);
        }
    }
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            if (!record.isBlack(c, r))
                continue;
            // Each black square needs a black partner under a half-turn and under a left-right
            // mirror. In a 15 x 15 grid, (2,3) pairs with (14,13) and with (14,3). One miss clears
            // a flag for the rest of the pass.
            if (!record.isBlack(n + 1 - c, n + 1 - r))
                s.diagonal = false;
            if (!record.isBlack(n + 1 - c, r))
                s.horizontal = false;
        }
    }
    return s;
}

// Integer division: a side of 15 gives 225 / 6 = 37.
int blackSquarePar(int side) { return side * side / 6; }

int wordPar(int side) {
    switch (side) {
    case 11: return 40;
    case 13: return 56;
    case 15: return 78;
    case 17: return 96;
    case 19: return 120;
    case 21: return 146;
    case 23: return 170;
    default: return 0;
    }
}

QString statusLineText(const PuzzleRecord& record) {
    const int n = record.side();
    int black = 0;
    int entries = 0;
    // Counts only black squares and entry starts, which is all the status line needs.
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            if (record.isBlack(c, r)) {
                ++black;
                continue;
            }
            entries += IsAcrossStart(record, c, r) ? 1 : 0;
            entries += IsDownStart(record, c, r) ? 1 : 0;
        }
    }
    const QString gap(5, u' ');
    return QStringLiteral("Size of Grid: %1\u00D7").arg(n) + gap +
           QStringLiteral(" Black Squares: %1 / Par: %2").arg(black).arg(blackSquarePar(n)) + gap +
           QStringLiteral(" Word Count: %1 / Par: %2").arg(entries).arg(wordPar(n));
}

} // namespace quadrel
