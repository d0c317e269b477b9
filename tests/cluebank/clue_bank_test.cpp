#include "bank_csv.h"
#include "clue_bank.h"
#include "cp1252.h"
#include "file_access.h"
#include "grid_geometry.h"
#include "puzzle_file.h"
#include "settings.h"
#include "speed_clue.h"
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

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
    EXPECT_EQ(importBankCsv(copy, csv).added, 3);
    auto stripIds = [](std::vector<BankClue> clues) {
        for (BankClue& c : clues)
            c.id = 0;
        return clues;
    };
    EXPECT_EQ(stripIds(copy.all()), stripIds(bank.all()));

    // Older tools write Windows-1252 and no count; duplicates count up.
    test::writeFileBytes(dir.filePath("old.csv"), "answer,clue,source,date\r\nNAIVE,Na\xefve \x93sort\x94,,2020-01-01\n"
                                                  "CAFE,\"Caf\xe9 order \x97 \xbd price\",b,2020-01-01\n");
    EXPECT_EQ(importBankCsv(copy, dir.filePath("old.csv")), (BankImport{2, 1, 1, 0, 0}));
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
    const SpeedClue done = speedClue(record, bank);
    const PuzzleRecord& out = done.record;
    EXPECT_EQ(done.filled, 2);
    EXPECT_EQ(done.unusable, 1);
    QMap<QString, QString> clues;
    for (const Entry& e : NumberEntries(out))
        clues[QString::fromLatin1(e.word)] = decodeCp1252(e.clue);
    EXPECT_EQ(clues.value("CAT"), "Feline friend");
    EXPECT_EQ(clues.value("AD"), "Notice");
    EXPECT_EQ(clues.value("ODE"), "Ode of mine");
    EXPECT_EQ(clues.value("TE"), "");
    EXPECT_EQ(NumberEntries(out).size(), NumberEntries(record).size());
}

// A bank clue is never cut to fit: speed clue takes the most used clue the
// puzzle can hold whole, and counts the entries it had to leave empty.
TEST_F(ClueBankTest, SpeedClueTakesTheMostUsedClueThatFitsAndCountsTheRest) {
    ClueBank bank(bankPath());
    const QString tooLong(kClueCapacity + 1, u'x');
    bank.add("CAT", tooLong, "", "", 5);
    bank.add("CAT", "Tabby");
    bank.add("ODE", tooLong);
    bank.add("AD", QString(kClueCapacity, u'y'));
    const SpeedClue done = speedClue(cluedPuzzle({"CAT", "ODE", "."}, {}), bank);
    EXPECT_EQ(done.filled, 2);
    EXPECT_EQ(done.unusable, 1);
    QMap<QString, QString> clues;
    for (const Entry& e : NumberEntries(done.record))
        clues[QString::fromLatin1(e.word)] = decodeCp1252(e.clue);
    EXPECT_EQ(clues.value("CAT"), "Tabby");
    EXPECT_EQ(clues.value("AD"), QString(kClueCapacity, u'y'));
    EXPECT_EQ(clues.value("ODE"), "");
    const QString told = speedClueReport(done);
    EXPECT_TRUE(told.startsWith("2 clues were filled") && told.contains("1 entry was left without a clue"))
        << told.toStdString();
    EXPECT_EQ(puzzleClueProblem(tooLong), "it has 81 characters and a puzzle's clue holds at most 80");
    EXPECT_EQ(puzzleClueProblem(QString::fromUtf8("Smile \U0001F600")),
              QString::fromUtf8("the puzzle cannot hold its character '\U0001F600'"));
}

