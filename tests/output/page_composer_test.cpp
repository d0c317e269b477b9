/*
 * Checks that ComposePages turns a PuzzleRecord, PageSettings and PageOptions into a PageDocument
 * whose pages hold text, rectangle and line operations at exactly the coordinates, fonts and sizes
 * worked out for each design. The helpers build records from fixture files or from all-letter
 * grids with generated clues. They collect clue numbers, rebuild a wrapped clue by scanning text
 * operations in drawing order, and check that every operation lies inside the printable area.
 * Other tests cover curly-quote conversion, the order of page kinds, clamping of out-of-range
 * settings to the nearest allowed values, and font fallback.
 */
#include "curl_quotes.h"
#include "page_composer.h"
#include "page_fonts.h"
#include "page_test_support.h"
#include "puzzle_file.h"

#include <QFontInfo>
#include <QRegularExpression>

#include <limits>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// The record is value-initialised before reading and the result of readPuzzleFile is not checked,
// so a fixture that cannot be read shows up as an empty record in the assertions that follow, not
// as a failure here.
PuzzleRecord fixture(const char* name) {
    PuzzleRecord record{};
    readPuzzleFile(fixturePath(QString::fromLatin1(name)), record);
    return record;
}

// An n x n grid full of letters, every entry clued "Clue <number><a|d>".
PuzzleRecord lettered(int n) {
    // With no black squares every row and every column is one entry, n across and n down. Row 1
    // takes numbers 1 to n and each later row starts one across entry, so the second across clue
    // is number n + 1 (12 when n is 11).
    PuzzleRecord record = makeRecord(QStringList(n, QString(n, u'A')));
    setClues(record, [](const Entry& e) {
        // Clues read "Clue <number>" with an "a" or "d" suffix, so an across clue and a down clue
        // that share a number can still be told apart when searching for the text.
        return "Clue " + QByteArray::number(e.number) + (e.direction == Direction::Across ? "a" : "d");
    });
    return record;
}

// The clue numbers of the puzzle page's lists in drawing order, with the page
// they stand on: text in the clue font made of digits only.
struct ClueNumber {
    int page;
    TextOp op;
};
// Grid numbers are drawn in Arial, so filtering on the clue family leaves only list numbers. Pages
// are walked in order and operations in drawing order, so the result follows the reading order of
// the lists across pages.
std::vector<ClueNumber> clueNumbers(const PageDocument& doc, const QString& clueFamily) {
    std::vector<ClueNumber> out;
    for (int p = 0; p < int(doc.pages.size()); ++p) {
        for (const TextOp& t : texts(doc.pages[size_t(p)])) {
            if (t.font.family == clueFamily && isNumber(t.text))
                out.push_back({p, t});
        }
    }
    return out;
}

// The clue text drawn after the number op `number` (same page), pieces joined
// as a reader would: a piece ending in a hyphen joins the next without a blank.
QString clueAfter(const Page& page, const QString& number, const QString& family, int beforeX = INT_MAX) {
    // A number operation equal to `number` starts collecting and the next number operation ends
    // it. Operations in another family, or at or right of beforeX, are skipped, which keeps a
    // manuscript's answer column out of the clue.
    const std::vector<TextOp> ts = texts(page);
    QString text;
    bool inClue = false;
    for (const TextOp& t : ts) {
        if (t.font.family != family || t.x >= beforeX)
            continue;
        if (isNumber(t.text)) {
            if (inClue)
                break;
            inClue = t.text == number;
            continue;
        }
        if (!inClue)
            continue;
        // Pieces are joined with a blank unless the text so far ends in a hyphen. In that case the
        // hyphen is dropped and the next piece is joined straight on, so "Pneumono-" followed by
        // "ultra…" reads back as one word.
        if (!text.isEmpty() && !text.endsWith(u'-'))
            text += u' ';
        if (text.endsWith(u'-'))
            text.chop(1);
        text += t.text;
    }
    return text;
}

// Every page holds something, and every operation lies in the printable area.
void expectEveryPageOnTheSheet(const PageDocument& doc) {
    // Text is checked by its corner plus width and height. Rectangles and lines are checked by
    // comparing their first corner against zero and their second corner against the far edges.
    const int w = doc.printableWidth();
    const int h = doc.printableHeight();
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        // Each page must hold at least one operation, which catches a page that was opened but
        // never drawn on.
        EXPECT_FALSE(doc.pages[p].empty()) << "page " << p + 1;
        for (const PageOp& op : doc.pages[p]) {
            if (const auto* t = std::get_if<TextOp>(&op)) {
                EXPECT_TRUE(t->x >= 0 && t->y >= 0 && t->x + t->width <= w && t->y + t->height <= h)
                    << "page " << p + 1 << " '" << t->text.toStdString() << "' at " << t->x << "," << t->y;
            } else if (const auto* r = std::get_if<RectOp>(&op)) {
                EXPECT_TRUE(r->x1 >= 0 && r->y1 >= 0 && r->x2 <= w && r->y2 <= h) << "page " << p + 1;
            } else {
                const auto& l = std::get<LineOp>(op);
                EXPECT_TRUE(l.x1 >= 0 && l.y1 >= 0 && l.x2 <= w && l.y2 <= h) << "page " << p + 1;
            }
        }
    }
}

} // namespace

