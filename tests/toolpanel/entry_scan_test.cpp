/*
 * Checks the entry scanner on small grids built from rows of text. scanFor finds the entries that
 * contain a run of characters, isSimilar judges two entries alike by their ends, and scanAll
 * groups each entry with the later entries equal or similar to it. The lines helper reduces
 * results to their text, so a whole result list compares in one expectation; empty squares appear
 * in that text as NUL bytes.
 */
#include "entry_scan.h"
#include "test_support.h"

using namespace quadrel;
using quadrel::test::makeRecord;

namespace {
// Keeps only each result's text, in result order, dropping positions, directions and kinds.
QList<QByteArray> lines(const std::vector<ScanResult>& results) {
    QList<QByteArray> out;
    for (const ScanResult& r : results)
        out.append(r.lineText());
    return out;
}
} // namespace

TEST(EntryScan, FindsARunOfCharactersInEntryOrder) {
    const PuzzleRecord r = makeRecord({"CAT#?", "ARE#S", "SAS..", "#.BOS", "#ZZ#Q"});
    // Entries holding "A" come in the order of their starting squares: CAT and CAS both start at
    // row 1 column 1, ARA.Z at row 1 column 2, then ARE and SAS.. at the start of rows 2 and 3.
    const std::vector<ScanResult> found = scanFor(r, "A");
    EXPECT_EQ(lines(found), (QList<QByteArray>{"CAT", "CAS", QByteArray("ARA\0Z", 5), "ARE",
                                               QByteArray("SAS\0\0", 5)}));
    EXPECT_EQ(found[1].direction, Direction::Down); // 1 down follows 1 across on the same square
    EXPECT_EQ(found[4].column, 1);
    EXPECT_EQ(found[4].row, 3);

    EXPECT_TRUE(scanFor(r, "").empty());
    EXPECT_EQ(lines(scanFor(r, "?")), QList<QByteArray>{QByteArray("?S\0SQ", 5)}); // no wildcards
    // The run must be contiguous: CAT holds C and T, but not side by side.
    EXPECT_TRUE(scanFor(r, "CT").empty());
}

TEST(EntryScan, SimilarityComparesThreeCharactersAtEitherEnd) {
    const struct {
        QByteArray a, b;
        bool similar;
    } cases[] = {
        {"STARE", "STAIN", true}, {"STARE", "SCARE", true}, {"STARE", "SNORE", false},
        {"AB", "AB", true},       {"AB", "ABC", false},     {"ABC", "ABCD", true},
        {"???", "???", true},     {"TOE", "TOES", true},    {QByteArray("AB\0", 3), QByteArray("AB\0", 3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSimilar(c.a, c.b), c.similar) << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(EntryScan, ScanAllListsLaterSimilarEntriesUnderEachHead) {
    const PuzzleRecord r = makeRecord({
        "CAT#CAT",
        "#######",
        "SCAT#AB",
        "#######",
        "???#???",
        "#######",
        "AB#..#.",
    });
    const std::vector<ScanResult> all = scanAll(r);
    // Head lines carry the bare text, and followers are indented four blanks, a Repeat also ending
    // in a blank and a Similar not. SCAT shares its last three letters with CAT, so it is listed
    // under both CATs, and the empty entry in row 7 is not listed at all.
    EXPECT_EQ(lines(all), (QList<QByteArray>{"CAT", "    CAT ", "    SCAT", "CAT", "    SCAT", "AB", "    AB ",
                                             "???", "    ??? "}));
    using K = ScanResult::Kind;
    const K kinds[] = {K::Head, K::Repeat, K::Similar, K::Head, K::Similar, K::Head, K::Repeat, K::Head, K::Repeat};
    for (size_t i = 0; i < all.size() && i < std::size(kinds); ++i)
        EXPECT_EQ(all[i].kind, kinds[i]) << i;
    EXPECT_EQ(all[3].column, 5); // the second CAT heads its own group
    EXPECT_EQ(all[6].row, 7);
}

TEST(EntryScan, AnAcrossEntryMeetsTheDownEntryOfItsOwnSquareFirst) {
    const PuzzleRecord r = makeRecord({"ABC", "B#.", "C.."});
    const std::vector<ScanResult> all = scanAll(r);
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].lineText(), QByteArray("ABC"));
    EXPECT_EQ(all[0].direction, Direction::Across);
    EXPECT_EQ(all[1].lineText(), QByteArray("    ABC "));
    EXPECT_EQ(all[1].direction, Direction::Down);
    EXPECT_EQ(all[1].column, 1);
}

TEST(EntryScan, KeepsEveryResultOfABigGrid) {
    QStringList rows(23, QString(23, u'A'));
    // Each of the 46 entries but the last heads a group, 45 head lines, and the i-th entry is
    // followed by the 46 - i entries after it, so 45 + 44 + ... + 1 = 1035 follower lines, 1080 in
    // all.
    const std::vector<ScanResult> all = scanAll(makeRecord(rows));
    // 46 equal entries: every entry heads the ones after it.
    EXPECT_EQ(all.size(), size_t(45 + 45 * 46 / 2));
}
