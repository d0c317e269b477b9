/*
 * Tests puzzleInfo, which turns a puzzle record into a JSON object holding the size, language,
 * byline, one string per grid row, the entries with their words and clues, statistics and the
 * status line.
 */
#include "info_report.h"
#include "puzzle_file.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace quadrel;
using quadrel::test::fixturePath;
using quadrel::test::makeRecord;

TEST(InfoReport, DescribesTheSamplePuzzle) {
    PuzzleRecord record;
    readPuzzleFile(fixturePath("sample15.xwd"), record);
    const QJsonObject info = puzzleInfo(record);

    EXPECT_EQ(info["size"].toInt(), 15);
    EXPECT_EQ(info["language"].toInt(), 4);
    EXPECT_EQ(info["byline"].toString(), QStringLiteral("By Zo\u00EB Constructor"));
    const QJsonArray rows = info["rows"].toArray();
    ASSERT_EQ(rows.size(), 15);
    // Each row holds 15 characters with '#' for black squares; the '?' in the last row is the one
    // counted under letters below.
    EXPECT_EQ(rows[0].toString(), QStringLiteral("CAT#....#......"));
    EXPECT_EQ(rows[14].toString(), QStringLiteral("......#....#?ES"));

    const QJsonArray entries = info["entries"].toArray();
    const QJsonObject first = entries[0].toObject();
    EXPECT_EQ(first["number"].toInt(), 1);
    EXPECT_EQ(first["direction"].toString(), QStringLiteral("across"));
    EXPECT_EQ(first["word"].toString(), QStringLiteral("CAT"));
    EXPECT_EQ(first["clue"].toString(), QStringLiteral("Feline friend"));
    const QJsonObject second = entries[1].toObject();
    EXPECT_EQ(second["direction"].toString(), QStringLiteral("down"));
    EXPECT_EQ(second["recordedSlot"].toInt(), 2);
    // This clue checks that non-ASCII text survives: accented letters, a dash and a fraction.
    EXPECT_EQ(second["clue"].toString(), QStringLiteral("Caf\u00E9 order \u2014 \u00BD price"));
    // Empty squares in a word are NUL characters, so a three-square entry with only C filled is C
    // followed by two zeros.
    EXPECT_EQ(second["word"].toString(), QStringLiteral("C") + QString(2, QChar(0)));

    const QJsonObject stats = info["statistics"].toObject();
    EXPECT_EQ(stats["symmetry"].toString(), QStringLiteral("diagonal"));
    EXPECT_EQ(stats["letters"].toObject()["?"].toInt(), 1);
    EXPECT_TRUE(info["statusLine"].toString().startsWith(QStringLiteral("Size of Grid: 15\u00D7")));
}

TEST(InfoReport, EmptySquaresSurviveTheJsonTextAndNoEntriesGiveNullAverage) {
    const QJsonObject info = puzzleInfo(makeRecord({"#.#", ".#.", "#.#"}));
    // This pattern has no entries, so averageLength is null rather than a number.
    EXPECT_TRUE(info["statistics"].toObject()["averageLength"].isNull());
    EXPECT_EQ(info["statistics"].toObject()["symmetry"].toString(), QStringLiteral("diagonal"));

    const QByteArray json = QJsonDocument(puzzleInfo(makeRecord({"A.", ".."}))).toJson();
    EXPECT_TRUE(json.contains("\"A\\u0000\"")) << json.constData();
}
