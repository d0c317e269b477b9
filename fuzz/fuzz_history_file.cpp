// The history file: any bytes read as lines and written back give the same
// bytes with each line end made CR LF (and empty lines gone); the lines read
// from that are the same lines.
#include "fuzz_check.h"
#include "puzzle_history.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>


using namespace quadrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList lines = parseHistory(bytes);
    const QByteArray written = historyText(lines);

    QByteArray expected;
    for (QByteArray line : bytes.toByteArray().replace('\r', '\n').split('\n')) {
        if (!line.isEmpty())
            expected += line + "\r\n";
    }
    FUZZ_CHECK(written == expected);
    FUZZ_CHECK(parseHistory(written) == lines);
    return 0;
}
