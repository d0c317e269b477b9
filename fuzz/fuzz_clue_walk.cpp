// The clue editor's walks over any loaded record, driven by the bytes after
// it: every walk ends, and wherever it stops on an entry the state names that
// entry with its number and its place in entry order.
#include "clue_walk.h"
#include "fuzz_input.h"
#include "grid_geometry.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>


using namespace quadrel;

namespace {

void checkOnEntry(const WalkState& s, const std::map<std::tuple<int, int, char>, Entry>& entries) {
    const auto it = entries.find({s.column, s.row, s.direction});
    FUZZ_CHECK(it != entries.end());
    FUZZ_CHECK(it->second.number == s.number);
    FUZZ_CHECK(it->second.slot == s.slot);
    FUZZ_CHECK(s.hasEntry());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::LoadedInput in = fuzz::loadedInput(data, size);
    std::map<std::tuple<int, int, char>, Entry> entries;
    for (const Entry& e : NumberEntries(in.record))
        entries[{e.column, e.row, e.direction == Direction::Across ? 'a' : 'd'}] = e;

    // Without steps of its own the input walks forward through every entry, then back.
    QByteArray steps = in.rest.first(qMin<qsizetype>(64, in.rest.size())).toByteArray();
    if (steps.isEmpty())
        steps = QByteArray(170, '\x00') + QByteArray(170, '\x04');

    ClueWalk walk(in.record);
    bool threading = false;
    walk.restart(threading);
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const std::uint8_t step = std::uint8_t(steps[i]);
        const std::uint8_t arg = i + 1 < steps.size() ? std::uint8_t(steps[i + 1]) : 0;
        WalkGoal goal;
        goal.target = WalkTarget((step >> 3) % 4);
        if (threading && goal.target == WalkTarget::Undefined)
            goal.target = WalkTarget::Next; // the threading order has no such goal
        goal.highlightDir = 1 + (arg & 1);
        goal.square = Square{1 + (arg >> 1) % 23, 1 + arg % 23};
        if (goal.target == WalkTarget::Word) {
            const auto it = std::next(entries.begin(), entries.empty() ? 0 : arg % entries.size());
            if (it != entries.end())
                goal.word = it->second.word;
        }
        const WalkState before = walk.state;
        WalkOutcome outcome;
        switch (step % 6) {
        case 0: outcome = threading ? walk.ThreadNext(goal) : walk.WalkNext(goal); break;
        case 1: outcome = threading ? walk.ThreadNext(WalkGoal{}) : walk.WalkNext(goal); break;
        case 2: outcome = threading ? walk.ThreadPrev() : walk.WalkPrev(); break;
        case 3: threading = !threading; walk.restart(threading); continue;
        case 4: outcome = threading ? walk.ThreadPrev() : walk.WalkPrev(); break;
        default: walk.restart(threading); continue;
        }
        switch (outcome) {
        case WalkOutcome::Found:
        case WalkOutcome::PassedEnd: checkOnEntry(walk.state, entries); break;
        case WalkOutcome::WordLimit: FUZZ_CHECK(walk.state == before); break;
        case WalkOutcome::AtFirst:
            if (walk.state.slot != 0)
                checkOnEntry(walk.state, entries);
            break;
        case WalkOutcome::NoEntries: FUZZ_CHECK(entries.empty()); break;
        }
    }
    return 0;
}
