/*
 * Builds the drawing list of a grid picture, which every output format replays, and maps picture
 * kinds to message words and from numbers. MakeGridPicture numbers the entries once, then walks
 * the squares row by row. For every square it emits the outline op. For a white square it may add
 * the entry number, left out of the Solution kind, and the letter, left out of the solving grid
 * and of empty squares.
 */
#include "grid_picture.h"

#include "grid_geometry.h"

namespace quadrel {

QString pictureKindName(PictureKind kind) {
    switch (kind) {
    case PictureKind::SolvingGrid: return QStringLiteral("solving grid");
    case PictureKind::Solution: return QStringLiteral("solution");
    case PictureKind::ManuscriptSolution: return QStringLiteral("manuscript solution");
    }
    // Reached only when `kind` holds a value outside the three enumerators; it gives an empty
    // name.
    return QString();
}

std::optional<PictureKind> pictureKindFromNumber(int number) {
    if (number < 1 || number > 3)
        return std::nullopt;
    // The enumerators are numbered 1 to 3, so the checked number casts straight to its kind.
    return PictureKind(number);
}

GridPicture MakeGridPicture(const PuzzleRecord& record, PictureKind kind, const QString& fontName) {
    GridPicture picture;
    picture.kind = kind;
    const int n = record.side();
    // The first square starts at unit 1 and the last outline ends one unit past its pitch. For a
    // side of 15 the last square starts at 421, its outline ends at 451, and the extent is 30 × 15
    // + 2 = 452.
    picture.extent = kPicturePitch * n + 2;
    picture.fontName = fontName;

    // The numbers of the one numbering walk, by square.
    std::vector<int> numbers(size_t(n * n), 0);
    // Each entry's number lands on its start square, with rows and columns counted from 1; squares
    // that start no entry keep 0 and get no number.
    for (const Entry& e : NumberEntries(record))
        numbers[size_t((e.row - 1) * n + e.column - 1)] = e.number;

    const bool numbered = kind != PictureKind::Solution;
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            // Square (c, r) = (3, 2) starts at x = 61, y = 31.
            const int x = 1 + kPicturePitch * (c - 1);
            const int y = 1 + kPicturePitch * (r - 1);
            const std::uint8_t code = record.square(c, r);
            const bool black = code == BlackSquare;
            picture.ops.emplace_back(PictureSquare{x, y, black});
            if (black)
                continue;
            const int number = numbers[size_t((r - 1) * n + c - 1)];
            if (numbered && number > 0)
                picture.ops.emplace_back(
                    PictureText{x + 2, y + 1, false, kPictureNumberHeight, QByteArray::number(number)});
            // A query square holds a blank, drawn like a letter; an empty one nothing.
            if (kind == PictureKind::SolvingGrid || code == EmptySquare)
                continue;
            // The square code is written as a single Windows-1252 byte.
            const QByteArray letter(1, char(code));
            if (kind == PictureKind::Solution)
                picture.ops.emplace_back(PictureText{x, y, true, kPictureSolutionLetterHeight, letter});
            else
                picture.ops.emplace_back(PictureText{x + 4, y + 4, true, kPictureManuscriptLetterHeight, letter});
        }
    }
    return picture;
}

} // namespace quadrel
