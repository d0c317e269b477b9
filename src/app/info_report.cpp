/*
 * Describes a puzzle as one JSON object. rows holds one string per grid row, with a character per
 * square. entries comes from NumberEntries, with words and clues decoded from CP1252. The
 * statistics come from ComputeStatistics, and the status line from statusLineText. Byte texts in
 * the record are converted from CP1252 to Unicode before they enter the JSON.
 */
#include "info_report.h"

#include "cp1252.h"
#include "grid_geometry.h"
#include "grid_statistics.h"

#include <QJsonArray>

namespace quadrel {

namespace {

// The three special square codes become #, . and ?. Any other code is a letter byte converted
// through CP1252.
QChar squareChar(std::uint8_t code) {
    switch (code) {
    case BlackSquare: return u'#';
    case EmptySquare: return u'.';
    case QuerySquare: return u'?';
    default: return QChar(cp1252ToUnicode(code));
    }
}

// None breaks out of the switch and reaches the final return, giving "none".
const char* symmetryName(Symmetry s) {
    switch (s) {
    case Symmetry::Diagonal: return "diagonal";
    case Symmetry::Horizontal: return "horizontal";
    case Symmetry::None: break;
    }
    return "none";
}

} // namespace

QJsonObject puzzleInfo(const PuzzleRecord& record) {
    const int n = record.side();
    QJsonArray rows;
    // Rows and columns run from 1 to the side length. square takes the column first, so each
    // string reads left to right across row r.
    for (int r = 1; r <= n; ++r) {
        QString row;
        for (int c = 1; c <= n; ++c)
            row.append(squareChar(record.square(c, r)));
        rows.append(row);
    }

    QJsonArray entries;
    for (const Entry& e : NumberEntries(record)) {
        entries.append(QJsonObject{
            {"number", e.number},
            {"direction", e.direction == Direction::Across ? "across" : "down"},
            {"column", e.column},
            {"row", e.row},
            {"slot", e.slot},
            {"recordedSlot", e.recordedSlot},
            {"length", e.length()},
            {"word", decodeCp1252(e.word)},
            {"clue", decodeCp1252(e.clue)},
        });
    }

    const GridStatistics s = ComputeStatistics(record);
    QJsonObject letters;
    // s.letters is indexed 0 to 25 for A to Z. Query squares are added under the key "?".
    for (int i = 0; i < 26; ++i)
        letters.insert(QString(QChar(u'A' + i)), s.letters[size_t(i)]);
    letters.insert(QStringLiteral("?"), s.queries);
    // An empty result becomes JSON null under averageLength rather than a number.
    const std::optional<int> average = s.averageLength();

    return QJsonObject{
        {"size", record.GridSize},
        {"language", record.Language},
        {"byline", decodeCp1252(record.Byline.bytes())},
        {"rows", rows},
        {"entries", entries},
        {"statistics",
         QJsonObject{
             {"blackSquares", s.blackSquares},
             {"across", s.across},
             {"down", s.down},
             {"words", s.words()},
             {"threeLetter", s.threeLetter},
             {"twoLetter", s.twoLetter},
             {"unkeyed", s.unkeyed},
             {"endingInS", s.endingInS},
             {"averageLength", average ? QJsonValue(*average) : QJsonValue(QJsonValue::Null)},
             {"symmetry", symmetryName(s.symmetry())},
             {"letters", letters},
         }},
        {"statusLine", statusLineText(record)},
    };
}

} // namespace quadrel
