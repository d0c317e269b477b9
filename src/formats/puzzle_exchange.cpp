/*
 * Converts between the ExchangeGrid that format readers fill and the editor's PuzzleRecord, and
 * supplies the text and letter helpers that readers and writers share. toRecord checks the shape
 * with checkGridShape, codes each cell through squareCode as a Windows-1252 capital, picks the
 * grid language from the letters used and the file's alphabet, then places clues in slots through
 * NumberEntries and lists in notCarried what the record cannot keep. fromRecord goes the other
 * way: codes back to letters, slots back to the across and down maps, the language to an alphabet
 * through alphabetOf. Text in both directions passes through exchangeText.
 */
#include "puzzle_exchange.h"

#include "cp1252.h"
#include "grid_editing.h"
#include "grid_geometry.h"

#include <QSet>

#include <cstring>
#include <optional>

namespace quadrel {

namespace {

// An entry whose slot is above this loses its clue in toRecord and is counted in cluesLost.
constexpr int kLastClueSlot = kClueSlots - 1; // slot 180 stays free, as in the editor
constexpr int kLanguages = 9;                  // 0 English .. 8 Multilingual
// The fallback of gridLanguageFor; the search for a single language runs over 1 up to, but not
// including, this value.
constexpr int kMultilingual = 8;

// The letters of a grid language: its keys without the editing keys.
KeySet gridLetters(int language) {
    KeySet letters = allowedKeysFor(language);
    // Backspace, Enter, blank and '+' are editing keys, not letters a square can hold, so they are
    // taken out of the set.
    for (int key : {int(kBackspaceKey), int(kEnterKey), int(' '), int('+')})
        letters.reset(size_t(key));
    return letters;
}

const KeySet& anyLanguageLetters() {
    // Built once, on the first call, as the union of every language's letters; squareCode and
    // fromRecord test codes against it.
    static const KeySet letters = [] {
        KeySet all;
        for (int language = 0; language < kLanguages; ++language)
            all |= gridLetters(language);
        return all;
    }();
    return letters;
}

// A bit set in used but not in letters survives the mask. With A..Z as letters and {A, Ä} used, Ä
// survives and the result is false.
bool covers(const KeySet& letters, const KeySet& used) { return (used & ~letters).none(); }

// The capital the record keeps: ß has none in the code page (its upper case
// is "SS"), so ß and the capital sharp s both stay ß, a German letter.
char32_t capital(char32_t ch) {
    // U+1E9E has no Windows-1252 code, so it is folded onto ß (0xDF), which has one; toUpper would
    // leave ß as it is anyway.
    if (ch == 0xDF || ch == 0x1E9E)
        return 0xDF;
    return QChar::toUpper(ch);
}

// The language whose letters are exactly those of the alphabet, if any.
// Norwegian and Danish share their letters: such an alphabet reads as Norwegian.
std::optional<int> languageOfAlphabet(const QString& alphabet) {
    // A blank alphabet names no language, and neither does one holding a character the code page
    // lacks.
    if (alphabet.trimmed().isEmpty())
        return std::nullopt;
    KeySet letters;
    for (char32_t ch : alphabet.toUcs4()) {
        const int code = unicodeToCp1252(capital(ch));
        if (code < 0)
            return std::nullopt;
        letters.set(size_t(code));
    }
    // The first language in index order with an equal set wins, which is how languages sharing one
    // letter set are resolved.
    for (int language = 0; language < kLanguages; ++language) {
        if (gridLetters(language) == letters)
            return language;
    }
    return std::nullopt;
}

// Preference order: the language the alphabet names, if it types every letter used; then English;
// then the single one of the others that does.
int gridLanguageFor(const KeySet& used, const QString& alphabet) {
    const std::optional<int> named = languageOfAlphabet(alphabet);
    if (named && covers(gridLetters(*named), used))
        return *named;
    if (covers(gridLetters(0), used))
        return 0;
    // The one letter set of the seven others that has them all; when several
    // sets would do, Multilingual types every one of their letters.
    int only = -1;
    for (int language = 1; language < kMultilingual; ++language) {
        if (!covers(gridLetters(language), used))
            continue;
        // Two covering languages with different letter sets send the grid to Multilingual. Two
        // with identical sets keep the first.
        if (only >= 0 && gridLetters(only) != gridLetters(language))
            return kMultilingual;
        if (only < 0)
            only = language;
    }
    // No language from 1 to 7 types every letter used, so Multilingual.
    return only >= 0 ? only : kMultilingual;
}

// "" is a block, blank or "-" is an empty white square, and otherwise the first character's
// capital is used. A letter no language has is recorded and leaves the square empty. Example: "th"
// gives the code of 'T' with rebus set. rebus is set before the lost-letter test, so a
// multi-character cell can count as both.
std::uint8_t squareCode(const QString& cell, QSet<QString>& lostLetters, bool& rebus) {
    if (cell.isEmpty())
        return BlackSquare;
    // The block test comes before trimming, so " " reaches here, trims to nothing and is an empty
    // square, not a block.
    const QList<uint> letters = cell.trimmed().toUcs4();
    if (letters.isEmpty() || (letters.size() == 1 && letters[0] == '-'))
        return EmptySquare;
    rebus = letters.size() > 1;
    const char32_t first = letters[0];
    const int code = unicodeToCp1252(capital(first));
    if (code < 0 || !anyLanguageLetters().test(size_t(code))) {
        lostLetters.insert(QString::fromUcs4(&first, 1));
        return EmptySquare;
    }
    return std::uint8_t(code);
}

// Text of a field with control characters as blanks, noted when there were any.
QString cleaned(const QString& text, bool& hadControls) {
    // The flag is only ever or'ed, so one flag passed for every clue reports controls in any of
    // them. The test matches the one exchangeText uses to write a blank.
    for (QChar ch : text)
        hadControls = hadControls || ch.category() == QChar::Other_Control;
    return exchangeText(text);
}

} // namespace

// Both faults at once give one message naming both, so the later checks are reached only when
// exactly one holds.
void checkGridShape(int width, int height, bool diagramless) {
    const bool held = width == height && isValidGridSize(width);
    const QString sizes = QStringLiteral("Quadrel holds square grids of 11, 13, 15, 17, 19, 21 or 23 squares a side");
    if (!held && diagramless)
        throw FormatError(QStringLiteral("The puzzle is a diagramless one of %1 \u00D7 %2 squares; %3, and no "
                                         "diagramless puzzles.")
                              .arg(width)
                              .arg(height)
                              .arg(sizes));
    if (!held)
        throw FormatError(QStringLiteral("The puzzle is %1 \u00D7 %2 squares; %3.").arg(width).arg(height).arg(sizes));
    if (diagramless)
        throw FormatError(QStringLiteral("The puzzle is diagramless (its solvers place the black squares); Quadrel "
                                         "holds no diagramless puzzles."));
}

// Walks UTF-16 units. A valid pair is kept unless it encodes a non-character. Example: "a\r\nb"
// gives "a b", while "a\n\rb" gives "a  b", because that \r is not followed by \n.
QString exchangeText(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t u = QChar::surrogateToUcs4(ch, text[i + 1]);
            if (QChar::isNonCharacter(u))
                out += QChar(QChar::ReplacementCharacter);
            else
                out += text.sliced(i, 2);
            // Skips the low half, already taken with the pair.
            ++i;
        } else if (ch.isSurrogate() || ch.isNonCharacter()) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (ch.category() == QChar::Other_Control) {
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i; // one line break, one blank
            out += u' ';
        } else {
            out += ch;
        }
    }
    return out;
}

