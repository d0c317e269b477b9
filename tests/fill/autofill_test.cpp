/*
 * Builds a small word index from a fixed list and checks pattern lookup, the layering of lists and
 * accented words, then runs Autofill on 3 x 3 grids. The fills must use only listed words, each
 * once, and keep the letters already in the grid; the time limit must separate proven failures
 * from searches cut short; a seed must repeat a fill and a minimum score must keep low-scoring
 * words out. wordChoices is checked for its ranking and for counting room in crossing entries, and
 * entriesWithoutFill for which entries it flags and the squares they cover.
 */
#include "autofill.h"
#include "fill_health.h"
#include "test_support.h"

#include <QSet>

#include <chrono>
#include <limits>
#include <thread>

using namespace quadrel;
using quadrel::test::makeRecord;

namespace {

// CAB ORE TEN across and COT ARE BEN down make a square of six words.
const char* const kWords = "CAT;80\nCAR;60\nCAB\nORE\nCOT\nBEN\nARE\nTEA\nATE\nEAT\nRAT\nTAR\nART\nERA\nACE\nACT\nTEN\nNET\nAND\n"
                           "CARE\nRACE\nACRE\nEARN\nNEAR\nTEAR\nRATE\nCARTE\nTRACE\nREACT\nCRATE\ncaf\u00E9\ndon't\n";

// A number after a semicolon is the word's score, as CAT;80 and the layered case show; other lines
// carry only the word.
WordIndex smallIndex() {
    WordIndex index;
    index.addText(QByteArray(kWords));
    return index;
}

// The independent check of a fill: every entry is a word of the list, no
// word twice, and every square of an entry holds a letter.
void expectSound(const PuzzleRecord& r, const WordIndex& index) {
    QSet<QByteArray> seen;
    for (const Entry& e : NumberEntries(r)) {
        SCOPED_TRACE(e.word.toStdString());
        // A zero byte in an entry's word marks a square left empty.
        EXPECT_FALSE(e.word.contains('\0'));
        // matching a complete word acts as a membership check: a filled entry must match exactly
        // one listed word.
        EXPECT_EQ(index.matching(e.word).size(), 1u);
        EXPECT_FALSE(seen.contains(e.word));
        seen.insert(e.word);
    }
}

} // namespace

TEST(WordIndex, FindsWordsByLettersAtPlacesAndFoldsToTheLetterSet) {
    const WordIndex index = smallIndex();
    const struct {
        const char* pattern;
        QList<QByteArray> words;
    } cases[] = {
        {"C.T", {"CAT", "COT"}},
        {"..E", {"ARE", "ATE", "ACE", "ORE"}},
        {"....", {"CARE", "RACE", "ACRE", "EARN", "NEAR", "TEAR", "RATE"}},
        {"Q..", {}},
        {"CAF\xC9", {}}, // not an English word: left out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        QList<QByteArray> found;
        const QByteArray pattern(c.pattern);
        // matching returns indices within the list of the pattern's length, so word needs that
        // length to turn each index back into text.
        for (int w : index.matching(pattern))
            found.append(index.word(int(pattern.size()), w));
        std::sort(found.begin(), found.end());
        QList<QByteArray> expected = c.words;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
    }
    // The first list wins: CAT keeps 80 though a later list scores it 10.
    WordIndex layered;
    layered.addText("CAT;80\n");
    // The later list adds DOG but cannot change CAT's score, so the length-3 scores read 80 for
    // CAT and then 30 for DOG.
    layered.addText("CAT;10\nDOG;30\n");
    EXPECT_EQ(layered.ofLength(3).scores, (std::vector<std::uint8_t>{80, 30}));
    // French keeps its accents.
    WordIndex french(allowedKeysFor(1));
    EXPECT_TRUE(french.add(QStringLiteral("caf\u00E9")));
}

