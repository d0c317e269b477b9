/*
 * Builds and reads the clue-list lines and prepares clue text. A line is number text, the clue, "
 * | " and the entry word, and parsing it recovers the number and word so that a clicked line can
 * be matched back to an entry of the record. The other helpers check, edit and show clue text in
 * Windows-1252.
 */
#include "clue_text.h"

#include "cp1252.h"

namespace quadrel {

QByteArray numberText(int number) {
    const QByteArray digits = QByteArray::number(number);
    // Only 1 to 99 are padded: 7 gives four spaces then "7", and 42 gives two spaces then "42".
    // Zero, negatives and numbers from 100 on come back bare.
    if (number >= 1 && number <= 9)
        return "    " + digits;
    if (number >= 10 && number <= 99)
        return "  " + digits;
    return digits;
}

QByteArray listLine(int number, QByteArrayView clue, QByteArrayView word) {
    QByteArray line = numberText(number);
    line += "  ";
    line += clue;
    line += "  | ";
    line += word;
    return line;
}

ListLineKey parseListLine(QByteArrayView line) {
    ListLineKey key;
    QByteArrayView digits;
    // The four-space test must come first, because such a line also starts with two spaces. The
    // number of digits read matches numberText's padding, so "  42" reads two digits at offset 2.
    // Anything toInt cannot parse gives 0.
    if (line.startsWith("    "))
        digits = line.sliced(4, std::min<qsizetype>(1, line.size() - 4));
    else if (line.startsWith("  "))
        digits = line.sliced(2, std::min<qsizetype>(2, line.size() - 2));
    else
        digits = line.first(std::min<qsizetype>(3, line.size()));
    key.number = digits.toInt();
    // The last bar is used, so a bar inside the clue cannot cut the word short.
    const qsizetype bar = line.toByteArray().lastIndexOf("| ");
    if (bar >= 0)
        key.word = line.sliced(bar + 2)
                       .first(std::min<qsizetype>(kMaxGridSize, line.size() - bar - 2))
                       .toByteArray();
    return key;
}

std::optional<Entry> entryOfListLine(const PuzzleRecord& record, QByteArrayView line, Direction d) {
    const ListLineKey key = parseListLine(line);
    if (key.number <= 0 || key.word.isEmpty())
        return std::nullopt;
    for (const Entry& e : NumberEntries(record)) {
        if (e.direction == d && e.number == key.number && e.word == key.word)
            return e;
    }
    return std::nullopt;
}

QString firstUnstorableCharacter(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t ch = text[i].unicode();
        qsizetype width = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ch = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        // A surrogate pair is checked as one code point and returned whole; i += width - 1 then
        // skips its low half.
        if (unicodeToCp1252(ch) < 0)
            return text.sliced(i, width).toString();
        i += width - 1;
    }
    return {};
}

QString clueWithInsertion(const QString& text, int start, int length, const QString& insertion, int* cursor) {
    start = std::clamp(start, 0, int(text.size()));
    length = std::clamp(length, 0, int(text.size()) - start);
    const QString selected = text.mid(start, length);
    // Example: "abcdef" with start 2, length 2 and insertion "X" gives "abXcdef" and a cursor of 2
    // + 1 + 2 = 5.
    QString result = text.left(start) + insertion + selected + text.mid(start + length);
    result.truncate(kClueCapacity);
    if (cursor)
        *cursor = std::min(start + int(insertion.size()) + int(selected.size()), int(result.size()));
    return result;
}

QString displayText(QByteArrayView bytes) {
    QString text = decodeCp1252(bytes);
    text.replace(QChar(0), QChar(0x00B7));
    return text;
}

} // namespace quadrel
