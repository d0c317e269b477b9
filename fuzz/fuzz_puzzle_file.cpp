// Any bytes as a puzzle file: reading must refuse or accept them cleanly, and
// everything derived from an accepted record must stay inside its arrays.
#include "grid_geometry.h"
#include "grid_statistics.h"
#include "puzzle_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace quadrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath("fuzz.xwd");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    PuzzleRecord record{};
    try {
        readPuzzleFile(path, record);
    } catch (const PuzzleFileError&) {
        return 0;
    }
    for (const Entry& e : NumberEntries(record)) {
        if (e.word.isEmpty() || e.word.size() > 80 || e.clue.size() > 80)
            __builtin_trap();
    }
    const GridStatistics s = ComputeStatistics(record);
    (void)statusLineText(record);
    (void)s.averageLength();
    return 0;
}
