// Loading a full 23 x 23 puzzle and deriving everything the windows show from it.
#include "grid_geometry.h"
#include "grid_statistics.h"
#include "puzzle_file.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

using namespace quadrel;

namespace {

// A 23 x 23 grid with a half-turn symmetric pattern and every white square filled.
PuzzleRecord fullPuzzle() {
    PuzzleRecord r;
    // Every square, slot and clue starts as zero bytes before the size and squares are set.
    std::memset(&r, 0, sizeof r);
    r.GridSize = 23;
    // A fixed seed of 23 gives the same grid on every run.
    std::mt19937 rng(23);
    for (int c = 1; c <= 23; ++c) {
        for (int row = 1; row <= 23; ++row)
            r.setSquare(c, row, std::uint8_t('A' + rng() % 26));
    }
    // Each random square is mirrored through the centre, (c, row) to (24 - c, 24 - row); e.g. (1,
    // 1) pairs with (23, 23) and (12, 12) with itself, so repeats leave fewer than 80 black
    // squares.
    for (int i = 0; i < 40; ++i) {
        const int c = 1 + int(rng() % 23), row = 1 + int(rng() % 23);
        r.setSquare(c, row, BlackSquare);
        r.setSquare(24 - c, 24 - row, BlackSquare);
    }
    // Slots are numbered from 1 in the order NumberEntries returns entries, stored in the across
    // or down field of the entry's first square, and each slot is given the same clue.
    int slot = 0;
    for (const Entry& e : NumberEntries(r)) {
        ++slot;
        SlotPair& s = r.slots(e.column, e.row);
        (e.direction == Direction::Across ? s.AcrossSlot : s.DownSlot) = std::uint16_t(slot);
        r.setClue(slot, "A clue of a typical length for a daily puzzle");
    }
    return r;
}

void BM_LoadNumberAndAnalyse(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath("full23.xwd");
    // The file is written once; each iteration reads it back into the same record, so the timing
    // includes the file read.
    SavePuzzle(path, fullPuzzle());
    PuzzleRecord record;
    for (auto _ : state) {
        LoadPuzzle(path, record);
        const std::vector<Entry> entries = NumberEntries(record);
        const GridStatistics stats = ComputeStatistics(record);
        const QString line = statusLineText(record);
        benchmark::DoNotOptimize(entries.data());
        benchmark::DoNotOptimize(stats.totalLength);
        benchmark::DoNotOptimize(line.size());
    }
}
BENCHMARK(BM_LoadNumberAndAnalyse)->Unit(benchmark::kMicrosecond);

// The same derivation without the file read or the status line, so the difference between the two
// benchmarks is their cost.
void BM_NumberAndAnalyseInMemory(benchmark::State& state) {
    const PuzzleRecord record = fullPuzzle();
    for (auto _ : state) {
        const std::vector<Entry> entries = NumberEntries(record);
        const GridStatistics stats = ComputeStatistics(record);
        benchmark::DoNotOptimize(entries.data());
        benchmark::DoNotOptimize(stats.totalLength);
    }
}
BENCHMARK(BM_NumberAndAnalyseInMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
