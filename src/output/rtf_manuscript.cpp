/*
 * Builds the editor's manuscript as RTF bytes. The address comes from the settings and the title
 * from the file path, and RtfManuscript puts together the header, the two clue lists and the grid
 * section one line at a time. Every piece of user text is first turned into Windows-1252 bytes by
 * encodeCp1252Lossy and then escaped by rtfText. The RTF control words are literal byte strings
 * and are never escaped.
 */
#include "rtf_manuscript.h"

#include "cp1252.h"
#include "curl_quotes.h"
#include "grid_geometry.h"
#include "settings.h"

namespace quadrel {

namespace {

// Encoding comes first because rtfText works on bytes. A character the code page cannot hold
// becomes '?' before any escaping is done.
QByteArray rtfUnicode(const QString& text) { return rtfText(QByteArrayView(encodeCp1252Lossy(text))); }

// A piece of the statistics line, as the printed manuscript header takes it.
QString piece(const QString& line, const QString& from, int length) {
    const qsizetype at = line.indexOf(from);
    // A missing marker gives an empty piece. mid stops at the end of the line, so for a line
    // ending in 'Bl 12' a length of 18 takes just those five characters.
    return at < 0 ? QString() : line.mid(at, length);
}

// The list paragraphs set a right-aligned stop at 350, then stops at 500 and 6400. The three tabs
// therefore line the numbers up on their right edge, with the clues and the answers in columns
// after them.
QByteArray entryLine(const Entry& e) {
    return "\\par\\tab " + QByteArray::number(e.number) + "\\tab " + rtfText(CurlQuotes(e.clue)) + "\\tab " +
           rtfText(e.word);
}

} // namespace

// Each default from the struct is passed to ReadSetting as its fallback. Add4 is the exception:
// its fallback is empty, so the fourth address line is left out unless it is set.
ManuscriptAddress readManuscriptAddress() {
    ManuscriptAddress a;
    a.name = ReadSetting(QStringLiteral("Name"), a.name);
    a.add1 = ReadSetting(QStringLiteral("Add1"), a.add1);
    a.add2 = ReadSetting(QStringLiteral("Add2"), a.add2);
    a.add3 = ReadSetting(QStringLiteral("Add3"), a.add3);
    a.add4 = ReadSetting(QStringLiteral("Add4"), QString());
    return a;
}

QByteArray rtfText(QByteArrayView text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char ch : text) {
        if (ch == '\\' || ch == '{' || ch == '}')
            out += '\\';
        out += ch == '\0' ? ' ' : ch;
    }
    return out;
}

QString manuscriptTitle(const QString& path) {
    // Without a slash, lastIndexOf gives -1, and adding 1 keeps the whole string.
    // '/p/puzzle.v2.xwd' gives 'puzzle.v2', and a name whose only dot is its first character gives
    // an empty title.
    QString name = path.mid(path.lastIndexOf(u'/') + 1);
    if (const qsizetype dot = name.lastIndexOf(u'.'); dot >= 0)
        name.truncate(dot);
    return name;
}

QByteArray RtfManuscript(const PuzzleRecord& record, const QString& title, const QString& statisticsLine,
                         const ManuscriptAddress& address) {
    const QByteArray t = rtfUnicode(title);
    const QByteArray name = rtfUnicode(address.name);
    const QByteArray add1 = rtfUnicode(address.add1);
    const QByteArray add2 = rtfUnicode(address.add2);
    const QByteArray add3 = rtfUnicode(address.add3);
    const QByteArray add4 = rtfUnicode(address.add4);
    const QByteArray s1 = rtfUnicode(statisticsLine.left(17));
    const QByteArray s2 = rtfUnicode(piece(statisticsLine, QStringLiteral("Bl"), 18));
    const QByteArray s3 = rtfUnicode(piece(statisticsLine, QStringLiteral("Wo"), 15));

    QByteArray doc;
    // Every line is ended with CR LF as it is added.
    auto line = [&doc](const QByteArray& text) { doc += text + "\r\n"; };
    line("{\\rtf\\ansi \\deff4\\deff5\\deflang1033\\margl1250\\margr1150");
    line("{\\fonttbl{\\f4\\froman\\fcharset0\\fprq2\\ftruetype Times New Roman;}"
         "{\\f5\\fswiss\\fcharset0\\fprq2\\ftruetype Arial;}}");
    line("{\\info{\\title " + t + "}{\\author Quadrel 6}{\\creatim\\yr2003\\mo1\\dy21\\hr4\\min01}{\\version1}}");
    line("{\\sectd\\header\\pgnucltr\\pgnx1180\\pard\\plain\\tqr\\tx9525\\f4\\fs20 " + t + "\\tab Page");
    line("\\par}{\\tx6400\\f4\\fs22 " + name);
    line("\\par " + add1 + "\\tab " + s1);
    line("\\par " + add2 + "\\tab " + s2);
    line("\\par " + add3 + "\\tab " + s3);
    if (!add4.isEmpty())
        line("\\par " + add4);
    line("\\par}");
    line("\\par{\\f5\\fs22\\sl440\\b ACROSS}{\\tqr\\tx350\\tx500\\tx6400\\f4\\fs22\\sl440");
    // Across clues are written as they are met. Down clues are held back so that the DOWN list can
    // follow, and each list keeps the order NumberEntries gives.
    QList<QByteArray> downLines;
    for (const Entry& e : NumberEntries(record)) {
        if (e.direction == Direction::Across)
            line(entryLine(e));
        else
            downLines.append(entryLine(e));
    }
    line("\\par}");
    line("\\par{\\f5\\fs22\\sl440\\b DOWN}{\\tqr\\tx350\\tx500\\tx6400\\f4\\fs22\\sl440");
    for (const QByteArray& down : downLines)
        line(down);
    // A new section repeats the page header and the address, then leaves a centred note where the
    // grid picture goes.
    line("{\\sect\\header\\pgnucltr\\pgnx1180\\pard\\plain\\tqr\\tx9525\\f4\\fs20 " + t + "\\tab Page\\par}");
    line("{\\pard\\f4\\fs22 " + name);
    line("\\par " + add1);
    line("\\par " + add2);
    line("\\par " + add3);
    if (!add4.isEmpty())
        line("\\par " + add4);
    line("\\par\\par}");
    line("{\\f4\\fs20\\b\\qc Insert puzzle grid as graphic file or paste from clipboard.\\par}");
    line("\\par}}");
    return doc;
}

} // namespace quadrel
