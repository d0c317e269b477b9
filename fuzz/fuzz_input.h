#pragma once
// Fuzz input as a loaded puzzle: what reading a file accepts, and the rest of
// the input for the target's own use.
#include "fuzz_check.h"
#include "puzzle_record.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quadrel::fuzz {

struct LoadedInput {
    PuzzleRecord record;
    QByteArrayView rest; // the bytes after the record
};

// The first 17818 bytes as a record (zeros after a short input). A grid size
// that reading would refuse is made one of the seven, so that every input
// reaches the code behind the reading.
inline LoadedInput loadedInput(const std::uint8_t* data, std::size_t size) {
    LoadedInput in;
    std::memset(&in.record, 0, sizeof in.record);
    const std::size_t n = size < sizeof in.record ? size : sizeof in.record;
    std::memcpy(&in.record, data, n);
    if (!isValidGridSize(in.record.GridSize))
        in.record.GridSize = std::int16_t(kGridSizes[std::uint16_t(in.record.GridSize) % kGridSizes.size()]);
    in.rest = QByteArrayView(reinterpret_cast<const char*>(data) + n, qsizetype(size - n));
    return in;
}

} // namespace quadrel::fuzz
