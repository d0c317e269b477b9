// Composing every page kind of a full 23 x 23 puzzle with 179 clues, and
// writing the PDF, in process; and the manuscript grid picture of it in each
// format the clipboard and the picture files use.
#include "grid_picture.h"
#include "metafile_writer.h"
#include "page_composer.h"
#include "pdf_writer.h"
#include "picture_formats.h"
#include "puzzle_file.h"

#include <QBuffer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

using namespace quadrel;

namespace {

const PuzzleRecord& fullPuzzle() {
    // The fixture is read once, on the first call, and shared by every benchmark; whether the read
    // succeeded is not checked.
    static const PuzzleRecord record = [] {
        PuzzleRecord r{};
        readPuzzleFile(QStringLiteral(QUADREL_FIXTURES_DIR "/full23.xwd"), r);
        return r;
    }();
    return record;
}

PageOptions allKinds(PageDesign design) {
    PageOptions o;
    o.design = design;
    o.pages = PageChoices{true, true, true, true, true};
    o.title = QStringLiteral("full23");
    o.statisticsLine = QStringLiteral("Size of Grid: 23\u00D7      Black Squares: 119 / Par: 88      Word Count: 179 / Par: 170");
    return o;
}

void BM_ComposeAllKinds(benchmark::State& state) {
    // Argument 0 measures the print design and 1 the PDF design.
    const PageDesign design = state.range(0) == 0 ? PageDesign::Print : PageDesign::Pdf;
    const PageOptions options = allKinds(design);
    size_t pages = 0;
    for (auto _ : state) {
        const PageDocument doc = ComposePages(fullPuzzle(), PageSettings{}, options);
        pages = doc.pages.size();
        benchmark::DoNotOptimize(pages);
    }
    // Reports the page count of the last composition.
    state.counters["pages"] = double(pages);
    state.SetLabel(design == PageDesign::Print ? "print design" : "PDF design");
}
BENCHMARK(BM_ComposeAllKinds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State& state) {
    // The pages are composed once, so only the PDF writing is timed.
    const PageDocument doc = ComposePages(fullPuzzle(), PageSettings{}, allKinds(PageDesign::Pdf));
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new buffer each iteration, so `bytes` is the size of one PDF.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writePdf(doc, &buffer, QStringLiteral("full23"));
        bytes = buffer.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

// The clipboard makes the EMF, the SVG and the picture before the progress
// window shows: this is the wait a user has after choosing a menu item.
void BM_GridPicture(benchmark::State& state) {
    // The picture is made once outside the loop, so only the conversion to each format is timed.
    const GridPicture picture =
        MakeGridPicture(fullPuzzle(), PictureKind::ManuscriptSolution, QStringLiteral("Arial"));
    // DenseRange(0, 4) runs formats 0 to 4, and 4 falls to the EPS default.
    const int format = int(state.range(0));
    qint64 bytes = 0;
    for (auto _ : state) {
        switch (format) {
        case 0: bytes = gridPictureEmf(picture, QStringLiteral("full23.rtf")).size(); break;
        case 1: bytes = gridPictureWmf(picture).size(); break;
        case 2: bytes = gridPictureSvg(picture).size(); break;
        case 3: bytes = gridPictureImage(picture, 3).sizeInBytes(); break;
        default: bytes = gridPictureEps(picture).size(); break;
        }
        benchmark::DoNotOptimize(bytes);
    }
    // Indexed by `format` in the same order as the switch cases.
    const char* const names[] = {"EMF", "WMF", "SVG", "picture at 3 pixels a unit", "EPS"};
    state.SetLabel(names[format]);
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_GridPicture)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform unless one is already set, so the benchmark runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any benchmark draws a picture or a page.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
