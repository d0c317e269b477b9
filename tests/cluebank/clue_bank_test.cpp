#include "bank_csv.h"
#include "clue_bank.h"
#include "cp1252.h"
#include "grid_geometry.h"
#include "puzzle_file.h"
#include "settings.h"
#include "speed_clue.h"
#include "test_support.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace quadrel {
namespace {

using test::makeRecord;

// An 11 x 11 puzzle of these rows (the rest black) whose entries carry the
// clues given for their words.
PuzzleRecord cluedPuzzle(QStringList rows, const QMap<QString, QString>& clues, const QByteArray& byline = {}) {
    for (QString& row : rows)
        row = row.leftJustified(11, u'#');
    while (rows.size() < 11)
        rows << QString(11, u'#');
    PuzzleRecord record = makeRecord(rows);
    for (const Entry& e : NumberEntries(record)) {
        const QString clue = clues.value(QString::fromLatin1(e.word));
        if (clue.isEmpty())
            continue;
        auto& pair = record.slots(e.column, e.row);
        (e.direction == Direction::Across ? pair.AcrossSlot : pair.DownSlot) = std::uint16_t(e.slot);
        record.setClue(e.slot, encodeCp1252Lossy(clue));
    }
    record.Byline.setBytes(byline);
    return record;
}

const QStringList kCat = {"CAT", "ODE", "W"};

class ClueBankTest : public test::QuadrelTest {
protected:
    QTemporaryDir dir;
    QString bankPath() const { return dir.filePath("bank.db"); }
};

TEST_F(ClueBankTest, AddCountsDuplicatesOnceAndSearchesByPatternAndWords) {
    ClueBank bank(bankPath());
    const qint64 id = bank.add("cat", "Feline friend", "a.xwd", "2026-01-02");
    EXPECT_EQ(bank.add("CAT", "  Feline friend ", "b.xwd", "2026-03-04"), id);
    bank.add("cot", "Camp bed");
    bank.add("CAT", "Tabby, e.g.");
    bank.add("CATS", "Musical about felines");
    EXPECT_EQ(bank.add("", "No answer"), 0);
    EXPECT_EQ(bank.add("DOG", "  "), 0);
    EXPECT_EQ(bank.size(), 4);

    const auto cats = bank.byAnswer("cat");
    ASSERT_EQ(cats.size(), 2u);
    EXPECT_EQ(cats[0], (BankClue{id, "CAT", "Feline friend", "a.xwd", "2026-01-02", 2}));
    EXPECT_EQ(cats[1].clue, "Tabby, e.g.");

    struct Case {
        const char* query;
        bool byWords;
        QStringList answers;
    } cases[] = {
        {"C?T", false, {"CAT", "CAT", "COT"}},
        {"???", false, {"CAT", "CAT", "COT"}},
        {"????", false, {"CATS"}},
        {"C*T", false, {}}, // '*' is no wildcard
        {"X??", false, {}},
        {"feline", true, {"CAT"}},
        {"FELINE*", true, {"CAT", "CATS"}},
        {"camp bed", true, {"COT"}},
        {"bed camp", true, {"COT"}},
        {"camp felines", true, {}},
        {"\"e.g.\" OR", true, {}},
        {"tabby", true, {"CAT"}},
    };
    for (const Case& c : cases) {
        const auto found = c.byWords ? bank.byWords(c.query) : bank.byAnswer(c.query);
        QStringList answers;
        for (const BankClue& b : found)
            answers << b.answer;
        answers.sort();
        EXPECT_EQ(answers, c.answers) << c.query;
    }
    EXPECT_EQ(bank.mostUsed("cat"), "Feline friend");
    EXPECT_EQ(bank.mostUsed("DOG"), std::nullopt);
    EXPECT_TRUE(bank.contains("cat", "Feline friend"));
    EXPECT_FALSE(bank.contains("cat", "Feline"));
}

TEST_F(ClueBankTest, EditAndDeleteKeepTheWordIndexInStep) {
    ClueBank bank(bankPath());
    const qint64 a = bank.add("CAT", "Feline friend");
    const qint64 b = bank.add("CAT", "Tabby");
    bank.add("CAT", "Tabby");
    ASSERT_TRUE(bank.edit(a, "cat", "Mouser"));
    EXPECT_TRUE(bank.byWords("feline").empty());
    EXPECT_EQ(bank.byWords("mouser").size(), 1u);
    // Edited into another clue's twin: one clue, used as often as both.
    ASSERT_TRUE(bank.edit(a, "CAT", "Tabby"));
    ASSERT_EQ(bank.size(), 1);
    EXPECT_EQ(bank.byAnswer("CAT").front().count, 3);
    EXPECT_EQ(bank.byAnswer("CAT").front().id, b);
    EXPECT_FALSE(bank.edit(9999, "X", "Y"));
    EXPECT_TRUE(bank.remove(b));
    EXPECT_FALSE(bank.remove(b));
    EXPECT_TRUE(bank.byWords("tabby").empty());
    EXPECT_EQ(bank.size(), 0);
}

TEST_F(ClueBankTest, HarvestTakesFinishedCluedEntriesOnceAndSkipsUnchangedFiles) {
    const QString folder = dir.filePath("puzzles");
    QDir().mkpath(folder + "/more");
    SavePuzzle(folder + "/one.xwd", cluedPuzzle(kCat, {{"CAT", "Feline friend"}, {"COW", "Cow"}, {"ODE", "Poem of praise"}}, "Ann Author"));
    // Across CAT, down COW, across ODE; the second puzzle leaves COW unclued and
    // has an unfinished word.
    SavePuzzle(folder + "/more/two.xwd", cluedPuzzle(kCat, {{"CAT", "Feline friend"}, {"ODE", "Keats work"}}));
    SavePuzzle(folder + "/three.xwd", cluedPuzzle({"C?T", "ODE", "W"}, {{"C?T", "Unfinished"}, {"COW", "Moo maker"}}));
    test::writeFileBytes(folder + "/broken.xwd", "not a puzzle");

    ClueBank bank(bankPath());
    const QStringList files = puzzleFilesIn(folder);
    ASSERT_EQ(files.size(), 4);
    std::vector<int> seen;
    const HarvestResult result = bank.harvest(files, [&](int done, int total) {
        seen.push_back(done);
        EXPECT_EQ(total, 4);
        return true;
    });
    EXPECT_EQ(result.puzzles, 3);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.errors.size(), 1);
    EXPECT_EQ(result.clues, 6);
    EXPECT_EQ(seen.back(), 4);

