// The clue list lines of any loaded record: each line names its entry again,
// and any text taken for a line (the bytes after the record) is either
// refused or names an entry that is in the grid.
#include "clue_text.h"
#include "fuzz_input.h"
#include "grid_geometry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>


using namespace quadrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::LoadedInput in = fuzz::loadedInput(data, size);
    for (const Entry& e : NumberEntries(in.record)) {
        const QByteArray line = listLine(e.number, e.clue, e.word);
        (void)displayText(line);
        if (e.word.contains('|'))
            continue; // a square no editing puts there: the line cannot be told from its clue
        const ListLineKey key = parseListLine(line);
        FUZZ_CHECK(key.number == e.number && key.word == e.word);
        const std::optional<Entry> back = entryOfListLine(in.record, line, e.direction);
        FUZZ_CHECK(back && back->column == e.column && back->row == e.row);
    }
    for (const Direction d : {Direction::Across, Direction::Down}) {
        const std::optional<Entry> named = entryOfListLine(in.record, in.rest, d);
        if (named) {
            const ListLineKey key = parseListLine(in.rest);
            FUZZ_CHECK(named->direction == d && named->number == key.number && named->word == key.word);
        }
    }
    return 0;
}
