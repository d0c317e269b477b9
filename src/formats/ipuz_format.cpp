/*
 * Reads and writes the JSON crossword format. readIpuz checks the kind list, the size and the row
 * counts, then fills an ExchangeGrid square by square from the parallel puzzle and solution
 * arrays. A block becomes an empty string and a white square with no known letter becomes a single
 * space; clue lists are chosen by the direction before any colon in their key. writeIpuz goes the
 * other way, numbering entry starts in reading order as it writes both arrays and emitting clues
 * as number-text pairs.
 */
#include "ipuz_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

namespace quadrel {

namespace {

// Cell and clue values may be strings or JSON numbers; a number becomes its integer text, and any
// other type an empty string.
QString stringOf(const QJsonValue& v) {
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInt());
    return {};
}

// A clue in one of the forms the format allows.
bool clueOf(const QJsonValue& v, int& number, QString& text) {
    // The array form is [number, text] and the object form is {"number", "clue"}; a missing or
    // non-positive number rejects the clue.
    if (v.isArray()) {
        const QJsonArray a = v.toArray();
        number = stringOf(a.at(0)).toInt();
        text = stringOf(a.at(1));
        return number > 0;
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        number = stringOf(o.value(QLatin1String("number"))).toInt();
        text = stringOf(o.value(QLatin1String("clue")));
        return number > 0;
    }
    // Otherwise a plain string must start with digits and then blanks: "12 Capital of France"
    // gives 12 and "Capital of France", while a string without a leading number is dropped.
    static const QRegularExpression numbered(QStringLiteral("^\\s*(\\d+)\\s+(.*)$"));
    const QRegularExpressionMatch m = numbered.match(v.toString());
    if (!m.hasMatch())
        return false;
    number = m.captured(1).toInt();
    text = m.captured(2);
    return true;
}

} // namespace

ExchangeGrid readIpuz(QByteArrayView bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (doc.isNull() || !doc.isObject())
        throw FormatError(QStringLiteral("This is not an .ipuz file: %1.").arg(error.errorString()));
    const QJsonObject root = doc.object();
    ExchangeGrid g;
    bool crossword = false;
    // Each kind is a URI; a substring match on any entry marks the puzzle a crossword and,
    // separately, diagramless.
    for (const QJsonValue& kind : root.value(QLatin1String("kind")).toArray()) {
        crossword = crossword || kind.toString().contains(QLatin1String("crossword"), Qt::CaseInsensitive);
        g.diagramless = g.diagramless || kind.toString().contains(QLatin1String("diagramless"), Qt::CaseInsensitive);
    }
    if (!crossword)
        throw FormatError(QStringLiteral("The .ipuz file is not a crossword."));
    const QJsonObject dimensions = root.value(QLatin1String("dimensions")).toObject();
    g.width = dimensions.value(QLatin1String("width")).toInt();
    g.height = dimensions.value(QLatin1String("height")).toInt();
    // Sizes are kept to 1..100 on each side; a missing dimension reads as 0 and is refused.
    if (g.width <= 0 || g.height <= 0 || g.width > 100 || g.height > 100)
        throw FormatError(QStringLiteral("The .ipuz file has no usable grid size."));
    // The block marker defaults to "#" when the file names none; a cell equal to it, in either
    // array, becomes a block.
    const QString block = root.value(QLatin1String("block")).toString(QStringLiteral("#"));
    const QJsonArray puzzle = root.value(QLatin1String("puzzle")).toArray();
    const QJsonArray solution = root.value(QLatin1String("solution")).toArray();
    if (puzzle.size() != g.height)
        throw FormatError(QStringLiteral("The .ipuz file's grid does not have %1 rows.").arg(g.height));
    // Every square starts as a white square with no letter; blocks are cleared to an empty string
    // below.
    g.cells.assign(size_t(g.width * g.height), QStringLiteral(" "));
    g.circled.assign(g.cells.size(), false);
    for (int r = 0; r < g.height; ++r) {
        const QJsonArray row = puzzle.at(r).toArray();
        // A solution with fewer rows gives an empty row here, so those squares keep the blank
        // letter instead of failing.
        const QJsonArray solutionRow = solution.at(r).toArray();
        if (row.size() != g.width)
            throw FormatError(QStringLiteral("Row %1 of the .ipuz grid does not have %2 squares.").arg(r + 1).arg(g.width));
        for (int c = 0; c < g.width; ++c) {
            const size_t i = size_t(r * g.width + c);
            QJsonValue cell = row.at(c);
            // A cell given as an object carries its number under "cell" and its circle under
            // style.shapebg; the object is unwrapped so the block test below sees the number.
            if (cell.isObject()) {
                const QJsonObject o = cell.toObject();
                const QJsonObject style = o.value(QLatin1String("style")).toObject();
                g.circled[i] = style.value(QLatin1String("shapebg")).toString() == QLatin1String("circle");
                cell = o.value(QLatin1String("cell"));
            }
            // A null cell makes a block just as the block marker does, and the solution is not
            // consulted for it.
            if (cell.isNull() || stringOf(cell) == block) {
                g.cells[i] = QString();
                continue;
            }
            QJsonValue answer = solutionRow.at(c);
            if (answer.isObject())
                answer = answer.toObject().value(QLatin1String("value"));
            const QString letters = stringOf(answer);
            // A blank, empty or "0" solution leaves the square white without a letter; anything
            // else, including a multi-letter rebus, is kept as written.
            if (letters == block)
                g.cells[i] = QString();
            else if (!letters.trimmed().isEmpty() && letters != QLatin1String("0"))
                g.cells[i] = letters;
        }
    }
    const QJsonObject clues = root.value(QLatin1String("clues")).toObject();
    for (auto it = clues.begin(); it != clues.end(); ++it) {
        // The part of the key before any colon names the direction, so "Across:Across" and
        // "across" both fill the across list; other directions are skipped.
        const QString direction = it.key().section(u':', 0, 0).trimmed();
        std::map<int, QString>* list = direction.compare(QLatin1String("Across"), Qt::CaseInsensitive) == 0 ? &g.across
                                       : direction.compare(QLatin1String("Down"), Qt::CaseInsensitive) == 0 ? &g.down
                                                                                                            : nullptr;
        if (!list)
            continue;
        for (const QJsonValue& v : it.value().toArray()) {
            int number = 0;
            QString text;
            // A later clue with the same number replaces the earlier one.
            if (clueOf(v, number, text))
                (*list)[number] = text;
        }
    }
    g.title = root.value(QLatin1String("title")).toString();
    g.author = root.value(QLatin1String("author")).toString();
    g.copyright = root.value(QLatin1String("copyright")).toString();
    g.notes = root.value(QLatin1String("notes")).toString();
    g.alphabet = root.value(QLatin1String("charset")).toString();
    return g;
}