// Every input that is not a clue file of a sane size is refused at once and
// leaves the bank as it was; a name that is not UTF-8 is read by its bytes.
TEST_F(ClueBankTest, ImportReadsRegularFilesOfSaneSizeByTheBytesOfTheirName) {
    ClueBank bank(bankPath());
    bank.add("CAT", "Feline");
    test::Fifo fifo(dir.filePath("pipe.csv"));
    ASSERT_TRUE(fifo.made());
    // One endless row, as a file of zeros gives.
    test::writeFileBytes(dir.filePath("zeros.csv"), QByteArray(kBankCsvMaxRowBytes + 1, '\0'));
    test::writeFileBytes(dir.filePath("long-quote.csv"), "CAT,\"" + QByteArray(kBankCsvMaxRowBytes, 'x'));
    // A sparse file: its size is refused before a byte is read.
    const QByteArray huge = QFile::encodeName(dir.filePath("huge.csv"));
    const int fd = ::open(huge.constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, kBankCsvMaxBytes + 1), 0);
    ::close(fd);
    const QString latin1 = decodeFileName(QFile::encodeName(dir.path()) + "/caf\xe9.csv");
    ASSERT_TRUE(writeFileAtomically(latin1, "DOG,Canine\n").isEmpty());

    const struct {
        QString path;
        const char* says; // empty: imported
    } cases[] = {
        {dir.filePath("pipe.csv"), "not a regular file"},
        {QStringLiteral("/dev/zero"), "not a regular file"},
        {dir.path(), "folder"},
        {dir.filePath("missing.csv"), "does not exist"},
        {dir.filePath("zeros.csv"), "line 1 is longer than 64 KB"},
        {dir.filePath("long-quote.csv"), "line 1 is longer than 64 KB"},
        {QString::fromUtf8(huge), "larger than 2048 MB"},
        {latin1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QElapsedTimer clock;
        clock.start();
        try {
            const BankImport done = importBankCsv(bank, c.path);
            EXPECT_STREQ(c.says, "");
            EXPECT_EQ(done.added, 1);
        } catch (const ClueBankError& e) {
            EXPECT_TRUE(*c.says && e.message().contains(c.says)) << e.what();
            EXPECT_TRUE(e.message().contains(displayFileName(c.path))) << e.what();
        }
        EXPECT_LT(clock.elapsed(), 1000);
    }
    EXPECT_EQ(bank.size(), 2);
    ::unlink(encodeFileName(latin1).constData()); // QTemporaryDir cannot reach its name
}

// A file imported again, or a bank's own export, counts nothing twice: the
// uses a file gives a clue from one source are counted once, and only what
// that source's count grew by is added later. The bank's own source for a
// clue stands for all the uses the bank counted.
TEST_F(ClueBankTest, ImportingAFileAgainCountsNothingTwice) {
    ClueBank bank(bankPath());
    bank.add("CAT", "Feline friend", "a.xwd", "2026-01-02", 2);
    test::writeFileBytes(dir.filePath("in.csv"), "answer,clue,source,date,count\n"
                                                 "CAT,Feline friend,a.xwd,2026-01-02,2\n" // as the bank has it
                                                 "CAT,Feline friend,b.xwd,2026-02-03,3\n" // used elsewhere
                                                 "ODE,Poem of praise,c.xwd,2026-03-04,4\n"
                                                 "COW,,c.xwd,2026-03-04,1\n");
    EXPECT_EQ(importBankCsv(bank, dir.filePath("in.csv")), (BankImport{4, 1, 1, 1, 1}));
    EXPECT_EQ(bank.byAnswer("CAT").front().count, 5);
    EXPECT_EQ(bank.byAnswer("ODE").front().count, 4);
    const auto once = bank.all();
    EXPECT_EQ(importBankCsv(bank, dir.filePath("in.csv")), (BankImport{4, 0, 0, 3, 1}));
    EXPECT_EQ(bank.all(), once);

    exportBankCsv(bank, dir.filePath("out.csv"));
    EXPECT_EQ(importBankCsv(bank, dir.filePath("out.csv")), (BankImport{2, 0, 0, 2, 0}));
    EXPECT_EQ(bank.all(), once);

    // Grown counts add what they grew by; a clue deleted comes back whole.
    test::writeFileBytes(dir.filePath("later.csv"), "CAT,Feline friend,b.xwd,2026-02-03,4\n"
                                                    "CAT,Feline friend,a.xwd,2026-01-02,9\n"
                                                    "ODE,Poem of praise,c.xwd,2026-03-04,6\n");
    ASSERT_TRUE(bank.remove(bank.byAnswer("ODE").front().id));
    EXPECT_EQ(importBankCsv(bank, dir.filePath("later.csv")), (BankImport{3, 1, 2, 0, 0}));
    // b.xwd grew by 1 (6); the bank's own source counts 9 uses, more than the 6.
    EXPECT_EQ(bank.byAnswer("CAT").front().count, 9);
    EXPECT_EQ(bank.byAnswer("ODE").front().count, 6);
}