    const auto cat = bank.byAnswer("CAT");
    ASSERT_EQ(cat.size(), 1u);
    EXPECT_EQ(cat[0].count, 2);
    EXPECT_EQ(bank.byWords("praise").front().source, "one.xwd (Ann Author)");
    EXPECT_EQ(bank.byAnswer("COW").front().clue, "Cow");
    EXPECT_EQ(bank.byAnswer("ODE").size(), 2u);
    EXPECT_TRUE(bank.byWords("unfinished").empty());

    const HarvestResult again = bank.harvest(files);
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(again.clues, 0);
    EXPECT_EQ(bank.byAnswer("CAT").front().count, 2);

    ClueBank other(dir.filePath("other.db"));
    const HarvestResult cancelled = other.harvest(files, [](int done, int) { return done < 2; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.puzzles, 1);
}

TEST_F(ClueBankTest, CsvRoundTripsQuotesCommasLineBreaksAndCp1252Letters) {
    ClueBank bank(bankPath());
    bank.add("CAFE", QString::fromUtf8("Caf\u00e9 order \u2014 \u00bd price"), "a.xwd (Zo\u00eb)", "2026-01-02", 3);
    bank.add("SAID", "\"Quoted,\" with commas, she said", "", "2026-02-03");
    bank.add("LINE", "Two\nlines", "x", "2026-02-04");
    const QString csv = dir.filePath("out.csv");
    EXPECT_EQ(exportBankCsv(bank, csv), 3);

    ClueBank copy(dir.filePath("copy.db"));
    EXPECT_EQ(importBankCsv(copy, csv), 3);
    auto stripIds = [](std::vector<BankClue> clues) {
        for (BankClue& c : clues)
            c.id = 0;
        return clues;
    };
    EXPECT_EQ(stripIds(copy.all()), stripIds(bank.all()));

    // Older tools write Windows-1252 and no count; duplicates count up.
    test::writeFileBytes(dir.filePath("old.csv"), "answer,clue,source,date\r\nNAIVE,Na\xefve \x93sort\x94,,2020-01-01\n"
                                                  "CAFE,\"Caf\xe9 order \x97 \xbd price\",b,2020-01-01\n");
    EXPECT_EQ(importBankCsv(copy, dir.filePath("old.csv")), 2);
    EXPECT_EQ(copy.byAnswer("NAIVE").front().clue, QString::fromUtf8("Na\u00efve \u201csort\u201d"));
    EXPECT_EQ(copy.byAnswer("CAFE").front().count, 4);

    struct Bad {
        const char* bytes;
        const char* says;
    } bad[] = {{"CAT\n", "no clue"}, {"CAT,\"open quote\n", "never closed"}};
    for (const Bad& b : bad) {
        test::writeFileBytes(dir.filePath("bad.csv"), b.bytes);
        try {
            importBankCsv(copy, dir.filePath("bad.csv"));
            ADD_FAILURE() << b.bytes;
        } catch (const ClueBankError& e) {
            EXPECT_TRUE(e.message().contains(b.says)) << e.what();
        }
    }
    EXPECT_EQ(copy.size(), 4);
    EXPECT_THROW(importBankCsv(copy, dir.filePath("missing.csv")), ClueBankError);
}

TEST_F(ClueBankTest, DamagedOrLockedFilesAreRefusedWithAClearMessage) {
    test::writeFileBytes(dir.filePath("junk.db"), QByteArray(4096, 'x'));
    try {
        ClueBank bank(dir.filePath("junk.db"));
        ADD_FAILURE();
    } catch (const ClueBankError& e) {
        EXPECT_TRUE(e.message().contains("damaged")) << e.what();
    }
    EXPECT_EQ(test::fileBytes(dir.filePath("junk.db")), QByteArray(4096, 'x'));
    EXPECT_THROW(ClueBank bank(dir.path()), ClueBankError);

    ClueBank bank(bankPath());
    bank.add("CAT", "Feline");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(bankPath()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    try {
        bank.add("DOG", "Canine");
        ADD_FAILURE();
    } catch (const ClueBankError& e) {
        EXPECT_TRUE(e.message().contains("another program")) << e.what();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(bank.size(), 1);
}

TEST_F(ClueBankTest, ABankIsNamedInTheDataFolderWhenNoneIsSet) {
    EXPECT_EQ(bankDataFile(false), "");
    const QString made = bankDataFile(true);
    EXPECT_TRUE(made.endsWith("/Quadrel/cluebank.db")) << made.toStdString();
    EXPECT_EQ(bankDataFile(false), made);
    EXPECT_EQ(settingsStore().value(kToolsSettingsKey, "BankDataFile"), RegistryValue(made));
}

TEST_F(ClueBankTest, SpeedClueFillsOnlyEmptyCluesOfFinishedEntriesWithTheMostUsedClue) {
    ClueBank bank(bankPath());
    bank.add("CAT", "Feline friend", "", "", 3);
    bank.add("CAT", "Tabby");
    bank.add("ODE", "Poem of praise");
    bank.add("COW", "Bully");
    bank.add("AD", "Notice");
    bank.add("TE", QString::fromUtf8("\u4e00 not in the code page"));
    // CAT and AD get theirs, ODE keeps its own, the down entry of column 1
    // is unfinished, and TE's bank clue cannot be written in the code page.
    PuzzleRecord record = cluedPuzzle({"CAT", "ODE", "."}, {{"ODE", "Ode of mine"}});
    int filled = -1;
    const PuzzleRecord out = speedClued(record, bank, filled);
    EXPECT_EQ(filled, 2);
    QMap<QString, QString> clues;
    for (const Entry& e : NumberEntries(out))
        clues[QString::fromLatin1(e.word)] = decodeCp1252(e.clue);
    EXPECT_EQ(clues.value("CAT"), "Feline friend");
    EXPECT_EQ(clues.value("AD"), "Notice");
    EXPECT_EQ(clues.value("ODE"), "Ode of mine");
    EXPECT_EQ(clues.value("TE"), "");
    EXPECT_EQ(NumberEntries(out).size(), NumberEntries(record).size());
}

} // namespace
} // namespace quadrel
