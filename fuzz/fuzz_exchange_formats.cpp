// The readers of other puzzle formats: any bytes either give a record or a
// FormatError, never a crash; a record read is written and read back the same.
#include "exchange_formats.h"
#include "fuzz_check.h"

#include <cstdint>
#include <cstring>

using namespace quadrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (ExchangeFormat format : {ExchangeFormat::Puz, ExchangeFormat::Ipuz, ExchangeFormat::Jpz}) {
        try {
            const ImportedPuzzle first = importPuzzle(bytes, format);
            const ImportedPuzzle again = importPuzzle(exportPuzzle(first.record, first.title, format), format);
            FUZZ_CHECK(std::memcmp(again.record.Squares, first.record.Squares, sizeof first.record.Squares) == 0);
        } catch (const FormatError&) {
        }
    }
    return 0;
}