// Any non-letter, such as ".", "#" or a digit, makes the whole cell ""; " AB " gives "AB".
QString cellLetters(const QString& cell) {
    const QString letters = cell.trimmed();
    for (char32_t ch : letters.toUcs4()) {
        if (!QChar::isLetter(ch))
            return {};
    }
    return letters;
}

QString alphabetOf(int gridLanguage) {
    // An out-of-range language falls back to English's letters. Only codes 0x80..0xFF are added
    // after A..Z, in code order.
    const KeySet letters = gridLetters(gridLanguage >= 0 && gridLanguage < kLanguages ? gridLanguage : 0);
    QString out;
    for (int code = 'A'; code <= 'Z'; ++code)
        out += QChar(code);
    for (int code = 0x80; code < 256; ++code) {
        if (letters.test(size_t(code)))
            out += QChar(cp1252ToUnicode(std::uint8_t(code)));
    }
    return out;
}

ImportedPuzzle toRecord(const ExchangeGrid& grid) {
    checkGridShape(grid.width, grid.height, grid.diagramless);
    if (int(grid.cells.size()) != grid.width * grid.height)
        throw FormatError(QStringLiteral("The puzzle's grid does not have %1 squares.").arg(grid.width * grid.height));

    ImportedPuzzle out;
    PuzzleRecord& r = out.record;
    // Every field starts as zero bytes, so an entry without a clue keeps slot zero in its
    // SlotPair.
    std::memset(&r, 0, sizeof r);
    r.GridSize = std::int16_t(grid.width);
    QSet<QString> lostLetters;
    KeySet used;
    int rebusSquares = 0;
    int circles = 0;
    // Row-major and 1-based, matching ExchangeGrid::cell and the index used for circled below.
    for (int row = 1; row <= grid.height; ++row) {
        for (int c = 1; c <= grid.width; ++c) {
            bool rebus = false;
            const std::uint8_t code = squareCode(grid.cell(c, row), lostLetters, rebus);
            r.setSquare(c, row, code);
            rebusSquares += rebus;
            // Blocks and empty squares are no letters and do not sway the language choice.
            if (code != BlackSquare && code != EmptySquare)
                used.set(code);
            const size_t index = size_t((row - 1) * grid.width + c - 1);
            // A circled vector shorter than the grid, or empty, counts nothing past its end.
            circles += index < grid.circled.size() && grid.circled[index];
        }
    }
    r.Language = std::uint8_t(gridLanguageFor(used, grid.alphabet));

    int cluesLost = 0;
    bool controlsInClues = false;
    QSet<QString> lostInClues;
    // The entries are numbered from the squares just written into the record. A clue that is
    // missing or empty is skipped, leaving that entry's slot at zero.
    for (const Entry& e : NumberEntries(r)) {
        const auto& list = e.direction == Direction::Across ? grid.across : grid.down;
        const auto it = list.find(e.number);
        if (it == list.end() || it->second.isEmpty())
            continue;
        if (e.slot > kLastClueSlot) {
            ++cluesLost;
            continue;
        }
        // leftOut holds the characters the code page lacks; bytes is what was encoded. The clue is
        // stored cut to kClueCapacity bytes, and the message is raised on the uncut length.
        const Cp1252Kept text = keepCp1252(cleaned(it->second, controlsInClues));
        for (QChar ch : text.leftOut)
            lostInClues.insert(QString(ch));
        r.setClue(e.slot, text.bytes.left(kClueCapacity));
        if (text.bytes.size() > kClueCapacity)
            out.notCarried.append(QStringLiteral("the clue of %1 %2 is longer than 80 characters and was cut")
                                      .arg(e.number)
                                      .arg(e.direction == Direction::Across ? "Across" : "Down"));
        // The entry's start square records which slot holds its across or down clue, which is how
        // the clue is found again.
        SlotPair& slots = r.slots(e.column, e.row);
        (e.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot) = std::uint16_t(e.slot);
    }
    bool controlsInByline = false;
    // Trimmed before cleaning and again after, since a control character at either end becomes a
    // blank there.
    const Cp1252Kept byline = keepCp1252(cleaned(grid.author.trimmed(), controlsInByline).trimmed());
    // Trimmed again after the cut, so that reading the byline back keeps it.
    r.Byline.setBytes(encodeCp1252Lossy(decodeCp1252(byline.bytes.left(kBylineCapacity)).trimmed()));
    // The record has no title field; the title travels beside it in ImportedPuzzle.
    out.title = exchangeText(grid.title);

    if (rebusSquares > 0)
        out.notCarried.append(rebusSquares == 1 ? QStringLiteral("1 rebus square: it keeps its first letter")
                                                : QStringLiteral("%1 rebus squares: each keeps its first letter")
                                                      .arg(rebusSquares));
    if (circles > 0)
        out.notCarried.append(circles == 1 ? QStringLiteral("1 circled square")
                                           : QStringLiteral("%1 circled squares").arg(circles));
    // QSet order is unspecified, so the order in which these letters are listed may vary.
    if (!lostLetters.isEmpty())
        out.notCarried.append(QStringLiteral("letters no grid language has (%1): their squares are left empty")
                                  .arg(QStringList(lostLetters.values()).join(QStringLiteral(", "))));
    if (cluesLost > 0)
        out.notCarried.append(cluesLost == 1 ? QStringLiteral("1 clue past the 179th entry")
                                             : QStringLiteral("%1 clues past the 179th entry").arg(cluesLost));
    if (!lostInClues.isEmpty())
        out.notCarried.append(QStringLiteral("characters in clues that Windows-1252 lacks (%1)")
                                  .arg(QStringList(lostInClues.values()).join(QStringLiteral(" "))));
    if (controlsInClues || controlsInByline)
        out.notCarried.append(QStringLiteral("line breaks and other control characters in %1: each is a blank now")
                                  .arg(controlsInClues && controlsInByline ? QStringLiteral("the clues and the author's name")
                                       : controlsInClues                   ? QStringLiteral("the clues")
                                                                           : QStringLiteral("the author's name")));
    // Compares the length before the cut, so a cut byline is reported.
    if (byline.bytes.size() > kBylineCapacity)
        out.notCarried.append(QStringLiteral("the author's name past 60 characters"));
    if (!grid.copyright.trimmed().isEmpty())
        out.notCarried.append(QStringLiteral("the copyright line"));
    if (!grid.notes.trimmed().isEmpty())
        out.notCarried.append(QStringLiteral("the notes"));
    return out;
}

