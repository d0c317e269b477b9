/*
 * Fills the open squares of a grid from a word index by backtracking search, and ranks the words
 * that fit one entry. slotsOf turns the record's entries into slots that know, for each square,
 * the (slot, place) of the entry crossing there. Solver keeps one bit set of candidate word
 * indexes per slot and narrows these by assignment and by propagation over crossing letters; each
 * replaced set goes on a trail, so a failed branch is undone by popping back to a saved mark. run
 * sets the clock and limit, then runSearch builds the starting sets, propagates once and repeats
 * the search with restarts until it finds a fill, exhausts the search, is cancelled or runs out of
 * time. wordChoices uses the same slots and per-letter counts without any search.
 */
#include "autofill.h"

#include <QElapsedTimer>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>

namespace quadrel {

namespace {

using Set = std::vector<std::uint64_t>;

// One entry of the grid seen as a constraint; active is false for entries the search must leave as
// they are.
struct Slot {
    Entry entry;
    int length = 0;
    // Example: in a 5-wide grid the square at row 2, column 3 is 1 * 5 + 3 - 1 = 7.
    std::vector<int> cells;                    // (row - 1) * n + column - 1
    // An across slot holds the down slot crossing each of its squares and the place within it, and
    // the reverse; (-1, -1) marks a square no entry of the other direction covers.
    std::vector<std::pair<int, int>> crossing; // per place: (slot, place), or (-1, -1)
    bool active = true;
};

// The number of words left in a candidate set, used both as the emptiness test and as the size
// that chooseSlot compares.
int count(const Set& s) {
    int n = 0;
    for (std::uint64_t b : s)
        n += std::popcount(b);
    return n;
}

QString nameOf(const Entry& e) {
    return QStringLiteral("%1 %2").arg(e.number).arg(e.direction == Direction::Across ? "Across" : "Down");
}

// The entries of a record as slots, crossings joined.
std::vector<Slot> slotsOf(const PuzzleRecord& record) {
    const int n = record.side();
    std::vector<Slot> slots;
    // Maps from square to the (slot, place) of the across or down entry covering it, filled during
    // the first pass so the second pass can join crossings.
    std::vector<std::pair<int, int>> acrossAt(size_t(n * n), {-1, -1}), downAt(size_t(n * n), {-1, -1});
    for (const Entry& e : NumberEntries(record)) {
        Slot s;
        s.entry = e;
        s.length = e.length();
        const bool across = e.direction == Direction::Across;
        for (int i = 0; i < s.length; ++i) {
            const int c = e.column + (across ? i : 0);
            const int r = e.row + (across ? 0 : i);
            const int cell = (r - 1) * n + c - 1;
            s.cells.push_back(cell);
            (across ? acrossAt : downAt)[size_t(cell)] = {int(slots.size()), i};
        }
        slots.push_back(std::move(s));
    }
    // Crossings are joined only after every entry has been seen, since a down entry may come later
    // than the across entry it crosses.
    for (Slot& s : slots) {
        const bool across = s.entry.direction == Direction::Across;
        for (int cell : s.cells)
            s.crossing.push_back((across ? downAt : acrossAt)[size_t(cell)]);
    }
    return slots;
}

// Holds the search state; domain_, word_ and the two trails change together, and every change made
// under a trail mark must be undone before trying the next word.
class Solver {
public:
    Solver(const PuzzleRecord& record, const WordIndex& words, const FillOptions& options)
        : record_(record)
        , words_(words)
        , options_(options)
        , alphabet_(words.alphabetSize())
        , slots_(slotsOf(record))
        , random_(options.seed ? *options.seed : std::random_device{}()) {}

    FillResult run();

private:
    FillResult runSearch();
    const WordIndex::Length& lengthOf(int s) const { return words_.ofLength(slots_[size_t(s)].length); }
    std::uint64_t lettersAt(int s, int place) const;
    bool restrict(int s, int place, std::uint64_t letters);
    bool setDomain(int s, Set domain);
    bool propagate(std::vector<int> queue);
    bool assign(int s, int word);
    void undo(size_t mark);
    int chooseSlot() const;
    bool search();
    bool outOfTime();

