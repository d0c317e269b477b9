// "Scan All" on the worst grid a user can make: 156 entries of one letter,
// every one like every other, 12,245 result lines. The list must appear in
// well under a second.
#include "entry_scan.h"
#include "grid_view.h"
#include "grid_state.h"
#include "puzzle_record.h"
#include "tool_panel.h"

#include <QApplication>
#include <QListWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

using namespace quadrel;

namespace {

// Black squares every fourth square of every fourth row, and pairs placed to
// split long entries: 156 entries, none shorter than three letters, so that
// each is like every other.
PuzzleRecord oneLetterGrid() {
    PuzzleRecord r;
    std::memset(&r, 0, sizeof r);
    r.GridSize = 23;
    for (int c = 1; c <= 23; ++c) {
        for (int row = 1; row <= 23; ++row)
            r.setSquare(c, row, c % 4 == 0 && row % 4 == 0 ? BlackSquare : 'E');
    }
    const std::pair<int, int> pairs[] = {{5, 19}, {13, 14}, {23, 15}, {11, 1}, {1, 1},   {1, 13},  {15, 10}, {1, 14},
                                         {14, 17}, {17, 13}, {23, 22}, {6, 17}, {7, 18}, {17, 18}, {17, 14}, {1, 18},
                                         {18, 19}, {6, 6},   {14, 7},  {13, 5}, {5, 7},  {5, 1}};
    for (auto [c, row] : pairs) {
        r.setSquare(c, row, BlackSquare);
        r.setSquare(24 - c, 24 - row, BlackSquare);
    }
    return r;
}

void BM_ScanAllResults(benchmark::State& state) {
    const PuzzleRecord record = oneLetterGrid();
    for (auto _ : state) {
        const std::vector<ScanResult> results = scanAll(record);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["lines"] = double(scanAll(record).size());
}
BENCHMARK(BM_ScanAllResults)->Unit(benchmark::kMillisecond);

// The button's whole work: the scan, the list filled and laid out, and the
// first lines painted.
void BM_ScanAllButton(benchmark::State& state) {
    Document().load(oneLetterGrid(), QString());
    GridEditState editState;
    GridView grid(Document(), editState);
    ToolPanel panel(grid);
    panel.resize(356, 900);
    panel.show();
    QApplication::processEvents();
    for (auto _ : state) {
        panel.scanAllEntries();
        panel.scanList()->repaint();
        QApplication::processEvents();
    }
    state.counters["lines"] = double(panel.scanList()->count());
}
BENCHMARK(BM_ScanAllButton)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    // Never the user's own settings or display.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
