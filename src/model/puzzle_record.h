#pragma once

#include <QByteArray>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace quadrel {

inline constexpr int kMaxGridSize = 23;
inline constexpr int kClueSlots = 180;
inline constexpr int kClueCapacity = 80;
inline constexpr int kBylineCapacity = 60;
inline constexpr std::array<int, 7> kGridSizes = {11, 13, 15, 17, 19, 21, 23};
// The grid size of the record while no puzzle is open: no grid to walk.
inline constexpr int kNoPuzzleGridSize = 31;

// Square content codes (one Windows-1252 byte).
inline constexpr std::uint8_t EmptySquare = 0;
inline constexpr std::uint8_t QuerySquare = 32;
inline constexpr std::uint8_t BlackSquare = 219;

constexpr bool isValidGridSize(int n) {
    for (int s : kGridSizes) {
        if (s == n)
            return true;
    }
    return false;
}

#pragma pack(push, 1)

// A length byte and up to Capacity bytes of Windows-1252 text. Bytes past the
// length mean nothing but are kept, so a file is written back as it was read.
template <int Capacity> struct ShortString {
    std::uint8_t length;
    char text[Capacity];

    // The text; a length byte above the capacity reads as the capacity.
    QByteArray bytes() const { return QByteArray(text, length > Capacity ? Capacity : length); }
    // Stores at most Capacity bytes; leaves the bytes past the new length alone.
    void setBytes(QByteArrayView value) {
        const auto n = value.size() > Capacity ? Capacity : int(value.size());
        for (int i = 0; i < n; ++i)
            text[i] = value[i];
        length = std::uint8_t(n);
    }
    void clear() { length = 0; }
};

struct SlotPair {
    std::uint16_t AcrossSlot;
    std::uint16_t DownSlot;
};

// The whole puzzle, and byte for byte the whole .xwd file. The square arrays
// are indexed [column - 1][row - 1]: the 23 bytes of one column lie together.
struct PuzzleRecord {
    std::int16_t GridSize;
    std::uint8_t Squares[kMaxGridSize][kMaxGridSize];
    std::uint8_t SquareMarks[kMaxGridSize][kMaxGridSize];
    SlotPair SquareSlots[kMaxGridSize][kMaxGridSize];
    ShortString<kClueCapacity> Clues[kClueSlots]; // slot k is Clues[k - 1]
    ShortString<kBylineCapacity> Byline;
    std::uint8_t Language;

    // The side length to walk: GridSize when it is 1..23, otherwise 0, so that
    // a record holding no puzzle (or garbage) is never indexed out of range.
    int side() const { return GridSize >= 1 && GridSize <= kMaxGridSize ? GridSize : 0; }
    bool inGrid(int c, int r) const { return c >= 1 && r >= 1 && c <= side() && r <= side(); }

    // 1-based square access; callers keep c and r within 1..23.
    std::uint8_t square(int c, int r) const { return Squares[c - 1][r - 1]; }
    void setSquare(int c, int r, std::uint8_t code) { Squares[c - 1][r - 1] = code; }
    SlotPair& slots(int c, int r) { return SquareSlots[c - 1][r - 1]; }
    const SlotPair& slots(int c, int r) const { return SquareSlots[c - 1][r - 1]; }

    // Inside the grid and not black.
    bool isWhite(int c, int r) const { return inGrid(c, r) && square(c, r) != BlackSquare; }
    bool isBlack(int c, int r) const { return inGrid(c, r) && square(c, r) == BlackSquare; }

    // Clue slot 1..180; any other slot (0 = none recorded) reads as empty.
    QByteArray clue(int slot) const {
        return slot >= 1 && slot <= kClueSlots ? Clues[slot - 1].bytes() : QByteArray();
    }
    void setClue(int slot, QByteArrayView text) {
        if (slot >= 1 && slot <= kClueSlots)
            Clues[slot - 1].setBytes(text);
    }
};

#pragma pack(pop)

static_assert(std::endian::native == std::endian::little, "the .xwd layout is little-endian");
static_assert(sizeof(PuzzleRecord) == 17818);
static_assert(offsetof(PuzzleRecord, GridSize) == 0);
static_assert(offsetof(PuzzleRecord, Squares) == 2);
static_assert(offsetof(PuzzleRecord, SquareMarks) == 531);
static_assert(offsetof(PuzzleRecord, SquareSlots) == 1060);
static_assert(offsetof(PuzzleRecord, Clues) == 3176);
static_assert(offsetof(PuzzleRecord, Byline) == 17756);
static_assert(offsetof(PuzzleRecord, Language) == 17817);
static_assert(sizeof(ShortString<kClueCapacity>) == 81);

inline constexpr qsizetype kPuzzleFileSize = sizeof(PuzzleRecord);

} // namespace quadrel