    const PuzzleRecord& record_;
    const WordIndex& words_;
    const FillOptions& options_;
    const int alphabet_;
    std::vector<Slot> slots_;
    // Per slot, a bit set of word indexes into the index's list of that slot's length; bit w of
    // block w / 64 is word w.
    std::vector<Set> domain_;
    std::vector<int> word_; // assigned word, -1 none
    // Grows each time a slot's set is emptied or all its candidates fail; chooseSlot divides by
    // it, so slots that often fail are tried earlier. It is kept across restarts.
    std::vector<double> weight_;
    // (slot, set before the change) for each set replaced, newest last, so undo can restore sets
    // in reverse order.
    std::vector<std::pair<int, Set>> trail_;
    std::vector<std::pair<int, int>> assignTrail_; // (slot, previous word)
    std::mt19937 random_;
    QElapsedTimer clock_;
    qint64 limitMs_ = 0;
    long long steps_ = 0;
    long long failures_ = 0;
    long long failureLimit_ = 0;
    bool stop_ = false;
    bool restart_ = false;
    bool exhausted_ = false;
    int active_ = 0;
    int done_ = 0;
};

// Bit c of the result is set when at least one word still in slot s has alphabet letter c at
// place; it stops scanning the blocks for a letter at its first hit.
std::uint64_t Solver::lettersAt(int s, int place) const {
    const WordIndex::Length& l = lengthOf(s);
    const Set& d = domain_[size_t(s)];
    std::uint64_t letters = 0;
    for (int c = 0; c < alphabet_; ++c) {
        const std::uint64_t* bits = l.set(place, c, alphabet_);
        for (int b = 0; b < l.blocks; ++b) {
            if (d[size_t(b)] & bits[b]) {
                letters |= std::uint64_t(1) << c;
                break;
            }
        }
    }
    return letters;
}

bool Solver::setDomain(int s, Set domain) {
    // The old set goes on the trail even when the new one is empty, so undo always restores what
    // the failed step changed.
    trail_.emplace_back(s, std::move(domain_[size_t(s)]));
    domain_[size_t(s)] = std::move(domain);
    return count(domain_[size_t(s)]) > 0;
}

// Keeps in slot s only the words with one of `letters` at `place`. False when
// none is left; the slot is queued by the caller when it changed.
bool Solver::restrict(int s, int place, std::uint64_t letters) {
    const WordIndex::Length& l = lengthOf(s);
    Set allowed(size_t(l.blocks), 0);
    for (int c = 0; c < alphabet_; ++c) {
        if (!(letters >> c & 1))
            continue;
        const std::uint64_t* bits = l.set(place, c, alphabet_);
        for (int b = 0; b < l.blocks; ++b)
            allowed[size_t(b)] |= bits[b];
    }
    // The new set is the old one intersected with the union of the allowed letters' word sets, so
    // it can only shrink.
    Set next = domain_[size_t(s)];
    for (int b = 0; b < l.blocks; ++b)
        next[size_t(b)] &= allowed[size_t(b)];
    return setDomain(s, std::move(next));
}

// Revises crossings until nothing changes: for each slot taken from the queue, each active
// crossing loses the words whose letter at the shared square is not possible in this slot. A slot
// is queued once at a time, and a changed slot is queued again so its own crossings are revised
// from it in turn.
bool Solver::propagate(std::vector<int> queue) {
    std::vector<bool> queued(slots_.size(), false);
    for (int s : queue)
        queued[size_t(s)] = true;
    while (!queue.empty()) {
        const int s = queue.back();
        queue.pop_back();
        queued[size_t(s)] = false;
        const Slot& slot = slots_[size_t(s)];
        for (int place = 0; place < slot.length; ++place) {
            const auto [q, qPlace] = slot.crossing[size_t(place)];
            if (q < 0 || !slots_[size_t(q)].active)
                continue;
            const std::uint64_t here = lettersAt(s, place);
            const std::uint64_t there = lettersAt(q, qPlace);
            // Nothing to remove: every letter the crossing allows there is also possible here.
            if ((there & ~here) == 0)
                continue;
            if (!restrict(q, qPlace, here & there)) {
                // The emptied slot is the one blamed, which raises its priority in chooseSlot.
                weight_[size_t(q)] += 1;
                return false;
            }
            if (!queued[size_t(q)]) {
                queued[size_t(q)] = true;
                queue.push_back(q);
            }
        }
    }
    return true;
}

// Records the slot's previous word so search can restore word_, then narrows the slot to the
// single word and propagates from it and from every same-length slot that lost it.
bool Solver::assign(int s, int word) {
    assignTrail_.emplace_back(s, word_[size_t(s)]);
    word_[size_t(s)] = word;
    const WordIndex::Length& l = lengthOf(s);
    Set only(size_t(l.blocks), 0);
    // Example: word 70 sets bit 6 of block 1.
    only[size_t(word / 64)] = std::uint64_t(1) << (word % 64);
    // This cannot empty the set, but the call puts the old set on the trail.
    if (!setDomain(s, only))
        return false;
    std::vector<int> changed{s};
    // No word twice: it leaves every other entry of its length.
    for (size_t q = 0; q < slots_.size(); ++q) {
        // Same-length slots share one word list, so the same index means the same word.
        if (int(q) == s || !slots_[q].active || slots_[q].length != slots_[size_t(s)].length)
            continue;
        if (domain_[q][size_t(word / 64)] >> (word % 64) & 1) {
            Set next = domain_[q];
            next[size_t(word / 64)] &= ~(std::uint64_t(1) << (word % 64));
            if (!setDomain(int(q), std::move(next)))
                return false;
            changed.push_back(int(q));
        }
    }
    return propagate(changed);
}

void Solver::undo(size_t mark) {
    while (trail_.size() > mark) {
        domain_[size_t(trail_.back().first)] = std::move(trail_.back().second);
        trail_.pop_back();
    }
}

// Picks the unassigned active slot with the fewest candidates per unit of weight, the first such
// slot on ties; -1 once every active slot has a word, which search takes as solved. Example: 12
// candidates and weight 3 give 4, which is chosen over 6 candidates at weight 1.
int Solver::chooseSlot() const {
    int best = -1;
    double bestValue = 0;
    for (size_t s = 0; s < slots_.size(); ++s) {
        if (!slots_[s].active || word_[s] >= 0)
            continue;
        const double value = count(domain_[s]) / weight_[s];
        if (best < 0 || value < bestValue) {
            best = int(s);
            bestValue = value;
        }
    }
    return best;
}

bool Solver::outOfTime() {
    if (stop_)
        return true;
    // Cancellation, time and progress are checked only once every 64 steps; between checks the
    // last stop_ stands.
    if ((steps_ & 63) == 0) {
        if ((options_.cancel && options_.cancel->load()) || clock_.elapsed() > limitMs_)
            stop_ = true;
        if (options_.progress && active_ > 0)
            options_.progress(double(done_) / active_);
    }
    return stop_;
}

// Depth-first search: tries the chosen slot's candidates from best to worst, recursing after each
// assignment that propagates, and undoes both trails before the next candidate. It returns false
// on a stop, a restart request or when every candidate failed.
bool Solver::search() {
    const int s = chooseSlot();
    if (s < 0)
        return true;
    const WordIndex::Length& l = lengthOf(s);
    std::vector<int> candidates;
    for (int b = 0; b < l.blocks; ++b) {
        for (std::uint64_t m = domain_[size_t(s)][size_t(b)]; m; m &= m - 1)
            candidates.push_back(b * 64 + std::countr_zero(m));
    }
    // Look ahead: a word is as good as the room it leaves its tightest
    // crossing entry (how many of that entry's candidates keep its letter).
    const Slot& slot = slots_[size_t(s)];
    // Only open crossings count: unassigned, active slots with a crossing entry at that place.
    std::vector<std::pair<int, std::vector<int>>> room; // place, candidates left per letter
    for (int place = 0; place < slot.length; ++place) {
        const auto [q, qPlace] = slot.crossing[size_t(place)];
        if (q < 0 || !slots_[size_t(q)].active || word_[size_t(q)] >= 0)
            continue;
        const WordIndex::Length& ql = lengthOf(q);
        std::vector<int> perLetter(size_t(alphabet_), 0);
        for (int c = 0; c < alphabet_; ++c) {
            const std::uint64_t* bits = ql.set(qPlace, c, alphabet_);
            int n = 0;
            for (int b = 0; b < ql.blocks; ++b)
                n += std::popcount(domain_[size_t(q)][size_t(b)] & bits[b]);
            perLetter[size_t(c)] = n;
        }
        room.emplace_back(place, std::move(perLetter));
    }
    // The noise is smaller than most differences in log room, so it mostly reorders near ties and
    // makes restarts try different orders.
    std::uniform_real_distribution<double> noise(0.0, 0.5);
    std::vector<std::pair<double, int>> ranked;
    ranked.reserve(candidates.size());
    for (int w : candidates) {
        // Example: a score of 50 gives 2.5; crossings left with 20 and 1 words add log 20 (about
        // 3.0) and log 1 (0), for 5.5 plus noise. A crossing left with 0 adds -1000, which no
        // score (at most 100 * 0.05 = 5) can make up.
        double value = l.scores[size_t(w)] * 0.05;
        for (const auto& [place, perLetter] : room) {
            const int left = perLetter[l.letters[size_t(w * slot.length + place)]];
            value += left > 0 ? std::log(double(left)) : -1000.0;
        }
        ranked.emplace_back(value + noise(random_), w);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    candidates.clear();
    for (const auto& [value, w] : ranked) {
        // The list is sorted in descending order, so every value after this one is a dead end too.
        if (value < -500)
            break; // a dead end for some crossing
        candidates.push_back(w);
    }
    for (int w : candidates) {
        ++steps_;
        if (outOfTime())
            return false;
        const size_t mark = trail_.size();
        const size_t assignMark = assignTrail_.size();
        // done_ counts the slots assigned on the current path; it feeds the progress share.
        ++done_;
        if (assign(s, w) && search())
            return true;
        --done_;
        undo(mark);
        while (assignTrail_.size() > assignMark) {
            word_[size_t(assignTrail_.back().first)] = assignTrail_.back().second;
            assignTrail_.pop_back();
        }
        // A stop or restart must unwind the whole recursion without counting more failures.
        if (stop_ || restart_)
            return false;
        // Each failed candidate counts toward this run's limit; passing it abandons the run so a
        // new one can start with the weights learned so far.
        if (++failures_ > failureLimit_) {
            restart_ = true;
            return false;
        }
    }
    // Reached only when every candidate failed, making this slot more likely to be chosen first.
    weight_[size_t(s)] += 1;
    return false;
}

// The limit in milliseconds; a limit past a year (or not a number) is none,
// rather than an overflow that would stop the search at once.
qint64 limitInMilliseconds(double seconds) {
    constexpr double kYear = 365.0 * 24 * 3600;
    // NaN and negative values fail the first test and also mean no limit. Example: 60 seconds
    // gives 60000.
    if (!(seconds >= 0) || seconds > kYear)
        return std::numeric_limits<qint64>::max();
    return qint64(seconds * 1000);
}

FillResult Solver::run() {
    // A valid start from the options makes time already spent, such as reading the word lists,
    // count against the limit.
    if (options_.started.isValid())
        clock_ = options_.started;
    else
        clock_.start();
    limitMs_ = limitInMilliseconds(options_.timeoutSeconds);
    FillResult result = runSearch();
    result.seconds = double(clock_.elapsed()) / 1000;
    return result;
}

FillResult Solver::runSearch() {
    FillResult result;
    result.record = record_;
    const int n = record_.side();
    domain_.resize(slots_.size());
    word_.assign(slots_.size(), -1);
    weight_.assign(slots_.size(), 1.0);
    const auto selected = [&](const Slot& s) {
        if (options_.onlyEntries.empty())
            return true;
        return std::any_of(options_.onlyEntries.begin(), options_.onlyEntries.end(), [&](const auto& e) {
            return e.first == Square{s.entry.column, s.entry.row} && e.second == s.entry.direction;
        });
    };
    std::vector<int> all;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // A pattern of the grid's letters with zero at empty or query squares, the wildcard form
        // that matching expects.
        QByteArray pattern(s.length, '\0');
        bool complete = true;
        for (int p = 0; p < s.length; ++p) {
            const int cell = s.cells[size_t(p)];
            const std::uint8_t code = record_.square(cell % n + 1, cell / n + 1);
            const bool letter = code != EmptySquare && code != QuerySquare;
            pattern[p] = letter ? char(code) : '\0';
            complete = complete && letter;
        }
        const std::vector<int> matches = words_.matching(pattern);
        const WordIndex::Length& l = words_.ofLength(s.length);
        domain_[i].assign(size_t(l.blocks), 0);
        for (int w : matches) {
            // Words below the minimum score are left out, except in an entry the grid already
            // finishes, whose own word stays possible whatever its score.
            if (l.scores[size_t(w)] >= options_.minScore || complete)
                domain_[i][size_t(w / 64)] |= std::uint64_t(1) << (w % 64);
        }
        // A finished entry that is no word of the lists is the constructor's
        // choice: it stays, and only its letters count.
        s.active = selected(s) && !(complete && matches.empty());
        if (!s.active)
            continue;
        all.push_back(int(i));
        ++active_;
        // An active entry with no candidate before any search means no fill exists, so the result
        // is proven and returned at once with no steps.
        if (count(domain_[i]) == 0) {
            result.trouble.append(nameOf(s.entry));
            result.proven = true;
            return result;
        }
    }
    // Propagates from every active slot once so the search starts arc-consistent; a failure here
    // also proves no fill exists.
    if (!propagate(all)) {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].active && count(domain_[i]) == 0)
                result.trouble.append(nameOf(slots_[i].entry));
        if (result.trouble.isEmpty())
            result.trouble.append(QStringLiteral("the crossing letters"));
        result.proven = true;
        return result;
    }
    // The trail length after the first propagation; undoing to it on a restart returns to the
    // propagated start rather than the raw sets.
    const size_t root = trail_.size();
    // The failure limit starts at 100 and grows per restart as limit * 3 / 2 + 10: 160, 250, 385
    // and so on, so later runs search longer.
    failureLimit_ = 100;
    // The time may be gone before the search begins (reading long word lists).
    stop_ = stop_ || clock_.elapsed() > limitMs_;
    bool solved = false;
    while (!solved && !stop_) {
        restart_ = false;
        failures_ = 0;
        done_ = 0;
        solved = search();
        // Searched to the end without reaching the limit: no fill exists.
        if (!solved && !restart_ && !stop_) {
            exhausted_ = true;
            break;
        }
        if (!solved) {
            undo(root);
            std::fill(word_.begin(), word_.end(), -1);
            assignTrail_.clear();
            failureLimit_ = failureLimit_ * 3 / 2 + 10;
        }
        // Refreshes stop_ for the loop test; it acts only when steps_ is a multiple of 64.
        outOfTime();
    }
    result.steps = steps_;
    result.cancelled = options_.cancel && options_.cancel->load();
    result.proven = exhausted_;
    if (!solved) {
        // When unfilled, the trouble list names up to three slots with the highest weight, and
        // only those that failed at least once.
        std::vector<int> order(slots_.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return weight_[size_t(a)] > weight_[size_t(b)]; });
        for (int i = 0; i < 3 && i < int(order.size()); ++i) {
            if (weight_[size_t(order[size_t(i)])] > 1)
                result.trouble.append(nameOf(slots_[size_t(order[size_t(i)])].entry));
        }
        return result;
    }
    // Only active slots with a word are written; the record's other squares stay as they were.
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].active || word_[i] < 0)
            continue;
        const QByteArray word = words_.word(slots_[i].length, word_[i]);
        for (int p = 0; p < slots_[i].length; ++p) {
            const int cell = slots_[i].cells[size_t(p)];
            result.record.setSquare(cell % n + 1, cell / n + 1, std::uint8_t(word[p]));
        }
    }
    result.filled = true;
    return result;
}

} // namespace

