#pragma once

#include "puzzle_record.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace quadrel {

// The three grid pictures: the blank numbered grid for solving, the filled
// solution, and the manuscript solution with numbers and letters.
enum class PictureKind { SolvingGrid = 1, Solution = 2, ManuscriptSolution = 3 };

// "solving grid", "solution", "manuscript solution": the words of messages.
QString pictureKindName(PictureKind kind);
// Kind 1, 2 or 3; nothing for any other number.
std::optional<PictureKind> pictureKindFromNumber(int number);

// Squares are 30 units apart; each is outlined one unit wide on its own edge
// and shares that line with its neighbours.
inline constexpr int kPicturePitch = 30;

// A square at (x, y): outlined and filled as GDI's Rectangle(x, y, x + 31,
// y + 31) paints, that is the unit-wide outline covers x .. x + 31 and the
// fill the inside.
struct PictureSquare {
    int x = 0;
    int y = 0;
    bool black = false;
};

// Text in the grid font, bold, `height` units from the top of its ascent to the
// bottom of its descent. Placed by the top-left corner of its box; a centred
// text instead lies in the middle of the 30-unit square whose top-left corner
// is (x, y). Every renderer centres with its own measure of the text.
struct PictureText {
    int x = 0;
    int y = 0;
    bool centred = false;
    int height = 0;
    QByteArray text; // Windows-1252
};

using PictureOp = std::variant<PictureSquare, PictureText>;

// One grid picture in drawing order, in units of the 30-unit pitch.
struct GridPicture {
    PictureKind kind = PictureKind::SolvingGrid;
    int extent = 0;   // width and height: 30 N + 2
    QString fontName; // the grid font, always drawn bold
    std::vector<PictureOp> ops;
};

inline constexpr int kPictureNumberHeight = 13;
inline constexpr int kPictureSolutionLetterHeight = 24;
inline constexpr int kPictureManuscriptLetterHeight = 18;

// The drawing of a picture of the record's grid: every square in reading
// order, then what it holds. Pure: the renderers of each format replay it.
GridPicture MakeGridPicture(const PuzzleRecord& record, PictureKind kind, const QString& fontName);

} // namespace quadrel
