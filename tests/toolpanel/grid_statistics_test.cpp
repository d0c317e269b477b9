/*
 * Checks the counts ComputeStatistics gathers from a puzzle record, the symmetry it finds in the
 * black squares, and the status line with its par values for each grid size. In the traced grids
 * an entry is a run of two or more white squares, empty and query squares included, and a white
 * square is unkeyed when it is not in both an across and a down entry.
 */
#include "grid_statistics.h"
#include "test_support.h"

using namespace quadrel;
using quadrel::test::makeRecord;

TEST(GridStatisticsTest, CountsEntriesLengthsUnkeyedSquaresAndLetters) {
    const PuzzleRecord r = makeRecord({
        "CAT#?",
        "ARE#S",
        "SAS..",
        "#.BOS",
        "#ZZ#Q",
    });
    const GridStatistics s = ComputeStatistics(r);
    EXPECT_EQ(s.blackSquares, 5);
    EXPECT_EQ(s.across, 5); // CAT ARE SAS.. .BOS ZZ
    EXPECT_EQ(s.down, 5);   // CAS ARA.Z TESBZ .O ?S.SQ
    EXPECT_EQ(s.words(), 10);
    EXPECT_EQ(s.twoLetter, 2);
    EXPECT_EQ(s.threeLetter, 3);
    EXPECT_EQ(s.endingInS, 2); // .BOS and CAS; "?S.SQ" and "SAS.." do not end in S
    EXPECT_EQ(s.unkeyed, 3);   // the right-hand squares of rows 1, 2 and 5
    EXPECT_EQ(s.totalLength, 37);
    // 37 squares over 10 entries is 3.7, reported as 3: the average drops the fraction.
    EXPECT_EQ(s.averageLength(), std::optional<int>(3));
    EXPECT_EQ(s.queries, 1);
    // Letters are counted per square, not per entry: the four S squares sit in rows 2, 3, 3 and 4.
    EXPECT_EQ(s.letters['S' - 'A'], 4);
    EXPECT_EQ(s.letters['Z' - 'A'], 2);
    EXPECT_EQ(s.letters['Q' - 'A'], 1);
}

TEST(GridStatisticsTest, QuerySquaresDoNotEndInSAndEmptySquaresCountInLengths) {
    const PuzzleRecord r = makeRecord({
        "AB?#.",
        "....S",
        "#####",
        "DOGS#",
        "##...",
    });
    const GridStatistics s = ComputeStatistics(r);
    EXPECT_EQ(s.across, 4);      // AB? ....S DOGS ...
    EXPECT_EQ(s.down, 6);        // A. B. ?. .S G. S.
    EXPECT_EQ(s.endingInS, 3);   // ....S DOGS .S
    EXPECT_EQ(s.threeLetter, 2); // AB? and the empty ...
    EXPECT_EQ(s.twoLetter, 6);
    // 3 + 5 + 4 + 3 across squares plus six two-square down entries.
    EXPECT_EQ(s.totalLength, 27);
    // The five are column 5 of rows 1 and 5, column 4 of row 2, and columns 1 and 2 of row 4, each
    // lying in only one entry.
    EXPECT_EQ(s.unkeyed, 5);
    EXPECT_EQ(s.queries, 1);
}

TEST(GridStatisticsTest, SymmetryOfTheBlackSquares) {
    const struct {
        QStringList rows;
        Symmetry symmetry;
        bool diagonal, horizontal;
    } cases[] = {
        {{"...", "...", "..."}, Symmetry::Diagonal, true, true},
        {{"#..", "...", "..#"}, Symmetry::Diagonal, true, false},
        {{"#.#", "...", "..."}, Symmetry::Horizontal, false, true},
        {{"#..", "...", "..."}, Symmetry::None, false, false},
        {{"...", "...", "..#"}, Symmetry::None, false, false},
        {{"#.#", "...", "#.#"}, Symmetry::Diagonal, true, true},
    };
    // Horizontal holds when every row reads the same mirrored left to right, diagonal when the
    // blacks of opposite corners match as in the second case; when both hold, symmetry() reports
    // Diagonal.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.join('/').toStdString());
        const GridStatistics s = ComputeStatistics(makeRecord(c.rows));
        EXPECT_EQ(s.diagonal, c.diagonal);
        EXPECT_EQ(s.horizontal, c.horizontal);
        EXPECT_EQ(s.symmetry(), c.symmetry);
    }
}

TEST(GridStatisticsTest, AGridWithoutEntriesHasNoAverage) {
    const GridStatistics s = ComputeStatistics(makeRecord({"#.#", ".#.", "#.#"}));
    EXPECT_EQ(s.words(), 0);
    // With no entries the average is empty rather than a number, and all four white squares count
    // as unkeyed.
    EXPECT_EQ(s.averageLength(), std::nullopt);
    EXPECT_EQ(s.unkeyed, 4);
}

TEST(StatusLine, ShowsSizeBlackSquaresWordsAndTheirPars) {
    QStringList rows(17, QString(17, u'.'));
    rows[0][0] = u'#';
    rows[16][16] = u'#';
    const QString line = statusLineText(makeRecord(rows));
    // Each of the 17 rows and 17 columns holds one run of 16 or 17 squares, 34 words in all; the
    // pars are those for size 17.
    EXPECT_EQ(line, QStringLiteral("Size of Grid: 17\u00D7      Black Squares: 2 / Par: 48      Word Count: 34 / "
                                   "Par: 96"));
}

TEST(StatusLine, ParsForEverySize) {
    const int words[] = {40, 56, 78, 96, 120, 146, 170};
    const int blacks[] = {20, 28, 37, 48, 60, 73, 88};
    // The arrays follow kGridSizes in order; a size not in that list, such as 31, has a word par
    // of 0.
    for (size_t i = 0; i < kGridSizes.size(); ++i) {
        EXPECT_EQ(wordPar(kGridSizes[i]), words[i]);
        EXPECT_EQ(blackSquarePar(kGridSizes[i]), blacks[i]);
    }
    EXPECT_EQ(wordPar(31), 0);
}