FillResult Autofill(const PuzzleRecord& record, const WordIndex& words, const FillOptions& options) {
    Solver solver(record, words, options);
    return solver.run();
}

// Returns an empty list when no entry starts at first in that direction. Each fitting word gets
// the smallest number of words it leaves in any crossing whose square is still open; it is sorted
// by score, then by that room, and cut to limit.
std::vector<WordChoice> wordChoices(const PuzzleRecord& record, const WordIndex& words, Square first,
                                    Direction direction, int limit) {
    const int n = record.side();
    const std::vector<Slot> slots = slotsOf(record);
    const auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& s) {
        return s.entry.column == first.column && s.entry.row == first.row && s.entry.direction == direction;
    });
    if (it == slots.end())
        return {};
    const auto patternOf = [&](const Slot& s) {
        QByteArray pattern(s.length, '\0');
        for (int p = 0; p < s.length; ++p) {
            const int cell = s.cells[size_t(p)];
            const std::uint8_t code = record.square(cell % n + 1, cell / n + 1);
            // Query squares become wildcards; every other code is passed on to matching as it is.
            pattern[p] = code == QuerySquare ? '\0' : char(code);
        }
        return pattern;
    };
    const QByteArray pattern = patternOf(*it);
    // For each open crossing square: how many words each letter there leaves the crossing entry.
    std::vector<std::pair<int, std::vector<int>>> room; // (place, count per alphabet index)
    for (int p = 0; p < it->length; ++p) {
        const auto [q, qPlace] = it->crossing[size_t(p)];
        // Only crossings at open squares count, since a letter already in the grid leaves the
        // crossing unchanged.
        if (q < 0 || pattern[p] != '\0')
            continue;
        const Slot& cross = slots[size_t(q)];
        const std::vector<int> fits = words.matching(patternOf(cross));
        std::vector<int> perLetter(size_t(words.alphabetSize()), 0);
        const WordIndex::Length& l = words.ofLength(cross.length);
        for (int w : fits)
            ++perLetter[l.letters[size_t(w * cross.length + qPlace)]];
        room.emplace_back(p, std::move(perLetter));
    }
    const WordIndex::Length& l = words.ofLength(it->length);
    std::vector<WordChoice> out;
    for (int w : words.matching(pattern)) {
        WordChoice c;
        c.word = words.word(it->length, w);
        c.score = l.scores[size_t(w)];
        c.crossingRoom = std::numeric_limits<int>::max();
        for (const auto& [place, perLetter] : room)
            c.crossingRoom = std::min(c.crossingRoom, perLetter[l.letters[size_t(w * it->length + place)]]);
        // With no open crossing the room stays 0, the same value a dead end gets.
        if (room.empty())
            c.crossingRoom = 0;
        out.push_back(std::move(c));
    }
    std::sort(out.begin(), out.end(), [](const WordChoice& a, const WordChoice& b) {
        return a.score != b.score ? a.score > b.score : a.crossingRoom > b.crossingRoom;
    });
    if (int(out.size()) > limit)
        out.resize(size_t(limit));
    return out;
}

} // namespace quadrel
