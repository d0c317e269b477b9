// Entry scan over any loaded record: every result names an entry of the grid
// with its word; Scan All lists each head before the entries like it, a
// repeat equals its head; Scan For finds exactly the entries holding the text.
#include "entry_scan.h"
#include "fuzz_input.h"
#include "grid_geometry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>


using namespace quadrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::LoadedInput in = fuzz::loadedInput(data, size);
    const std::vector<Entry> entries = NumberEntries(in.record);
    // Keyed by first square and direction, 1 for across and 2 for down, to match the direction
    // stored in each ScanResult.
    std::map<std::tuple<int, int, int>, QByteArray> words;
    for (const Entry& e : entries)
        words[{e.column, e.row, e.direction == Direction::Across ? 1 : 2}] = e.word;
    // Gives null for a result that names no entry of the grid.
    auto wordAt = [&](const ScanResult& r) -> const QByteArray* {
        auto it = words.find({r.column, r.row, r.direction});
        return it == words.end() ? nullptr : &it->second;
    };

    const std::vector<ScanResult> all = scanAll(in.record);
    const std::size_t n = entries.size();
    // At most each head plus each pair of entries: n = 4 allows 4 * 3 / 2 + 4 = 10 lines, and n =
    // 0 allows none.
    FUZZ_CHECK(all.size() <= n * (n - 1) / 2 + n);
    QByteArray head;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const ScanResult& r = all[i];
        const QByteArray* word = wordAt(r);
        FUZZ_CHECK(word && *word == r.word);
        if (r.kind == ScanResult::Kind::Head) {
            head = r.word;
            // A head is never the last line and is always followed by at least one entry that is
            // similar to it or repeats it.
            FUZZ_CHECK(i + 1 < all.size() && all[i + 1].kind != ScanResult::Kind::Head);
        } else {
            FUZZ_CHECK(i > 0 && (r.kind == ScanResult::Kind::Similar || r.kind == ScanResult::Kind::Repeat));
            FUZZ_CHECK(isSimilar(head, r.word));
            // A line is a Repeat exactly when its word equals its head's word.
            FUZZ_CHECK((r.kind == ScanResult::Kind::Repeat) == (r.word == head));
        }
        // Each line's text ends with its word, and a Repeat line has one more blank after the
        // word.
        FUZZ_CHECK(r.lineText().endsWith(r.word + (r.kind == ScanResult::Kind::Repeat ? " " : "")));
    }

    // The search text is at most the first 8 bytes after the record.
    const QByteArray text = in.rest.first(qMin<qsizetype>(8, in.rest.size())).toByteArray();
    const std::vector<ScanResult> found = scanFor(in.record, text);
    std::size_t holding = 0;
    for (const Entry& e : entries)
        holding += !text.isEmpty() && e.word.contains(text);
    FUZZ_CHECK(found.size() == holding);
    for (const ScanResult& r : found) {
        const QByteArray* word = wordAt(r);
        // A Scan For line is the bare word.
        FUZZ_CHECK(word && *word == r.word && r.word.contains(text) && r.lineText() == r.word);
    }
    return 0;
}