// Each single quote becomes the same closing form, even at the start of a word, as the '' case
// shows. Double quotes alternate between opening and closing, starting with opening, so the
// unmatched last quote of the third case stays opening.
TEST(CurlQuotes, TurnsStraightQuotesTypographic) {
    const struct {
        QByteArray in;
        QByteArray out;
    } cases[] = {
        {"Cat's \"meow\"", "Cat\x92s \x93meow\x94"},
        {"\"one\" and \"two\"", "\x93one\x94 and \x93two\x94"},
        {"an \"odd\" \"one", "an \x93odd\x94 \x93one"},
        {"no quotes", "no quotes"},
        {"''", "\x92\x92"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurlQuotes(c.in), c.out) << c.in.constData();
}

// Each row gives, for a design, paper setting and grid size, the sheet size, the manuscript origin
// and pitch, and the puzzle page's margin, square, column count, column width, clue pitch, top and
// clue point size. The point size steps down as the grid grows: 12 up to 15, then 11 at 17, 10 at
// 19 and 9 at 23. The columns go from 3 to 5 at 19.
TEST(PageComposer, DesignMetricsFollowPaperSizeAndGridSize) {
    const struct Case {
        PageDesign design;
        int paper, n;
        int pw, ph, x0, y0, l;               // sheet and manuscript
        int m, cell, cols, cw, lp, t, size;  // puzzle page
    } cases[] = {
        {PageDesign::Print, 0, 15, 12240, 15840, 720, 720, 277, 360, 495, 3, 3840, 270, 1170, 12},
        {PageDesign::Print, 1, 15, 11906, 16838, 700, 765, 277, 360, 481, 3, 3728, 270, 1170, 12},
        {PageDesign::Print, 0, 11, 12240, 15840, 720, 720, 277, 360, 675, 3, 3840, 270, 1170, 12},
        {PageDesign::Print, 0, 17, 12240, 15840, 720, 720, 277, 360, 437, 3, 3840, 248, 1104, 11},
        {PageDesign::Print, 0, 19, 12240, 15840, 720, 720, 277, 360, 391, 5, 2304, 225, 1035, 10},
        {PageDesign::Print, 1, 23, 11906, 16838, 700, 765, 277, 360, 314, 5, 2237, 203, 969, 9},
        {PageDesign::Pdf, 0, 11, 2159, 2794, 127, 127, 47, 63, 119, 3, 677, 46, 148, 12},
        // PaperSize does not change the PDF: always Letter.
        {PageDesign::Pdf, 1, 23, 2159, 2794, 127, 127, 47, 63, 56, 5, 406, 35, 115, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "design " << int(c.design) << " paper " << c.paper << " n " << c.n);
        PageSettings settings;
        settings.paperSize = c.paper;
        const PuzzleRecord record = lettered(c.n);
        PageChoices pages;
        // Both kinds are chosen so that one document holds a manuscript and a puzzle page, and
        // both sets of measures can be read from it.
        pages.manuscript = pages.puzzlePage = true;
        const PageDocument doc = ComposePages(record, settings, optionsFor(c.design, pages));
        EXPECT_EQ(doc.width, c.pw);
        EXPECT_EQ(doc.height, c.ph);

        EXPECT_EQ(findText(doc, QStringLiteral("Title")).op.x, c.x0);
        EXPECT_EQ(findText(doc, QStringLiteral("Title")).op.y, c.y0);
        // Address lines follow the title at one manuscript pitch each: the name two pitches below
        // it and Address 3 five pitches below it.
        EXPECT_EQ(findText(doc, QStringLiteral("Your Name")).op.y, c.y0 + 2 * c.l);
        EXPECT_EQ(findText(doc, QStringLiteral("Address 3")).op.y, c.y0 + 5 * c.l);
        const TextOp across = findText(doc, QStringLiteral("ACROSS")).op;
        EXPECT_EQ(across.x, c.x0);
        // ACROSS is placed at ten pitches from the sheet top, not from y0. With l = 277 that is
        // 2770.
        EXPECT_EQ(across.y, 10 * c.l);
        EXPECT_EQ(findText(doc, QStringLiteral("Clue 1a")).op.y, 12 * c.l);

        // The manuscript has an ACROSS heading too; only the puzzle page's heading is in Arial.
        // The lambda returns an empty FoundText when there is none, and the ASSERT then stops the
        // case.
        const FoundText arialAcross = [&] {
            for (int p = 0; p < int(doc.pages.size()); ++p)
                for (const TextOp& t : texts(doc.pages[size_t(p)]))
                    if (t.text == QLatin1String("ACROSS") && t.font.family == QLatin1String("Arial"))
                        return FoundText{p, t};
            return FoundText{};
        }();
        ASSERT_TRUE(arialAcross);
        EXPECT_EQ(arialAcross.op.x, c.m);
        EXPECT_EQ(arialAcross.op.y, c.t);
        EXPECT_EQ(arialAcross.op.font.pointSize, c.size);
        EXPECT_TRUE(arialAcross.op.font.bold);
        const Page& puzzle = doc.pages[size_t(arialAcross.page)];
        const TextOp title = texts(puzzle).front();
        EXPECT_EQ(title.font.pointSize, c.size - 9 + 12); // titles 12 points plus the same step
        // The grid's right edge is the clue area's right edge; first square at the top of the clue area.
        const int gr = c.m + c.cols * c.cw;
        const std::vector<RectOp> rs = rects(puzzle);
        ASSERT_GE(rs.size(), 2u);
        // The frame runs 2 units past the grid's right edge. Each square is cell + 1 wide, so
        // neighbouring squares share their edge line.
        EXPECT_EQ(rs[0].x2, gr + 2);
        EXPECT_EQ(rs[1].x1, gr - c.n * c.cell);
        EXPECT_EQ(rs[1].y1, c.t);
        EXPECT_EQ(rs[1].x2 - rs[1].x1, c.cell + 1);
        // Clue lines one pitch apart, in the clue font at the stepped size.
        const TextOp first = findText(doc, QStringLiteral("Clue 1a"), arialAcross.page).op;
        // Clue n + 1 is the second across entry, one pitch below clue 1 because clue 1 is only one
        // line long.
        const TextOp second = findText(doc, QStringLiteral("Clue %1a").arg(c.n + 1), arialAcross.page).op;
        EXPECT_EQ(first.y, c.t + c.lp);
        EXPECT_EQ(first.font.family, QStringLiteral("Times New Roman"));
        EXPECT_EQ(first.font.pointSize, c.size);
        EXPECT_EQ(second.y - first.y, c.lp);
    }
}

TEST(PageComposer, PageSequenceFollowsTheChosenKinds) {
    // With eleven across clues double-spaced, the manuscript runs to two pages, so a manuscript
    // shows up as "MM" in the kind strings.
    const PuzzleRecord record = lettered(11); // a two-page manuscript
    const struct Case {
        PageDesign design;
        PageChoices pages;
        bool solution; // "Sol with Puzzle Page", or PuzPageSol for the PDF
        const char* kinds;
    } cases[] = {
        {PageDesign::Print, {true, false, false, false, false}, true, "MM1"},
        {PageDesign::Print, {true, true, false, false, false}, true, "MM11"},
        {PageDesign::Print, {false, true, true, false, false}, true, "12"},
        {PageDesign::Print, {false, false, true, true, false}, true, "23"},
        {PageDesign::Print, {false, false, false, true, true}, true, "3PS"},
        {PageDesign::Print, {false, false, false, false, true}, false, "P"},
        {PageDesign::Print, {true, true, true, true, true}, true, "MM1123PS"},
        {PageDesign::Print, {}, true, "_"},
        {PageDesign::Pdf, {true, true, true, true, true}, true, "MM1123PS"},
        {PageDesign::Pdf, {false, false, false, false, true}, false, "P"},
    };
    for (const Case& c : cases) {
        PageSettings settings;
        settings.puzPageSol = c.solution;
        PageOptions options = optionsFor(c.design, c.pages);
        // The PDF follows its setting whatever the preview's box shows.
        options.solutionWithPuzzlePage = c.design == PageDesign::Pdf ? !c.solution : c.solution;
        // The expected strings show that the pages keep one fixed order whatever subset is chosen,
        // and that choosing nothing yields "_".
        EXPECT_EQ(pageKinds(ComposePages(record, settings, options), 11), QString::fromLatin1(c.kinds))
            << "design " << int(c.design) << " expected " << c.kinds;
    }
}

TEST(PageComposer, GridPagesPlaceSquaresAndNumberWordStarts) {
    const PuzzleRecord record = makeRecord({
        "CAT#DOGS#EL",
        "...#....#..",
        "...........",
        "###...#....",
        ".....#.....",
        "....#......",
        "....#...###",
        "...........",
        "..#....#...",
        "..#....#...",
        "..#....#...",
    });
    // Entries are numbered from this grid so that the drawn numbers can be matched to their
    // starting squares.
    const std::vector<Entry> entries = NumberEntries(record);
    const struct Case {
        PageDesign design;
        bool PageChoices::*kind;
        int s, x0, y0;        // square side and grid origin
        int numberDx, numberDy; // number offset in its square
    } cases[] = {
        // Numbered grid: Arial 9, half a blank in; manuscript grid: Arial 8.
        {PageDesign::Print, &PageChoices::numberedGrid, 473, 3518, 6264, 25, 4},
        {PageDesign::Print, &PageChoices::manuscriptGrid, 473, 3518, 6264, 22, 4},
        {PageDesign::Pdf, &PageChoices::numberedGrid, 86, 606, 1096, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "design " << int(c.design));
        const PageDocument doc = ComposePages(record, PageSettings{}, optionsFor(c.design, only(c.kind)));
        ASSERT_EQ(doc.pages.size(), 1u);
        const std::vector<RectOp> rs = rects(doc.pages[0]);
        // One frame, then 121 squares row by row, left to right. Square (r, col) is at index 1 +
        // (r − 1) × 11 + (col − 1); row 2, column 3 is index 14.
        ASSERT_EQ(rs.size(), 1u + 11 * 11);
        // The frame lies 3 units left of the grid and 4 below it, drawn with pen 4 against pen 2
        // for the squares.
        EXPECT_EQ(rs[0].x1, c.x0 - 3);
        EXPECT_EQ(rs[0].y2, c.y0 + 11 * c.s + 4);
        EXPECT_EQ(rs[0].pen, 4);
        for (int r = 1; r <= 11; ++r) {
            for (int col = 1; col <= 11; ++col) {
                const RectOp& sq = rs[size_t(1 + (r - 1) * 11 + (col - 1))];
                EXPECT_EQ(sq.x1, c.x0 + (col - 1) * c.s);
                EXPECT_EQ(sq.y1, c.y0 + (r - 1) * c.s);
                EXPECT_EQ(sq.x2 - sq.x1, c.s + 1);
                EXPECT_EQ(sq.pen, 2);
                EXPECT_EQ(*sq.brush, record.isBlack(col, r) ? QColor(Qt::black) : QColor(Qt::white));
            }
        }
        // Exactly one number per starting square, in its top-left corner.
        std::map<int, std::pair<int, int>> starts;
        for (const Entry& e : entries)
            starts[e.number] = {e.column, e.row};
        int numbers = 0;
        for (const TextOp& t : texts(doc.pages[0])) {
            if (t.font.family != QLatin1String("Arial") || !isNumber(t.text))
                continue;
            ++numbers;
            // starts.at throws for a number that starts no entry, which fails the test instead of
            // reading a wrong position.
            const auto [col, row] = starts.at(t.text.toInt());
            EXPECT_EQ(t.x, c.x0 + (col - 1) * c.s + c.numberDx) << t.text.toStdString();
            EXPECT_EQ(t.y, c.y0 + (row - 1) * c.s + c.numberDy) << t.text.toStdString();
        }
        EXPECT_EQ(numbers, int(starts.size()));
    }
}

TEST(PageComposer, ManuscriptGridLettersSitLowerRightAndSolutionLettersCentred) {
    PuzzleRecord record = lettered(11);
    record.setSquare(1, 1, 'M');
    record.setSquare(2, 1, 'W');
    record.setSquare(3, 1, 'I');
    auto letterOp = [](const PageDocument& doc, const QString& letter) {
        for (const TextOp& t : texts(doc.pages[0]))
            if (t.text == letter)
                return t;
        return TextOp{};
    };
    for (PageDesign design : {PageDesign::Print, PageDesign::Pdf}) {
        SCOPED_TRACE(testing::Message() << "design " << int(design));
        const PageDocument ms = ComposePages(record, PageSettings{}, optionsFor(design, only(&PageChoices::manuscriptGrid)));
        const std::vector<RectOp> rs = rects(ms.pages[0]); // frame, then squares row by row
        // The square side comes from the drawn width minus the shared edge line, so the check
        // follows whatever size the design chose.
        const int s = rs[1].x2 - rs[1].x1 - 1;
        const TextOp a = letterOp(ms, QStringLiteral("A")); // first ordinary letter: square [4, 1]
        const int plain = a.x - rs[4].x1;
        EXPECT_EQ(a.font.family, QStringLiteral("Arial"));
        EXPECT_EQ(a.font.pointSize, 12);
        // The letter's bottom sits 2 units above the square's bottom edge.
        EXPECT_EQ(a.y, rs[4].y1 + s - a.height - 2);
        // Wide letters sit left of the plain offset: M by 2 and W by 3.
        EXPECT_EQ(letterOp(ms, QStringLiteral("M")).x - rs[1].x1, plain - 2);
        EXPECT_EQ(letterOp(ms, QStringLiteral("W")).x - rs[2].x1, plain - 3);
        const int i = letterOp(ms, QStringLiteral("I")).x - rs[3].x1;
        if (design == PageDesign::Pdf) {
            EXPECT_GT(i, plain); // a narrow letter moved right by a blank
        } else {
            EXPECT_EQ(i, plain);
        }

        const PageDocument sol = ComposePages(record, PageSettings{}, optionsFor(design, only(&PageChoices::solutionGrid)));
        const std::vector<RectOp> sr = rects(sol.pages[0]);
        const TextOp m = letterOp(sol, QStringLiteral("M"));
        // Solution letters are sized by height and not by point size. They are centred with
        // integer halves, so a 5-unit gap puts the letter 2 units in.
        EXPECT_EQ(m.font.pointSize, 0);
        EXPECT_EQ(m.font.height, design == PageDesign::Print ? 192 : 23);
        EXPECT_TRUE(m.font.bold); // FontStyle reads as bold for printed grids
        EXPECT_EQ(m.x, sr[1].x1 + (s - m.width) / 2);
        EXPECT_EQ(m.y, sr[1].y1 + (s - m.height) / 2);
    }
}

TEST(PageComposer, NumbersOfThePuzzleGridMatchTheClueLists) {
    const PuzzleRecord record = fixture("full23.xwd");
    const std::vector<Entry> entries = NumberEntries(record);
    for (PageDesign design : {PageDesign::Print, PageDesign::Pdf}) {
        const PageDocument doc = ComposePages(record, PageSettings{}, optionsFor(design, only(&PageChoices::puzzlePage)));
        const std::vector<RectOp> rs = rects(doc.pages[0]);
        const int cell = rs[1].x2 - rs[1].x1 - 1;
        const int left = rs[1].x1;
        const int top = rs[1].y1;
        std::map<int, std::pair<int, int>> starts;
        for (const Entry& e : entries)
            starts[e.number] = {e.column, e.row};
        for (const TextOp& t : texts(doc.pages[0])) {
            // Headings are bold Arial, so skipping bold leaves only the grid's 6-point numbers.
            // The column comes from x by integer division, and the row from y, which sits exactly
            // 2 units below the row's top.
            if (t.font.family != QLatin1String("Arial") || t.font.bold || !isNumber(t.text))
                continue;
            EXPECT_EQ(t.font.pointSize, 6);
            const auto [col, row] = starts.at(t.text.toInt());
            EXPECT_EQ((t.x - left) / cell + 1, col);
            EXPECT_EQ(t.y, top + (row - 1) * cell + 2);
        }
        // Each list counts from 1 with the grid's numbers, across first.
        std::vector<int> expected;
        // The expected list is the across numbers in entry order, then the down numbers, which is
        // also how both lists are drawn.
        for (Direction d : {Direction::Across, Direction::Down})
            for (const Entry& e : entries)
                if (e.direction == d)
                    expected.push_back(e.number);
        std::vector<int> listed;
        for (const ClueNumber& n : clueNumbers(doc, QStringLiteral("Times New Roman")))
            listed.push_back(n.op.text.toInt());
        EXPECT_EQ(listed, expected);
    }
}

TEST(PageComposer, CluesFlowThroughColumnsOntoContinuationPages) {
    const PuzzleRecord record = fixture("full23.xwd");
    for (PageDesign design : {PageDesign::Print, PageDesign::Pdf}) {
        SCOPED_TRACE(testing::Message() << "design " << int(design));
        const PageDocument doc =
            ComposePages(record, PageSettings{}, optionsFor(design, only(&PageChoices::puzzlePage), QStringLiteral("Sunday")));
        // The layout is measured from the page itself: the square from the first square, the top
        // from its y, the grid bottom g0 from 23 rows, the margin from ACROSS and the right edge
        // from the frame. This lets the same checks serve both designs.
        const std::vector<RectOp> rs = rects(doc.pages[0]);
        const int cell = rs[1].x2 - rs[1].x1 - 1;
        const int t = rs[1].y1;
        const int g0 = t + 23 * cell;
        const TextOp across = findText(doc, QStringLiteral("ACROSS")).op;
        const int m = across.x;
        const int gr = rs[0].x2 - 2;
        const int cw = (gr - m) / 5;
        const int lp = [&] {
            const std::vector<ClueNumber> ns = clueNumbers(doc, QStringLiteral("Times New Roman"));
            // The first clue number stands one pitch below the top, so its y minus t is one clue
            // pitch.
            return ns[0].op.y - t;
        }();
        // C: (usable height div Lp) - bottom margin, or for the PDF (PH div Lp) - 3 - PageLength.
        const int limit = design == PageDesign::Print ? (doc.printableHeight() - 2 * m) / lp - 1
                                                        : doc.height / lp - 3 - 1;
        const std::vector<ClueNumber> numbers = clueNumbers(doc, QStringLiteral("Times New Roman"));
        // Columns of page 1: 1 and 2 from the top of the grid, 3 to 5 below it.
        using Column = std::pair<int, int>; // page, column
        std::map<Column, std::vector<int>> ys; // y of each number
        for (const ClueNumber& n : numbers) {
            const int right = n.op.x + n.op.width;
            // Numbers are right-aligned, so their right edge falls inside their own column. With m
            // = 360 and cw = 3840, a number ending at 4000 is in column (4000 − 360) / 3840 + 1 =
            // 1.
            const int column = (right - m) / cw + 1;
            ys[{n.page, column}].push_back(n.op.y);
        }
        // Column 1 loses its first line to the ACROSS heading, column 2 starts at the grid top,
        // and columns 3 to 5 start one pitch below the grid.
        EXPECT_EQ(ys[Column(0, 1)].front(), t + lp);
        EXPECT_EQ(ys[Column(0, 2)].front(), t);
        for (int k = 3; k <= 5; ++k)
            EXPECT_EQ(ys[Column(0, k)].front(), g0 + lp) << "column " << k;
        // A clue starts only within C lines; a full column's text reaches that far
        // (the DOWN heading may leave up to three lines empty).
        std::map<Column, int> lowest;
        for (int p = 0; p < int(doc.pages.size()); ++p) {
            for (const TextOp& op : texts(doc.pages[size_t(p)])) {
                if (op.font.family == QLatin1String("Times New Roman")) {
                    // The map's operator[] starts each column at zero, so std::max leaves the
                    // lowest drawn y of any clue-font text in that column.
                    int& y = lowest[Column(p, (op.x - m) / cw + 1)];
                    y = std::max(y, op.y);
                }
            }
        }
        for (const auto& [key, list] : ys) {
            EXPECT_LE(list.back(), limit * lp);
            if (key.first == 0) {
                // Only first-page columns are checked: each must reach within four pitches of the
                // limit, because a column ending sooner means the flow moved on too early.
                EXPECT_GT(lowest[key] + 4 * lp, limit * lp) << "column " << key.second << " ended early";
            }
        }
        // The rest on continuation pages titled after the page, starting two lines down.
        ASSERT_GE(doc.pages.size(), 3u);
        const FoundText page2 = findText(doc, QStringLiteral("Sunday / page 2"));
        ASSERT_TRUE(page2);
        EXPECT_EQ(page2.page, 1);
        EXPECT_EQ(page2.op.y, lp);
        EXPECT_TRUE(page2.op.font.bold);
        // Its first line two pitches below the title: a clue, or a blank line and DOWN.
        const TextOp firstLine = texts(doc.pages[1])[1];
        EXPECT_EQ(firstLine.y, firstLine.text == QLatin1String("DOWN") ? 4 * lp : 3 * lp) << firstLine.text.toStdString();
        EXPECT_EQ(pageKinds(doc, 23).back(), u'S');
    }
}

TEST(PageComposer, AnAcrossListLongerThanTheColumnsContinuesOnTheNextPage) {
    PageSettings settings;
    // A 20-point clue font makes the across list outgrow the first page's columns, which pushes
    // DOWN and its clues onto a continuation page.
    settings.puzzlePageFont.size = 20;
    const PuzzleRecord record = fixture("full23.xwd");
    const PageDocument doc = ComposePages(record, settings, optionsFor(PageDesign::Print, only(&PageChoices::puzzlePage)));
    const FoundText down = findText(doc, QStringLiteral("DOWN"));
    ASSERT_TRUE(down);
    EXPECT_GE(down.page, 1);
    EXPECT_TRUE(findText(doc, QStringLiteral("Title / page 2")));
    for (const ClueNumber& n : clueNumbers(doc, QStringLiteral("Times New Roman")))
        EXPECT_LE(n.op.x + n.op.width, doc.printableWidth());
}

TEST(PageComposer, LongClueWrapsAtBlanksAndBreaksAWordWithAHyphen) {
    const QByteArray longWord = "Pneumonoultramicroscopicsilicovolcanoconiosis";
    const QByteArray clue1 = longWord + ", a word wider than any column";
    const QByteArray clue2 = "Supercalifragilisticexpialidociousnessandmoreofthesamewordhere";
    PuzzleRecord record = lettered(15);
    record.setClue(1, clue1); // 1-Across
    record.setClue(3, clue2); // 2-Down
    PageChoices pages;
    pages.manuscript = pages.puzzlePage = true;
    const PageDocument doc = ComposePages(record, PageSettings{}, optionsFor(PageDesign::Print, pages));

    // Puzzle page: pieces one under the other, the long word hyphenated, all within the column.
    const int puzzlePage = int(pageKinds(doc, 15).indexOf(u'P'));
    ASSERT_GE(puzzlePage, 0);
    const Page& page = doc.pages[size_t(puzzlePage)];
    EXPECT_EQ(clueAfter(page, QStringLiteral("1"), QStringLiteral("Times New Roman")), QString::fromLatin1(clue1));
    const std::vector<TextOp> ts = texts(page);
    const auto hyphenated = std::find_if(ts.begin(), ts.end(), [](const TextOp& t) { return t.text.endsWith(u'-'); });
    ASSERT_NE(hyphenated, ts.end());
    EXPECT_TRUE(QString::fromLatin1(longWord).startsWith(hyphenated->text.chopped(1)));
    // The next piece sits one clue pitch lower: 270 for a 15-square grid on paper 0, from the
    // metrics table.
    EXPECT_EQ(std::next(hyphenated)->y, hyphenated->y + 270);
    for (const TextOp& t : ts) {
        if (t.font.family == QLatin1String("Times New Roman")) { // within its column
            // 360 and 3840 are that layout's margin and column width. A piece starting at x = 4300
            // is in column 2 ((4300 − 360) / 3840 = 1), so it must end by 360 + 3840 × 2 = 8040.
            EXPECT_LE(t.x + t.width, 360 + 3840 * ((t.x - 360) / 3840 + 1)) << t.text.toStdString();
        }
    }

    // Manuscript: a double line per piece; the clue column ends left of the answers.
    const int answers = findText(doc, QStringLiteral("AAAAAAAAAAAAAAA")).op.x;
    std::vector<TextOp> pieces;
    int onPage = -1;
    // The outer loop stops after the first page that has a matching piece, so a later page cannot
    // add a second one.
    for (int p = 0; p < int(doc.pages.size()) && pieces.empty(); ++p) {
        for (const TextOp& t : texts(doc.pages[size_t(p)])) {
            if (t.font.family == QLatin1String("Courier New") && t.text.startsWith(QLatin1String("Supercal"))) {
                pieces.push_back(t);
                onPage = p;
            }
        }
    }
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].text.endsWith(u'-'));
    EXPECT_EQ(clueAfter(doc.pages[size_t(onPage)], QStringLiteral("2"), QStringLiteral("Courier New"), answers),
              QString::fromLatin1(clue2));
    EXPECT_EQ(clueAfter(doc.pages[0], QStringLiteral("1"), QStringLiteral("Courier New"), answers),
              QString::fromLatin1(clue1));
}