std::vector<EntryStart> entryStarts(const ExchangeGrid& g) {
    // Anything outside the grid counts as a block, so edges start entries.
    const auto white = [&g](int c, int r) {
        return c >= 1 && r >= 1 && c <= g.width && r <= g.height && !g.cell(c, r).isEmpty();
    };
    std::vector<EntryStart> starts;
    for (int row = 1; row <= g.height; ++row) {
        for (int c = 1; c <= g.width; ++c) {
            if (!white(c, row))
                continue;
            // A run needs two white squares, so a lone white square between blocks starts nothing.
            // Example: a row "A","B","" starts Across at column 1 only.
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
            // Codes no grid language types (empty, query or others) all come back as " ", so they
            // cannot be told apart afterwards.
            if (code == BlackSquare)
                g.cells.emplace_back();
            else if (anyLanguageLetters().test(code))
                g.cells.emplace_back(QChar(cp1252ToUnicode(code)));
            else
                g.cells.emplace_back(QStringLiteral(" ")); // empty, query, or a byte no language types
        }
    }
    // Clues come through the slots recorded by toRecord, and each passes through exchangeText like
    // every other text field.
    for (const Entry& e : NumberEntries(record))
        (e.direction == Direction::Across ? g.across : g.down)[e.number] = exchangeText(decodeCp1252(e.clue));
    g.title = exchangeText(title);
    g.author = exchangeText(decodeCp1252(record.Byline.bytes()));
    g.alphabet = alphabetOf(record.Language);
    return g;
}

} // namespace quadrel
