// The clue bank: harvesting 1,000 puzzles, searches in a bank of 100,000
// clues (goal: a search well under 10 ms, so the window can search as the
// user types without leaving the user-interface thread), and importing a
// CSV of a million clues (78 MB; goal: under 30 s and 200 MB at the peak,
// the whole command measured by bench/cluebank_import.sh).
#include "bank_csv.h"
#include "clue_bank.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace quadrel;

namespace {

const char* const kWords[] = {"feline", "friend", "poem", "praise", "river", "bank", "old", "city", "capital",
                              "Greek", "letter", "flower", "opera", "singer", "tree", "French", "article", "note",
                              "movie", "star", "ocean", "bird", "island", "queen", "ancient", "sport", "team"};

// A bank of `n` made-up clues, answers of 3 to 15 letters, kept between runs.
ClueBank& bigBank(int n) {
    // Both statics are built on the first call only and kept for every benchmark in the process,
    // so the `n` of later calls is ignored; the bank is constructed after the directory and so is
    // destroyed before it at exit, while its file still exists.
    static QTemporaryDir dir;
    static std::unique_ptr<ClueBank> bank;
    if (!bank) {
        bank = std::make_unique<ClueBank>(dir.filePath("bench.db"));
        // A fixed seed of 17 gives the same bank on every run, so timings compare between runs.
        QRandomGenerator rnd(17);
        bank->transaction([&] {
            for (int i = 0; i < n; ++i) {
                QString answer;
                // bounded(13) yields 0 to 12, so answers have 3 to 15 letters.
                const int length = 3 + int(rnd.bounded(13));
                for (int k = 0; k < length; ++k)
                    answer += QChar(u'A' + int(rnd.bounded(26)));
                QStringList clue;
                // bounded(5) yields 0 to 4, so each clue has 2 to 6 words drawn from kWords.
                for (int w = 0, words = 2 + int(rnd.bounded(5)); w < words; ++w)
                    clue << kWords[rnd.bounded(int(std::size(kWords)))];
                // All clues share one source file name and one date.
                bank->add(answer, clue.join(u' '), "bench.xwd", "2026-01-01");
            }
        });
    }
    return *bank;
}

void BM_SearchByPattern(benchmark::State& state) {
    ClueBank& bank = bigBank(100000);
    // The loop takes these five patterns in turn, so consecutive iterations never repeat the
    // previous query.
    const QStringList patterns = {"?A??E", "C?T", "S????????", "??R??N?", "QU???"};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bank.byAnswer(patterns[i++ % patterns.size()]));
    // Reports the bank's real size, which is whatever the first caller of bigBank asked for.
    state.counters["clues"] = bank.size();
}
BENCHMARK(BM_SearchByPattern)->Unit(benchmark::kMillisecond);

void BM_SearchByWords(benchmark::State& state) {
    ClueBank& bank = bigBank(100000);
    // Queries are taken in turn, and each call passes a limit of 200 to byWords.
    const QStringList queries = {"feline", "greek letter", "opera sing*", "ancient capital city"};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(bank.byWords(queries[i++ % queries.size()], 200));
}
BENCHMARK(BM_SearchByWords)->Unit(benchmark::kMillisecond);

void BM_MostUsed(benchmark::State& state) {
    ClueBank& bank = bigBank(100000);
    for (auto _ : state)
        benchmark::DoNotOptimize(bank.mostUsed("CAT"));
}
BENCHMARK(BM_MostUsed)->Unit(benchmark::kMicrosecond);

void BM_Harvest1000Puzzles(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = QStringLiteral(QUADREL_FIXTURES_DIR "/full15.xwd");
    for (int i = 0; i < 1000; ++i)
        QFile::copy(source, dir.filePath(QStringLiteral("p%1.xwd").arg(i, 4, 10, QChar(u'0'))));
    const QStringList files = puzzleFilesIn(dir.path());
    int run = 0;
    for (auto _ : state) {
        // Each iteration harvests into a new file (bank0.db, bank1.db, ...), so the second run
        // starts from an empty bank instead of counting into the first run's clues.
        ClueBank bank(dir.filePath(QStringLiteral("bank%1.db").arg(run++)));
        const HarvestResult result = bank.harvest(files);
        state.counters["clues"] = result.clues;
    }
}
BENCHMARK(BM_Harvest1000Puzzles)->Unit(benchmark::kMillisecond)->Iterations(2);

// A million made-up rows as the exchange writes them, about 78 MB.
QString millionRowCsv(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("million.csv"));
    QFile out(path);
    // On failure the path is empty, and the benchmark then imports from an empty path.
    if (!out.open(QIODevice::WriteOnly))
        return {};
    QRandomGenerator rnd(17);
    // The header row comes first, and every row ends in CR LF.
    QByteArray chunk = "answer,clue,source,date,count\r\n";
    for (int i = 0; i < 1000000; ++i) {
        QByteArray answer;
        for (int k = 0, length = 3 + int(rnd.bounded(13)); k < length; ++k)
            answer += char('A' + rnd.bounded(26));
        QByteArrayList clue;
        for (int w = 0, words = 2 + int(rnd.bounded(5)); w < words; ++w)
            clue << kWords[rnd.bounded(int(std::size(kWords)))];
        QByteArray text = clue.join(' ');
        // About one row in five gets its text quoted with a comma inside, e.g. `poem river`
        // becomes `"poem river, e.g."`, so the reader's quoted-field path is measured.
        if (rnd.bounded(5) == 0)
            text = '"' + text + ", e.g.\"";
        // The source holds a number from 0 to 9999, the month runs from 1 to 9, the day from 10 to
        // 19 and the count from 1 to 9.
        chunk += answer + ',' + text + ",puzzle" + QByteArray::number(rnd.bounded(10000)) + ".xwd (Ann Author),2026-0" +
                 QByteArray::number(1 + rnd.bounded(9)) + "-1" + QByteArray::number(rnd.bounded(10)) + ',' +
                 QByteArray::number(1 + rnd.bounded(9)) + "\r\n";
        // The text is written out in pieces of just over 1 MiB (1 << 20 = 1,048,576 bytes), so
        // building the file never holds all 78 MB in memory.
        if (chunk.size() > (1 << 20)) {
            out.write(chunk);
            chunk.clear();
        }
    }
    // Writes the last piece, which is smaller than 1 MiB.
    out.write(chunk);
    return path;
}

qint64 peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    return usage.ru_maxrss / 1024;
}

void BM_ImportMillionRowCsv(benchmark::State& state) {
    QTemporaryDir dir;
    const QString csv = millionRowCsv(dir);
    // ru_maxrss is the process's high-water mark, so this already includes writing the CSV and any
    // earlier benchmarks in the process, and MB_peak can never be below it.
    const qint64 before = peakMegabytes();
    int run = 0;
    for (auto _ : state) {
        ClueBank bank(dir.filePath(QStringLiteral("import%1.db").arg(run++)));
        const BankImport done = importBankCsv(bank, csv);
        state.counters["rows"] = done.rows;
    }
    state.counters["MB_file"] = double(QFile(csv).size()) / (1 << 20);
    state.counters["MB_peak"] = double(peakMegabytes());
    state.counters["MB_peak_before"] = double(before);
}
// A single import, because one import takes seconds.
BENCHMARK(BM_ImportMillionRowCsv)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