// A file is read in pieces: where a piece ends (inside a quote, between CR
// and LF, inside a UTF-8 character, inside the byte-order mark) changes nothing.
TEST_F(ClueBankTest, ReadingInPiecesOfAnySizeGivesTheSameClues) {
    const struct {
        QByteArray bytes;
        BankClue second;
    } cases[] = {
        {"\xEF\xBB\xBF"
         "answer,clue\r\nCAFE,\"Caf\xC3\xA9 \"\"au lait\"\"\"\r\nLINE,\"Two\r\nlines\"\rNEXT,x,s,d,3\n",
         {0, "LINE", "Two\r\nlines", "", "", 1}},
        {"CAFE,Caf\xe9\r\n\r\nNAIVE,\"Na\xefve\",,2020-01-01", // Windows-1252
         {0, "NAIVE", QString::fromUtf8("Na\u00efve"), "", "2020-01-01", 1}},
        {"A,B\nA,\"B\"\"\"\"\",,,7", {0, "A", "B\"\"", "", "", 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        const std::vector<BankClue> whole = parseBankCsv(c.bytes);
        ASSERT_GE(whole.size(), 2u);
        EXPECT_EQ(whole[1], c.second);
        for (qsizetype piece = 1; piece <= 7; ++piece) {
            BankCsvReader reader(c.bytes, piece);
            std::vector<BankClue> read;
            for (BankClue clue; reader.next(clue);)
                read.push_back(clue);
            EXPECT_EQ(read, whole) << piece;
        }
    }
}

// U+FEFF is a byte-order mark only at the very start of a file; at the start
// of a later field, or of a clue, it is text and stays (found by the fuzzer:
// the bank gave back the answer without it, and could not find it again).
TEST_F(ClueBankTest, AByteOrderMarkInsideTheTextIsKept) {
    const QString mark(QChar(0xFEFF));
    const auto read = parseBankCsv("\xEF\xBB\xBF" "A,x\n\xEF\xBB\xBF" "B,\xEF\xBB\xBF" "y\n");
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].answer, "A");
    EXPECT_EQ(read[1].answer, mark + "B");
    EXPECT_EQ(read[1].clue, mark + "y");
    ClueBank bank(bankPath());
    bank.add(read[1].answer, read[1].clue);
    EXPECT_EQ(bank.all().front().answer, mark + "B");
    EXPECT_EQ(bank.byAnswer(mark + "B").size(), 1u);
    EXPECT_TRUE(bank.contains(bank.all().front().answer, bank.all().front().clue));
}

// An import is one transaction: a fault on its last line, or a cancel, leaves
// the bank as it was; what it adds is found by words like any other clue.
TEST_F(ClueBankTest, AnImportIsAllOrNothingAndItsCluesAreFoundByWords) {
    ClueBank bank(bankPath());
    bank.add("CAT", "Feline friend");
    test::writeFileBytes(dir.filePath("bad.csv"), "ODE,Poem of praise\nCOW,\"Moo maker\n");
    EXPECT_THROW(importBankCsv(bank, dir.filePath("bad.csv")), ClueBankError);
    QByteArray many;
    for (int i = 0; i < 5000; ++i)
        many += "ANSWER" + QByteArray::number(i) + ",Clue number " + QByteArray::number(i) + '\n';
    test::writeFileBytes(dir.filePath("many.csv"), many);
    int calls = 0;
    const BankImport cancelled = importBankCsv(bank, dir.filePath("many.csv"), [&](qint64 done, qint64 total) {
        EXPECT_LE(done, total);
        EXPECT_EQ(total, many.size());
        ++calls;
        return false;
    });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bank.size(), 1);
    EXPECT_TRUE(bank.byWords("poem").empty());

    bank.add("DOG", "Canine");
    EXPECT_EQ(bank.byWords("canine").size(), 1u);
    test::writeFileBytes(dir.filePath("good.csv"), "ODE,Poem of praise\nCOW,Moo maker\n");
    EXPECT_EQ(importBankCsv(bank, dir.filePath("good.csv")).added, 2);
    EXPECT_EQ(bank.byWords("poem").size(), 1u);
    EXPECT_EQ(bank.byWords("feline").size(), 1u);
    ASSERT_TRUE(bank.edit(bank.byWords("moo").front().id, "COW", "Bossy"));
    EXPECT_TRUE(bank.byWords("moo").empty());
    EXPECT_EQ(bank.byWords("bossy").size(), 1u);
    bank.add("EWE", "Ram's mate");
    EXPECT_EQ(bank.byWords("mate").size(), 1u);
}

