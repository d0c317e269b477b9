// Any bytes as each format: reading gives a record or a FormatError, never a
// crash; a record read is then written in every format and read back the
// same: squares, clues, byline and grid language (what a .puz cannot name
// aside), with nothing reported as not carried.
#include "fuzz_exchange.h"

#include <cstdint>
#include <cstring>

using namespace quadrel;
using namespace quadrel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (ExchangeFormat from : kExchangeFormats) {
        ImportedPuzzle first;
        try {
            first = importPuzzle(bytes, from);
        } catch (const FormatError&) {
            continue;
        }
        for (ExchangeFormat to : kExchangeFormats) {
            const ImportedPuzzle back = readOwnFile(exportPuzzle(first.record, first.title, to), to);
            const PuzzleRecord& a = first.record;
            const PuzzleRecord& b = back.record;
            FUZZ_CHECK(b.GridSize == a.GridSize);
            FUZZ_CHECK(std::memcmp(b.Squares, a.Squares, sizeof a.Squares) == 0);
            for (int slot = 1; slot <= kClueSlots; ++slot)
                FUZZ_CHECK(b.clue(slot) == a.clue(slot));
            FUZZ_CHECK(b.Byline.bytes() == a.Byline.bytes());
            checkLanguage(a, b, to);
            FUZZ_CHECK(back.notCarried.isEmpty());
        }
    }
    return 0;
}