TEST(PageComposer, ManuscriptBreaksAfterAcrossCluesButBeforeDownClues) {
    // 11 x 11 with 20 or 19 across entries: a Letter page holds 20 double-spaced clues
    // below the header, so the 20th across clue fills page 1.
    auto pattern = [](int openRows) {
        // Rows 1 to openRows − 1 and row 11 are open and hold one across entry each; the others
        // have a black centre square and hold two. For openRows 2 this gives 1 + 9 × 2 + 1 = 20
        // across entries; for openRows 3 it gives 2 + 8 × 2 + 1 = 19.
        QStringList rows;
        for (int r = 1; r <= 11; ++r)
            rows << (r <= openRows - 1 || r == 11 ? QStringLiteral("AAAAAAAAAAA") : QStringLiteral("AAAAA#AAAAA"));
        PuzzleRecord record = makeRecord(rows);
        setClues(record, [](const Entry& e) { return "Clue " + QByteArray::number(e.number); });
        return record;
    };
    // The manuscript pitch and origin come from the Print, paper 0 row of the metrics table.
    const int l = 277;
    const int y0 = 720;
    const struct Case {
        int openRows;
        int downPage, downY;   // where DOWN stands
        int firstDownPage;     // where the first down clue stands
    } cases[] = {
        {2, 1, y0 + 3 * l, 1}, // 20 across: DOWN heads page 2
        {3, 0, 50 * l, 1},     // 19 across: DOWN ends page 1, its first clue starts page 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "open rows " << c.openRows);
        const PuzzleRecord record = pattern(c.openRows);
        const PageDocument doc = ComposePages(record, PageSettings{}, optionsFor(PageDesign::Print, only(&PageChoices::manuscript)));
        const FoundText down = findText(doc, QStringLiteral("DOWN"));
        EXPECT_EQ(down.page, c.downPage);
        EXPECT_EQ(down.op.y, c.downY);
        // Number 1 starts both an across and a down entry, so "Clue 1" appears twice. The page
        // argument steers the search past the across one on page 0.
        const FoundText firstDown = findText(doc, QStringLiteral("Clue 1"), down.page + (c.downPage == c.firstDownPage ? 0 : 1));
        EXPECT_EQ(firstDown.page, c.firstDownPage);
        // Page 2 carries the short header; then the manuscript grid page, no empty page between.
        EXPECT_TRUE(findText(doc, QStringLiteral("Title  /Your Name")));
        EXPECT_EQ(pageKinds(doc, 11), QStringLiteral("MM1"));
        EXPECT_EQ(findText(doc, QStringLiteral("Page 2")).page, 1);
        EXPECT_EQ(findText(doc, QStringLiteral("Page 3")).page, 2);
    }
}