// Line breaks and other control characters never reach a puzzle from the bank:
// whatever brings them (an import, a harvested puzzle, an edit), they are kept
// as blanks.
TEST_F(ClueBankTest, ControlCharactersInCluesAreKeptAsBlanks) {
    ClueBank bank(bankPath());
    // '@' stands for a NUL byte.
    test::writeFileBytes(dir.filePath("in.csv"), QByteArray("LINE,\"Line one\nline two\"\r\n"
                                                            "TAB,\"Tab\there\r\nand\x01there\",\"a\nb\"\n"
                                                            "NUL,Nul@byte\n")
                                                     .replace('@', QByteArray(1, '\0')));
    EXPECT_EQ(importBankCsv(bank, dir.filePath("in.csv")).added, 3);
    EXPECT_EQ(bank.byAnswer("LINE").front().clue, "Line one line two");
    EXPECT_EQ(bank.byAnswer("TAB").front().clue, "Tab here  and there");
    EXPECT_EQ(bank.byAnswer("TAB").front().source, "a b");
    EXPECT_EQ(bank.byAnswer("NUL").front().clue, "Nul byte");
    const qint64 id = bank.add("C\tA\nT", "Feline\n");
    EXPECT_EQ(bank.byAnswer("CAT").front().clue, "Feline");
    ASSERT_TRUE(bank.edit(id, "CAT", "Two\u2028lines"));
    EXPECT_EQ(bank.byAnswer("CAT").front().clue, "Two lines");
    for (const BankClue& c : bank.all())
        EXPECT_FALSE(c.clue.contains(u'\n') || c.clue.contains(u'\0')) << c.clue.toStdString();

    // A bank written before keeps its line breaks, but they stop at the puzzle.
    sqlite3* older = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(bankPath()).constData(), &older), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(older, "INSERT INTO clues (answer, length, clue) VALUES ('ODE', 3, 'Old\nbank')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(older);
    const SpeedClue done = speedClue(cluedPuzzle({"ODE"}, {}), bank);
    ASSERT_EQ(done.filled, 1);
    EXPECT_EQ(done.record.clue(1), "Old bank");
}

// A puzzle saved half filled has entries with empty squares (NUL bytes in
// the record) or query squares: they are no answers to learn.
TEST_F(ClueBankTest, HarvestSkipsEntriesWithEmptyOrQuerySquares) {
    const struct {
        QStringList rows;
        QString clued;
    } cases[] = {{{"C.T"}, QString::fromLatin1("C\0T", 3)}, {{"C?T"}, "C?T"}, {{"..."}, QString(3, QChar(0))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.join(u'/').toStdString());
        ClueBank bank(bankPath());
        const PuzzleRecord record = cluedPuzzle(c.rows, {{c.clued, "Unfinished"}});
        ASSERT_FALSE(record.clue(1).isEmpty());
        EXPECT_EQ(bank.addPuzzle(record, "x.xwd", "2026-01-01"), 0);
        EXPECT_EQ(bank.size(), 0);
    }
}

// Whatever is typed into a search, the answer is a list (maybe empty), never
// a failure that blames the bank.
TEST_F(ClueBankTest, ASearchTextNeverBlamesTheBank) {
    ClueBank bank(bankPath());
    bank.add("CAT", "Feline friend");
    bank.add("ODE", "Poem, e.g.");
    const struct {
        QString text;
        QStringList byWords;   // answers found by words
        QStringList byPattern; // answers found as a pattern
    } cases[] = {
        {QString::fromUtf8("fel\0ine", 8), {}, {}},
        {QString::fromUtf8("feline\0", 7), {"CAT"}, {}},
        {QString::fromUtf8("\0", 1), {}, {}},
        {"friend\nfeline", {"CAT"}, {}},
        {"C\tA\nT", {}, {"CAT"}},
        {"*", {}, {}},
        {"**", {}, {}},
        {",*", {}, {}},
        {"\"\"*", {}, {}},
        {"e.g.*", {"ODE"}, {}},
        {"NEAR(a b)", {}, {}},
        {"^feline", {"CAT"}, {}},
        {"- feline", {"CAT"}, {}},
        {"[", {}, {}},
        {QString(1, QChar(0xDC80)), {}, {}},
        {QString(1, QChar(0xFFFF)), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        auto answers = [](const std::vector<BankClue>& found) {
            QStringList out;
            for (const BankClue& b : found)
                out << b.answer;
            return out;
        };
        try {
            EXPECT_EQ(answers(bank.byWords(c.text)), c.byWords);
            EXPECT_EQ(answers(bank.byAnswer(c.text)), c.byPattern);
        } catch (const ClueBankError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

} // namespace
} // namespace quadrel