TEST(Autofill, FillsSmallGridsKeepingLettersWithoutRepeats) {
    const WordIndex index = smallIndex();
    const struct {
        const char* name;
        QStringList rows;
        bool fillable;
    } cases[] = {
        {"empty 3 x 3 corner", {"...", "...", "..."}, true},
        {"a kept letter", {"C..", "...", "..."}, true},
        {"impossible letters", {"QQQ", "...", "..."}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PuzzleRecord r = makeRecord(c.rows);
        FillOptions options;
        // A fixed seed and a five-second limit keep each case repeatable and bounded.
        options.seed = 7;
        options.timeoutSeconds = 5;
        const FillResult result = Autofill(r, index, options);
        EXPECT_EQ(result.filled, c.fillable);
        if (!result.filled) {
            // A grid that cannot be filled must say why in trouble.
            EXPECT_FALSE(result.trouble.isEmpty());
            continue;
        }
        expectSound(result.record, index);
        // Every square that held a letter before the fill must hold the same letter after it.
        for (int row = 1; row <= r.side(); ++row)
            for (int col = 1; col <= r.side(); ++col)
                if (r.square(col, row) != EmptySquare) {
                    EXPECT_EQ(result.record.square(col, row), r.square(col, row));
                }
    }
}

TEST(Autofill, TheTimeLimitIsHonestAboutWhatItProved) {
    const WordIndex index = smallIndex();
    const PuzzleRecord open = makeRecord({"...", "...", "..."});
    const PuzzleRecord impossible = makeRecord({"QQQ", "...", "..."});
    // No limit at all, however written: the search runs instead of giving up at once.
    for (double limit : {std::numeric_limits<double>::infinity(), 1e16, 1e300}) {
        SCOPED_TRACE(limit);
        FillOptions options;
        options.seed = 3;
        options.timeoutSeconds = limit;
        EXPECT_TRUE(Autofill(open, index, options).filled);
    }
    // An impossible grid is proved so; a limit already spent proves nothing.
    FillOptions options;
    options.seed = 3;
    // With no limit set, the search exhausts the impossible grid and so marks the failure as
    // proven.
    const FillResult none = Autofill(impossible, index, options);
    EXPECT_FALSE(none.filled);
    EXPECT_TRUE(none.proven);
    options.timeoutSeconds = 0.001;
    // started is the clock the limit counts from; started 20 ms before the call with a 1 ms limit,
    // the time is already spent, so the result is neither filled nor proven and reports at least
    // 0.02 seconds.
    options.started.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const FillResult late = Autofill(open, index, options);
    EXPECT_FALSE(late.filled);
    EXPECT_FALSE(late.proven);
    EXPECT_GE(late.seconds, 0.02);
}

TEST(Autofill, TheSeedRepeatsAFillAndTheMinimumScoreHolds) {
    WordIndex index;
    // Every word scores 90 except RAT, which scores 20.
    index.addText("CAB;90\nORE;90\nTEN;90\nCOT;90\nARE;90\nBEN;90\nRAT;20\nTAR;90\nART;90\nERA;90\nACE;90\n");
    const PuzzleRecord r = makeRecord({"...", "...", "..."});
    FillOptions options;
    options.seed = 11;
    const FillResult a = Autofill(r, index, options);
    const FillResult b = Autofill(r, index, options);
    ASSERT_TRUE(a.filled);
    // The same seed gives the same squares, byte for byte.
    EXPECT_EQ(std::memcmp(a.record.Squares, b.record.Squares, sizeof a.record.Squares), 0);
    options.minScore = 50;
    const FillResult c = Autofill(r, index, options);
    // RAT's 20 is below minScore 50, so any fill found may not use it; a failed fill also passes.
    if (c.filled) {
        for (const Entry& e : NumberEntries(c.record))
            EXPECT_NE(e.word, QByteArray("RAT"));
    }
}

TEST(WordChoices, CountTheRoomLeftInCrossingEntries) {
    const WordIndex index = smallIndex();
    // 1 Across C.. over a grid whose down entries start with its letters.
    const PuzzleRecord r = makeRecord({"C..", "...", "..."});
    // Choices for the across entry at 1,1, whose first letter is already C.
    const std::vector<WordChoice> choices = wordChoices(r, index, {1, 1}, Direction::Across);
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.front().word, QByteArray("CAT")); // the best score first
    for (const WordChoice& c : choices)
        EXPECT_TRUE(c.word.startsWith('C'));
    // A word whose letter no down word starts with is a dead end.
    WordIndex narrow;
    narrow.addText("CAT\nCAR\nAXE\nARE\nTEA\n");
    for (const WordChoice& c : wordChoices(r, narrow, {1, 1}, Direction::Across)) {
        if (c.word == "CAR") {
            // With the narrow list, CAR's R starts no down word, so its crossingRoom is zero,
            // while CAT's T starts TEA and leaves room.
            EXPECT_EQ(c.crossingRoom, 0); // no down word starts with R
        }
        if (c.word == "CAT") {
            EXPECT_GT(c.crossingRoom, 0);
        }
    }
}

TEST(FillHealth, OnlyOpenEntriesThatNoWordFitsAreFlagged) {
    const WordIndex index = smallIndex();
    const struct {
        const char* name;
        QStringList rows;
        QStringList flagged; // "1 Across"
    } cases[] = {
        {"all open", {"...", "...", "..."}, {}},
        {"a letter no word has there", {"Q..", "...", "..."}, {"1 Across", "1 Down"}},
        {"finished non-words are the constructor's", {"QQQ", "...", "..."}, {"1 Down", "2 Down", "3 Down"}},
        {"a query square is open", {"C?T", "...", "..."}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList flagged;
        // Flagged entries come in number order, across before down at the same number; the fully
        // lettered QQQ is not flagged, and neither is an entry holding a query square.
        for (const Entry& e : entriesWithoutFill(makeRecord(c.rows), index))
            flagged << QStringLiteral("%1 %2").arg(e.number).arg(e.direction == Direction::Across ? "Across" : "Down");
        EXPECT_EQ(flagged, c.flagged);
    }
    const std::vector<Entry> corner = entriesWithoutFill(makeRecord({"Q..", "...", "..."}), index);
    // squaresOf lists the squares of both flagged entries with the shared corner once: the across
    // entry's three, then the two further down squares.
    EXPECT_EQ(squaresOf(corner), (std::vector<Square>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {1, 3}}));
}
