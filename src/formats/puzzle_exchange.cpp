#include "puzzle_exchange.h"

#include "cp1252.h"
#include "grid_geometry.h"

#include <QSet>

#include <cstring>

namespace quadrel {

namespace {

constexpr int kLastClueSlot = kClueSlots - 1; // slot 180 stays free, as in the editor

std::uint8_t squareCode(const QString& cell, ImportedPuzzle& out, QSet<QString>& lostLetters, bool& rebus) {
    if (cell.isEmpty())
        return BlackSquare;
    const QString letters = cell.trimmed().toUpper();
    if (letters.isEmpty() || letters == QLatin1String("-"))
        return EmptySquare;
    if (letters.size() > 1)
        rebus = true;
    const int code = unicodeToCp1252(letters.at(0).unicode());
    if (code < 'A' || code == BlackSquare || code == 0xD7 || code == 0xF7) {
        lostLetters.insert(letters.left(1));
        return EmptySquare;
    }
    Q_UNUSED(out);
    return std::uint8_t(code);
}

} // namespace

ImportedPuzzle toRecord(const ExchangeGrid& grid) {
    if (grid.width != grid.height || !isValidGridSize(grid.width))
        throw FormatError(QStringLiteral("The puzzle is %1 \u00D7 %2 squares; Quadrel holds square grids of 11, 13, "
                                         "15, 17, 19, 21 or 23 squares a side.")
                              .arg(grid.width)
                              .arg(grid.height));
    if (int(grid.cells.size()) != grid.width * grid.height)
        throw FormatError(QStringLiteral("The puzzle's grid does not have %1 squares.").arg(grid.width * grid.height));

    ImportedPuzzle out;
    PuzzleRecord& r = out.record;
    std::memset(&r, 0, sizeof r);
    r.GridSize = std::int16_t(grid.width);
    QSet<QString> lostLetters;
    int rebusSquares = 0;
    int circles = 0;
    bool accented = false;
    for (int row = 1; row <= grid.height; ++row) {
        for (int c = 1; c <= grid.width; ++c) {
            bool rebus = false;
            const std::uint8_t code = squareCode(grid.cell(c, row), out, lostLetters, rebus);
            r.setSquare(c, row, code);
            rebusSquares += rebus;
            accented = accented || (code > 'Z' && code != BlackSquare);
            const size_t index = size_t((row - 1) * grid.width + c - 1);
            circles += index < grid.circled.size() && grid.circled[index];
        }
    }
    // Accented capitals need a grid language that types them.
    r.Language = accented ? 8 : 0;

    int clues = 0;
    int cluesLost = 0;
    QSet<QString> lostInClues;
    for (const Entry& e : NumberEntries(r)) {
        const auto& list = e.direction == Direction::Across ? grid.across : grid.down;
        const auto it = list.find(e.number);
        if (it == list.end() || it->second.isEmpty())
            continue;
        if (e.slot > kLastClueSlot) {
            ++cluesLost;
            continue;
        }
        const Cp1252Kept text = keepCp1252(it->second);
        for (QChar ch : text.leftOut)
            lostInClues.insert(QString(ch));
        r.setClue(e.slot, text.bytes.left(kClueCapacity));
        if (text.bytes.size() > kClueCapacity)
            out.notCarried.append(QStringLiteral("the clue of %1 %2 is longer than 80 characters and was cut")
                                      .arg(e.number)
                                      .arg(e.direction == Direction::Across ? "Across" : "Down"));
        SlotPair& slots = r.slots(e.column, e.row);
        (e.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot) = std::uint16_t(e.slot);
        ++clues;
    }
    const Cp1252Kept byline = keepCp1252(grid.author.trimmed());
    r.Byline.setBytes(byline.bytes.left(kBylineCapacity));
    out.title = grid.title;

    if (rebusSquares > 0)
        out.notCarried.append(QStringLiteral("%1 rebus square(s): each keeps its first letter").arg(rebusSquares));
    if (circles > 0)
        out.notCarried.append(QStringLiteral("%1 circled square(s)").arg(circles));
    if (!lostLetters.isEmpty())
        out.notCarried.append(QStringLiteral("letters no grid language has (%1): their squares are left empty")
                                  .arg(QStringList(lostLetters.values()).join(QStringLiteral(", "))));
    if (cluesLost > 0)
        out.notCarried.append(QStringLiteral("%1 clue(s) past the 179th entry").arg(cluesLost));
    if (!lostInClues.isEmpty())
        out.notCarried.append(QStringLiteral("characters in clues that Windows-1252 lacks (%1)")
                                  .arg(QStringList(lostInClues.values()).join(QStringLiteral(" "))));
    if (byline.bytes.size() > kBylineCapacity)
        out.notCarried.append(QStringLiteral("the author's name past 60 characters"));
    if (!grid.copyright.trimmed().isEmpty())
        out.notCarried.append(QStringLiteral("the copyright line"));
    if (!grid.notes.trimmed().isEmpty())
        out.notCarried.append(QStringLiteral("the notes"));
    return out;
}

std::vector<EntryStart> entryStarts(const ExchangeGrid& g) {
    const auto white = [&g](int c, int r) {
        return c >= 1 && r >= 1 && c <= g.width && r <= g.height && !g.cell(c, r).isEmpty();
    };
    std::vector<EntryStart> starts;
    for (int row = 1; row <= g.height; ++row) {
        for (int c = 1; c <= g.width; ++c) {
            if (!white(c, row))
                continue;
            const bool across = !white(c - 1, row) && white(c + 1, row);
            const bool down = !white(c, row - 1) && white(c, row + 1);
            if (across || down)
                starts.push_back({c, row, int(starts.size()) + 1, across, down});
        }
    }
    return starts;
}

ExchangeGrid fromRecord(const PuzzleRecord& record, const QString& title) {
    ExchangeGrid g;
    const int n = record.side();
    g.width = g.height = n;
    g.cells.reserve(size_t(n * n));
    for (int row = 1; row <= n; ++row) {
        for (int c = 1; c <= n; ++c) {
            const std::uint8_t code = record.square(c, row);
            if (code == BlackSquare)
                g.cells.emplace_back();
            else if (code == EmptySquare || code == QuerySquare)
                g.cells.emplace_back(QStringLiteral(" "));
            else
                g.cells.emplace_back(QChar(cp1252ToUnicode(code)));
        }
    }
    for (const Entry& e : NumberEntries(record))
        (e.direction == Direction::Across ? g.across : g.down)[e.number] = decodeCp1252(e.clue);
    g.title = title;
    g.author = decodeCp1252(record.Byline.bytes());
    return g;
}

} // namespace quadrel