TEST(PageComposer, ManuscriptHeaderAddressLinesAndStatistics) {
    const PuzzleRecord record = lettered(11);
    const struct Case {
        const char* add4;
        const char* stats;
        int bodyLines;
        const char* pieces[3];
    } cases[] = {
        {"", "Size of Grid: 15\u00D7      Black Squares: 38 / Par: 37      Word Count: 78 / Par: 78", 10,
         {"Size of Grid: 15\u00D7", "Black Squares: 38 ", "Word Count: 78 "}},
        {"Suite 4", "Size of Grid: 11\u00D7      Black Squares: 0 / Par: 20      Word Count: 22 / Par: 40", 11,
         {"Size of Grid: 11\u00D7", "Black Squares: 0 /", "Word Count: 22 "}},
        {"", "", 10, {"", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.add4);
        PageSettings settings;
        settings.add4 = QString::fromUtf8(c.add4);
        PageOptions options = optionsFor(PageDesign::Print, only(&PageChoices::manuscript));
        options.statisticsLine = QString::fromUtf8(c.stats);
        const PageDocument doc = ComposePages(record, settings, options);
        EXPECT_EQ(findText(doc, QStringLiteral("ACROSS")).op.y, c.bodyLines * 277);
        const FoundText add4 = findText(doc, QStringLiteral("Suite 4"));
        EXPECT_EQ(bool(add4), settings.add4 == QLatin1String("Suite 4"));
        if (add4) {
            EXPECT_EQ(add4.op.y, 720 + 6 * 277);
        }
        // The statistics block right of the clue column: X0 + W + 2 M.
        for (int i = 0; i < 3; ++i) {
            const FoundText piece = findText(doc, QString::fromUtf8(c.pieces[i]));
            // A piece is expected exactly when its text is not empty.
            EXPECT_EQ(bool(piece), *c.pieces[i] != 0) << c.pieces[i];
            if (piece) {
                EXPECT_EQ(piece.op.x, 720 + 7200 + 2 * 144);
                EXPECT_EQ(piece.op.y, 720 + (3 + i) * 277);
            }
        }
    }
}

TEST(PageComposer, DefsOnLeftChoosesTheSideOfClueAndAnswer) {
    const PuzzleRecord record = lettered(11);
    const struct Case {
        bool defsOnLeft;
        int answerX, clueX, numberRight;
    } cases[] = {
        {true, 720 + 7200 + 288, 720 + 4 * 144, 720 + 3 * 144},
        {false, 720, 720 + 25 * 144 + 4 * 144, 720 + 25 * 144 + 3 * 144},
    };
    for (const Case& c : cases) {
        PageSettings settings;
        settings.defsOnLeft = c.defsOnLeft;
        const PageDocument doc = ComposePages(record, settings, optionsFor(PageDesign::Print, only(&PageChoices::manuscript)));
        EXPECT_EQ(findText(doc, QStringLiteral("AAAAAAAAAAA")).op.x, c.answerX);
        EXPECT_EQ(findText(doc, QStringLiteral("Clue 1a")).op.x, c.clueX);
        const TextOp number = findText(doc, QStringLiteral("1")).op;
        EXPECT_EQ(number.x + number.width, c.numberRight);
        EXPECT_EQ(findText(doc, QStringLiteral("ACROSS")).op.x, c.clueX - 4 * 144);
        // The statistics keep the same x whichever side the definitions take.
        EXPECT_EQ(findText(doc, QStringLiteral("Size of Grid: 15\u00D7")).op.x, 720 + 7200 + 288);
    }
}

TEST(PageComposer, ManuscriptKeepsAWholeClueThatFitsTheColumn) {
    // A small manuscript font fits more than 60 characters on a line: all of them print.
    PuzzleRecord record = lettered(11);
    const QByteArray clue = "A clue of seventy-nine characters that a small manuscript font fits on one line";
    // The assertion pins the clue to 79 bytes, so at the 8-point size the whole clue must appear
    // on the page unbroken.
    ASSERT_EQ(clue.size(), 79);
    record.setClue(1, clue);
    PageSettings settings;
    settings.manuscriptFont.size = 8;
    const PageDocument doc = ComposePages(record, settings, optionsFor(PageDesign::Print, only(&PageChoices::manuscript)));
    EXPECT_TRUE(findText(doc, QString::fromLatin1(clue)));
}

TEST(PageComposer, CurlyQuotesAndAccentsReachThePage) {
    PuzzleRecord record = lettered(11);
    record.setClue(1, "Cat's \"meow\" at the caf\xe9");
    for (bool PageChoices::*kind : {&PageChoices::manuscript, &PageChoices::puzzlePage}) {
        const PageDocument doc = ComposePages(record, PageSettings{}, optionsFor(PageDesign::Print, only(kind)));
        // The clue holds straight quotes and a single-byte accent. The page text must show curly
        // quotes and é, so both the quote conversion and the single-byte decoding reach each
        // chosen kind.
        EXPECT_TRUE(findText(doc, QStringLiteral("Cat\u2019s \u201Cmeow\u201D at the caf\u00E9")));
    }
}

TEST(PageComposer, GraySquaresOnEveryPrintedGridButNeverInThePdf) {
    const PuzzleRecord record = fixture("full15.xwd");
    PageChoices all{true, true, true, true, true};
    for (PageDesign design : {PageDesign::Print, PageDesign::Pdf}) {
        PageOptions options = optionsFor(design, all);
        options.graySquares = true;
        const PageDocument doc = ComposePages(record, PageSettings{}, options);
        // Printed grids fill black squares with light gray; the PDF keeps them black.
        const QColor expected = design == PageDesign::Print ? QColor(192, 192, 192) : QColor(Qt::black);
        int filled = 0;
        for (const Page& page : doc.pages) {
            for (const RectOp& r : rects(page)) {
                if (r.brush && *r.brush != QColor(Qt::white)) {
                    EXPECT_EQ(*r.brush, expected);
                    ++filled;
                }
            }
        }
        // Five grids: two manuscript grid pages, numbered, solution, puzzle page and its solution.
        EXPECT_EQ(filled, 6 * 37) << "design " << int(design);
    }
}

TEST(PageComposer, BylineOnThePuzzlePageTitleLine) {
    const struct Case {
        QByteArray byline;
        bool show;
        const char* expected;
    } cases[] = {{"Ada Setter", true, "by Ada Setter"}, {"", true, "a Quadrel puzzle"}, {"Ada Setter", false, nullptr}};
    for (PageDesign design : {PageDesign::Print, PageDesign::Pdf}) {
        for (const Case& c : cases) {
            PuzzleRecord record = lettered(15);
            record.Byline.setBytes(c.byline);
            PageOptions options = optionsFor(design, only(&PageChoices::puzzlePage));
            options.byline = c.show;
            const PageDocument doc = ComposePages(record, PageSettings{}, options);
            const TextOp title = texts(doc.pages[0]).front();
            const std::vector<TextOp> ts = texts(doc.pages[0]);
            const TextOp second = ts[1];
            if (!c.expected) {
                EXPECT_TRUE(isNumber(second.text));
                continue;
            }
            EXPECT_EQ(second.text, QString::fromLatin1(c.expected));
            EXPECT_EQ(second.y, title.y);
            // Right-aligned with the grid (print) or the sheet margin (PDF).
            const int right = design == PageDesign::Print ? rects(doc.pages[0])[0].x2 : doc.width - title.x;
            EXPECT_EQ(second.x + second.width, right);
        }
    }
}

// Whatever the fonts and margins, nothing is drawn outside the printable area.
TEST(PageComposer, NothingIsDrawnOutsideTheSheet) {
    const struct Case {
        PageDesign design;
        int paper;
        const char* fixture;
        int clueSize, manuscriptSize;
        // One value feeds both the preview's bottom margin and the PDF's page-length settings. The
        // −6 case pushes lines below the sheet, which the composer must keep in bounds.
        int margin; // MarginEd, or PageBottomMargin and PageLength for the PDF
        PageMargins printer;
    } cases[] = {
        {PageDesign::Print, 0, "full23.xwd", 9, 12, 1, {}},
        {PageDesign::Print, 1, "full23.xwd", 9, 12, 1, {240, 240, 240, 240}},
        {PageDesign::Print, 0, "full23.xwd", 20, 16, 1, {}},
        {PageDesign::Print, 0, "full15.xwd", 14, 12, 9, {}},
        {PageDesign::Pdf, 0, "full23.xwd", 9, 12, 1, {}},
        {PageDesign::Pdf, 0, "full23.xwd", 9, 12, -6, {}}, // settings that put lines below the sheet
        {PageDesign::Pdf, 0, "full15.xwd", 16, 20, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixture << " design " << int(c.design) << " size " << c.clueSize
                                        << " margin " << c.margin);
        PageSettings settings;
        settings.paperSize = c.paper;
        settings.puzzlePageFont.size = c.clueSize;
        settings.manuscriptFont.size = c.manuscriptSize;
        settings.pageBottomMargin = settings.pageLength = c.margin;
        PageOptions options = optionsFor(c.design, PageChoices{true, true, true, true, true});
        options.bottomMargin = c.margin;
        options.printerMargins = c.printer;
        const PuzzleRecord record = fixture(c.fixture);
        const PageDocument doc = ComposePages(record, settings, options);
        expectEveryPageOnTheSheet(doc);
        // Every clue is there once.
        EXPECT_EQ(clueNumbers(doc, QStringLiteral("Times New Roman")).size(), NumberEntries(record).size());
    }
}

// Sizes and margins beyond what the settings take (a hand-edited file, a
// caller's own values) are composed as the nearest ones taken: no measure of
// the layout overflows, and the pages are those of sane settings.
TEST(PageComposer, SettingsBeyondTheirRangesComposeAsTheNearestTaken) {
    // The table implies the ranges taken: font sizes 1 to 24 and margins 1 to 9. Each out-of-range
    // case composes the same document as its clamped twin.
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    const struct Case {
        PageDesign design;
        int manuscriptSize, clueSize, margin; // beyond the ranges
        int takenManuscriptSize, takenClueSize, takenMargin;
    } cases[] = {
        {PageDesign::Pdf, 12, 9, most, 12, 9, 9}, // PageLength and PageBottomMargin
        {PageDesign::Pdf, 12, 9, least, 12, 9, 1},
        {PageDesign::Print, 12, 9, most, 12, 9, 9}, // the preview's bottom margin
        {PageDesign::Print, 0, -5, 0, 1, 1, 1},
        {PageDesign::Print, most, most, 1, 24, 24, 1},
        {PageDesign::Pdf, least, 400, least, 1, 24, 1},
    };
    const PuzzleRecord record = fixture("full23.xwd");
    const auto compose = [&](PageDesign design, int manuscriptSize, int clueSize, int margin,
                             PageChoices pages = PageChoices{true, true, true, true, true}) {
        PageSettings settings;
        settings.manuscriptFont.size = manuscriptSize;
        settings.puzzlePageFont.size = clueSize;
        settings.pageBottomMargin = settings.pageLength = margin;
        PageOptions options = optionsFor(design, pages);
        options.bottomMargin = margin;
        return ComposePages(record, settings, options);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "design " << int(c.design) << " sizes " << c.manuscriptSize << ", "
                                        << c.clueSize << " margin " << c.margin);
        const PageDocument doc = compose(c.design, c.manuscriptSize, c.clueSize, c.margin);
        const PageDocument taken = compose(c.design, c.takenManuscriptSize, c.takenClueSize, c.takenMargin);
        EXPECT_EQ(doc.pages.size(), taken.pages.size());
        // The JSON form compares every operation of every page, not just the page count.
        EXPECT_EQ(pageDocumentJson(doc), pageDocumentJson(taken));
        expectEveryPageOnTheSheet(doc);
    }
    // The page length that ran a PDF to 38 pages: the puzzle page of the
    // largest grid needs at most one continuation page more than by default.
    const PageChoices puzzlePage = only(&PageChoices::puzzlePage);
    // Even at the largest page length the puzzle page adds at most one continuation page over
    // length 1.
    EXPECT_LE(compose(PageDesign::Pdf, 12, 9, most, puzzlePage).pages.size(),
              compose(PageDesign::Pdf, 12, 9, 1, puzzlePage).pages.size() + 1);
}

// The layouts assume the metrics of the fonts they name; on Linux the
// metric-compatible Liberation faces stand in (fonts-liberation).
TEST(PageFonts, WindowsFontNamesResolveToMetricCompatibleFaces) {
    const struct {
        const char* requested;
        const char* standIn;
    } cases[] = {{"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"}, {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        PageFont font;
        font.family = QString::fromLatin1(c.requested);
        font.pointSize = 12;
        // QFontInfo reports the family actually matched, so a missing face shows up as a third
        // family name in the failure message.
        const QString family = QFontInfo(qtPageFont(font, 1440, 1440)).family();
        EXPECT_TRUE(family == QLatin1String(c.requested) || family == QLatin1String(c.standIn))
            << c.requested << " resolves to " << family.toStdString() << "; install fonts-liberation";
    }
}