QByteArray writeIpuz(const ExchangeGrid& g) {
    QJsonObject root;
    root.insert(QStringLiteral("version"), QStringLiteral("http://ipuz.org/v2"));
    root.insert(QStringLiteral("kind"), QJsonArray{QStringLiteral("http://ipuz.org/crossword#1")});
    root.insert(QStringLiteral("dimensions"), QJsonObject{{QStringLiteral("width"), g.width}, {QStringLiteral("height"), g.height}});
    if (!g.alphabet.isEmpty())
        root.insert(QStringLiteral("charset"), exchangeText(g.alphabet));
    root.insert(QStringLiteral("block"), QStringLiteral("#"));
    // Unnumbered white squares are written as 0, which matches this empty marker.
    root.insert(QStringLiteral("empty"), 0);
    QJsonArray puzzle;
    QJsonArray solution;
    int number = 0;
    // Columns and rows are 1-based here; anything off the grid counts as not white, so the edges
    // act like blocks in the entry-start test.
    const auto white = [&](int c, int r) { return c >= 1 && r >= 1 && c <= g.width && r <= g.height && !g.cell(c, r).isEmpty(); };
    for (int r = 1; r <= g.height; ++r) {
        QJsonArray puzzleRow;
        QJsonArray solutionRow;
        for (int c = 1; c <= g.width; ++c) {
            if (!white(c, r)) {
                puzzleRow.append(QStringLiteral("#"));
                solutionRow.append(QStringLiteral("#"));
                continue;
            }
            // A square is numbered when an across or down entry of at least two squares starts on
            // it, and numbers rise in reading order. For example, an open 3×3 grid numbers its top
            // row 1, 2, 3 and its left column 1, 4, 5.
            const bool starts = (!white(c - 1, r) && white(c + 1, r)) || (!white(c, r - 1) && white(c, r + 1));
            puzzleRow.append(starts ? QJsonValue(++number) : QJsonValue(0));
            const QString letters = cellLetters(g.cell(c, r));
            // A square with no letters gets null in the solution.
            solutionRow.append(letters.isEmpty() ? QJsonValue() : QJsonValue(letters));
        }
        puzzle.append(puzzleRow);
        solution.append(solutionRow);
    }
    root.insert(QStringLiteral("puzzle"), puzzle);
    root.insert(QStringLiteral("solution"), solution);
    const auto clueList = [](const std::map<int, QString>& clues) {
        QJsonArray list;
        for (const auto& [n, text] : clues)
            list.append(QJsonArray{n, exchangeText(text)});
        return list;
    };
    root.insert(QStringLiteral("clues"),
                QJsonObject{{QStringLiteral("Across"), clueList(g.across)}, {QStringLiteral("Down"), clueList(g.down)}});
    if (!g.title.isEmpty())
        root.insert(QStringLiteral("title"), exchangeText(g.title));
    if (!g.author.isEmpty())
        root.insert(QStringLiteral("author"), exchangeText(g.author));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace quadrel
