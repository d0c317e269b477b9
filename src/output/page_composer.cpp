/*
 * Lays out a puzzle record as pages on a PageSurface: a manuscript of answers and clues, grid
 * pages with numbers, letters or both, and a puzzle page of grid and flowed clue columns with an
 * optional solution page. ComposePages builds one PageComposer, whose constructor clamps the
 * settings, picks the print or PDF design rules and indexes entry numbers by square. ComposePages
 * then emits the chosen page groups in a fixed order, starting a new page between groups. The
 * composer keeps its position in members (y_, x_, the column top, whether the page has a body)
 * that drawing advances and the page and column breaks reset. Coordinates are in the surface's
 * units: twips for print, tenths of a millimetre for PDF.
 */
#include "page_composer.h"

#include "cp1252.h"
#include "curl_quotes.h"
#include "grid_geometry.h"
#include "page_surface.h"
#include "settings_catalog.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quadrel {

namespace {

// Width and height of US Letter and A4 in twips, and of US Letter in tenths of a millimetre for
// the PDF design.
constexpr int kLetterTwips[2] = {12240, 15840};
constexpr int kA4Twips[2] = {11906, 16838};
constexpr int kLetterTenthMm[2] = {2159, 2794};

// Where the PDF design departs from the printed one.
struct DesignRules {
    PageUnits units = PageUnits::Twip;
    int manuscriptPitchExtra = 5; // L = height("I") + this
    bool nudgeLetterI = false;    // manuscript grid: an "I" moves right by a blank
    bool sheetMargin = false;     // puzzle page margin PW div 34 instead of a quarter inch
    int puzzlePitchExtra = 2;     // Lp = height + this
    bool titleRuleAtPitch = false;
    bool bylineAtSheetMargin = false;
    bool columnLimitFromSheet = false;
    int clueTopGap = -1;          // T = 3 Lp + this; -1: the page margin m
    int solutionLetterDrop = 0;
    bool fontColours = true;
    bool graySquares = true;
};

// Any design other than Pdf keeps the defaults of DesignRules; Pdf switches the units to tenths of
// a millimetre and every rule to its PDF value.
DesignRules rulesFor(PageDesign design) {
    DesignRules r;
    if (design == PageDesign::Pdf) {
        r.units = PageUnits::TenthMillimetre;
        r.manuscriptPitchExtra = -1;
        r.nudgeLetterI = true;
        r.sheetMargin = true;
        r.puzzlePitchExtra = -1;
        r.titleRuleAtPitch = true;
        r.bylineAtSheetMargin = true;
        r.columnLimitFromSheet = true;
        r.clueTopGap = 10;
        r.solutionLetterDrop = 2;
        r.fontColours = false;
        r.graySquares = false;
    }
    return r;
}

// style is a bit set: 1 bold, 2 italic, 4 underline, 8 strike-out, so 3 gives bold italic.
PageFont makeFont(const QString& family, int points, int style, const QColor& colour) {
    PageFont f;
    f.family = family;
    f.pointSize = points;
    f.bold = style & 1;
    f.italic = style & 2;
    f.underline = style & 4;
    f.strikeOut = style & 8;
    f.colour = colour;
    return f;
}

// Halves go to the even neighbour.
int roundEven(double v) {
    return int(std::nearbyint(v));
}

// Square codes are CP-1252 bytes, turned into the single Unicode character each stands for.
QString squareLetter(std::uint8_t code) {
    return QString(QChar(cp1252ToUnicode(code)));
}

// Clamps value into the range that settingInfo gives for the named setting.
int keptTo(const char* setting, int value) { return clampToSetting(settingInfo(QLatin1String(setting)), value); }

// The sizes and margins kept to the values the settings accept, whoever
// filled them in, so that no measure of the layout overflows and every line
// stays on the sheet.
PageSettings keptInRange(PageSettings s) {
    s.manuscriptFont.size = keptTo("MSFontSize", s.manuscriptFont.size);
    s.puzzlePageFont.size = keptTo("PPFontSize", s.puzzlePageFont.size);
    s.pageBottomMargin = keptTo("PageBottomMargin", s.pageBottomMargin);
    s.pageLength = keptTo("PageLength", s.pageLength);
    return s;
}

class PageComposer {
public:
    PageComposer(const PuzzleRecord& record, const PageSettings& settings, const PageOptions& options);

    void ComposePages();
    PageDocument takeDocument() { return surface_.takeDocument(); }

private:
    // Manuscript pages and the grid pages that share their header.
    void SetupManuscriptMetrics();
    int DrawManuscriptHeader(bool first);
    void ComposeManuscript();
    void DrawManuscriptEntry(const Entry& entry);
    void DrawManuscriptLine(const QString& s);
    void WrapManuscriptLine(QString s, bool first);
    qsizetype lastBreak(const QString& s, int width, int keep);
    // Cuts `s` to the head that fits `width` (broken at a blank, or with a
    // hyphen when no blank after the first `keep` characters does) and
    // returns the rest, without the blank it was broken at.
    QString splitLine(QString& s, int width, int keep, const QString& hyphenRoom);
    void ManuscriptPageBreak();
    bool manuscriptRoomFor(int y);
    void DrawGridPage(int kind);

    // The puzzle page.
    void ComposePuzzlePage();
    void DrawPuzzleGrid();
    void FlowAcrossClues();
    void FlowDownClues();
    void DrawClue(const Entry& entry);
    void DrawClueText(const QString& text);
    void WrapClueText(QString s, int w);
    void NextClueColumn(bool extraLine);
    void KeepClueOnSheet();
    void DrawSolutionPage();

    PageFont manuscriptFont(bool bold) const;
    PageFont arial(int points, bool bold) const;
    PageFont clueFont() const;
    QColor squareBrush(int c, int r) const;
    QString clueText(const Entry& entry) const;
    int bottomMargin() const;
    int clueTextX() { return x_ + nw_ + surface_.textWidth(QStringLiteral("N")); }

    const PuzzleRecord& record_;
    const PageSettings settings_;
    const PageOptions& options_;
    const DesignRules rules_;
    PageSurface surface_;
    const int n_;
    std::vector<Entry> entries_;
    std::vector<int> numbers_; // entry number of a starting square, [c - 1][r - 1] flat
    QColor blackColour_ = Qt::black;
    QColor msColour_ = Qt::black;
    QColor ppColour_ = Qt::black;

    // Manuscript metrics.
    int L_ = 1, X0_ = 0, Y0_ = 0, W_ = 0, P_ = 0;
    int xd_ = 0, xa_ = 0, y_ = 0;
    bool pageHasBody_ = false;

    // Puzzle page metrics.
    int m_ = 0, cell_ = 0, cols_ = 3, cw_ = 0, step_ = 0, Lp_ = 1, T_ = 0, C_ = 0, GR_ = 0, G0_ = 0;
    int x_ = 0, nw_ = 0, columnTop_ = 0, continuation_ = 1;
};

PageComposer::PageComposer(const PuzzleRecord& record, const PageSettings& settings, const PageOptions& options)
    : record_(record),
      settings_(keptInRange(settings)),
      options_(options),
      rules_(rulesFor(options.design)),
      surface_(rules_.units, pageSheetSize(options.design, settings.paperSize).width(),
               pageSheetSize(options.design, settings.paperSize).height(),
               options.design == PageDesign::Print ? options.printerMargins : PageMargins{}),
      n_(isValidGridSize(record.GridSize) ? record.GridSize : 0),
      entries_(NumberEntries(record)),
      numbers_(size_t(kMaxGridSize * kMaxGridSize), 0) {
    // Only starting squares get a number; every other square stays 0, which the grid drawers read
    // as no number.
    for (const Entry& e : entries_)
        numbers_[size_t((e.column - 1) * kMaxGridSize + e.row - 1)] = e.number;
    // The PDF design ignores the font colours of the settings, so all its text stays black.
    if (rules_.fontColours) {
        msColour_ = settings.manuscriptFont.colour;
        ppColour_ = settings.puzzlePageFont.colour;
    }
    // Gray squares need both the design rule and the option; otherwise black squares are filled
    // black.
    if (rules_.graySquares && options.graySquares)
        blackColour_ = QColor(192, 192, 192);
}

PageFont PageComposer::manuscriptFont(bool bold) const {
    const FontChoice& f = settings_.manuscriptFont;
    // OR-ing in 1 adds bold to whatever style the setting holds, so a bold heading keeps a chosen
    // italic or underline.
    return makeFont(f.name, f.size, f.style | (bold ? 1 : 0), msColour_);
}

PageFont PageComposer::arial(int points, bool bold) const {
    return makeFont(QStringLiteral("Arial"), points, bold ? 1 : 0, ppColour_);
}

PageFont PageComposer::clueFont() const {
    const FontChoice& f = settings_.puzzlePageFont;
    // The clue font grows by step_, the same points the puzzle page adds for smaller grids.
    return makeFont(f.name, f.size + step_, f.style, ppColour_);
}

QColor PageComposer::squareBrush(int c, int r) const {
    return record_.square(c, r) == BlackSquare ? blackColour_ : QColor(Qt::white);
}

QString PageComposer::clueText(const Entry& entry) const {
    return decodeCp1252(CurlQuotes(entry.clue));
}

int PageComposer::bottomMargin() const {
    // The preview's box has the range of the setting it stands for.
    return options_.design == PageDesign::Pdf ? settings_.pageBottomMargin
                                              : keptTo("PageBottomMargin", options_.bottomMargin);
}

void PageComposer::ComposePages() {
    // A grid size that fails isValidGridSize leaves n_ at 0, so the document gets no pages.
    if (n_ == 0)
        return;
    const PageChoices& p = options_.pages;
    if (p.manuscript)
        ComposeManuscript();
    // Each later group starts a new page only if an earlier group was drawn, so the first drawn
    // group uses the surface's first page.
    if (p.manuscriptGrid) {
        if (p.manuscript)
            surface_.newPage();
        DrawGridPage(1);
    }
    if (p.numberedGrid) {
        if (p.manuscript || p.manuscriptGrid)
            surface_.newPage();
        DrawGridPage(2);
    }
    if (p.solutionGrid) {
        if (p.manuscript || p.manuscriptGrid || p.numberedGrid)
            surface_.newPage();
        DrawGridPage(3);
    }
    if (p.puzzlePage) {
        if (p.manuscript || p.manuscriptGrid || p.numberedGrid || p.solutionGrid)
            surface_.newPage();
        ComposePuzzlePage();
    }
}

// ---- Manuscript ------------------------------------------------------------

void PageComposer::SetupManuscriptMetrics() {
    surface_.setFont(manuscriptFont(false));
    const int pw = surface_.pageWidth();
    const int ph = surface_.pageHeight();
    // L_ is at least 1 so P_ never divides by zero. On a Letter sheet in twips, X0_ = 12240 / 17 =
    // 720 and Y0_ = 15840 / 22 = 720; with an "I" 240 high, L_ = 245 and P_ = 14400 / 245 = 58,
    // less the bottom margin, plus 1.
    L_ = std::max(1, surface_.textHeight(QStringLiteral("I")) + rules_.manuscriptPitchExtra);
    X0_ = pw / 17;
    Y0_ = ph / 22;
    // W_ is the clue column's width: the sheet less both X0_ margins, the printer's right margin
    // and room for 25 "M"s of answer.
    W_ = pw - 2 * X0_ - surface_.margins().right - 25 * surface_.textWidth(QStringLiteral("M"));
    // P_ counts the lines a page may hold, so the body ends once y_ passes P_ * L_.
    P_ = ((ph - 2 * Y0_) / L_) - bottomMargin() + 1;
}

int PageComposer::DrawManuscriptHeader(bool first) {
    surface_.setFont(manuscriptFont(true));
    const QString page = QStringLiteral("Page %1").arg(surface_.pageNumber());
    // Room is kept for "Page 00", so page numbers of up to two digits end before the right margin.
    const int pageX = surface_.pageWidth() - surface_.margins().right - X0_ -
                      surface_.textWidth(QStringLiteral("Page 00"));
    int bodyY;
    if (first) {
        surface_.textOut(X0_, Y0_, options_.title);
        surface_.textOut(pageX, Y0_, page);
        surface_.setFont(manuscriptFont(false));
        surface_.textOut(X0_, Y0_ + 2 * L_, settings_.name);
        surface_.textOut(X0_, Y0_ + 3 * L_, settings_.add1);
        surface_.textOut(X0_, Y0_ + 4 * L_, settings_.add2);
        surface_.textOut(X0_, Y0_ + 5 * L_, settings_.add3);
        // The body starts at ten pitches, or at eleven when the fourth address line takes the
        // sixth line.
        bodyY = 10 * L_;
        if (!settings_.add4.isEmpty()) {
            surface_.textOut(X0_, Y0_ + 6 * L_, settings_.add4);
            bodyY = 11 * L_;
        }
        // Size, black squares and word count, cut from the statistics line.
        const QString& stats = options_.statisticsLine;
        // Returns `length` characters from the first occurrence of `from`, or an empty string when
        // the statistics line lacks it.
        auto piece = [&](const QString& from, int length) {
            const qsizetype at = stats.indexOf(from);
            return at < 0 ? QString() : stats.mid(at, length);
        };
        // The statistics stand two "M" widths to the right of the clue column's end.
        const int sx = X0_ + W_ + 2 * surface_.textWidth(QStringLiteral("M"));
        surface_.textOut(sx, Y0_ + 3 * L_, stats.left(17));
        surface_.textOut(sx, Y0_ + 4 * L_, piece(QStringLiteral("Bl"), 18));
        surface_.textOut(sx, Y0_ + 5 * L_, piece(QStringLiteral("Wo"), 15));
    } else {
        // Later pages repeat the title with the name, and their body starts three pitches below
        // the header.
        surface_.textOut(X0_, Y0_, options_.title + QStringLiteral("  /") + settings_.name);
        surface_.textOut(pageX, Y0_, page);
        bodyY = Y0_ + 3 * L_;
    }
    surface_.setFont(manuscriptFont(false));
    return bodyY;
}

void PageComposer::ManuscriptPageBreak() {
    surface_.newPage();
    y_ = DrawManuscriptHeader(false);
    pageHasBody_ = false;
}

// Whether a line at y stays on the sheet; a page holding no clue yet takes it
// anyway, so an outsized font cannot start pages without end.
bool PageComposer::manuscriptRoomFor(int y) {
    return !pageHasBody_ || y + surface_.textHeight(QStringLiteral("I")) <= surface_.document().printableHeight();
}

void PageComposer::ComposeManuscript() {
    SetupManuscriptMetrics();
    y_ = DrawManuscriptHeader(true);
    pageHasBody_ = false;
    const int mw = surface_.textWidth(QStringLiteral("M"));
    // With defsOnLeft the clues take the left column and the answers start two "M"s after it;
    // otherwise the answers come first and the clues start 25 "M" widths in, the room that W_
    // leaves for them.
    if (settings_.defsOnLeft) {
        xd_ = X0_;
        xa_ = X0_ + W_ + 2 * mw;
    } else {
        xa_ = X0_;
        xd_ = X0_ + 25 * mw;
    }

    surface_.textOut(xd_, y_, QStringLiteral("ACROSS"));
    y_ += 2 * L_;
    for (const Entry& e : entries_) {
        if (e.direction != Direction::Across)
            continue;
        DrawManuscriptEntry(e);
        // Tested after every across clue, so a full page puts DOWN at the top of the next.
        if (y_ > P_ * L_)
            ManuscriptPageBreak();
    }

    surface_.textOut(xd_, y_, QStringLiteral("DOWN"));
    y_ += 2 * L_;
    for (const Entry& e : entries_) {
        if (e.direction != Direction::Down)
            continue;
        // Tested before every down clue, so no empty page follows the last one.
        if (y_ > P_ * L_ && pageHasBody_)
            ManuscriptPageBreak();
        DrawManuscriptEntry(e);
    }

    // The manuscript always ends with a kind 1 grid page on a page of its own, whatever the page
    // choices.
    surface_.newPage();
    DrawGridPage(1);
}

void PageComposer::DrawManuscriptEntry(const Entry& entry) {
    if (!manuscriptRoomFor(y_))
        ManuscriptPageBreak();
    QByteArray word = entry.word;
    word.replace('\0', ' '); // an unfilled square keeps its place
    surface_.textOut(xa_, y_, decodeCp1252(word));
    // The number is padded to three characters plus a blank so DrawManuscriptLine takes it from
    // the first three and the clue from the fifth on: number 7 gives "  7 " followed by the clue.
    const QByteArray line = QByteArray::number(entry.number).rightJustified(3, ' ') + ' ' + entry.clue;
    const QString s = decodeCp1252(CurlQuotes(line));
    if (surface_.textWidth(s) > W_)
        WrapManuscriptLine(s, true);
    else
        DrawManuscriptLine(s);
    // Each entry advances two pitches, leaving a blank line after it.
    y_ += 2 * L_;
    pageHasBody_ = true;
}

void PageComposer::DrawManuscriptLine(const QString& s) {
    // The number is right aligned within the width of "999", so 7 and 123 end at the same x.
    const QString number = s.left(3).trimmed();
    surface_.textOut(xd_ + surface_.textWidth(QStringLiteral("999")) - surface_.textWidth(number), y_, number);
    // The whole clue: the line has been measured to fit the column.
    surface_.textOut(xd_ + surface_.textWidth(QStringLiteral("999M")), y_, s.mid(4));
}

// Where a line breaks: the last blank with a head narrower than `width` in
// front of it, or `keep` when no blank after the first `keep` characters does.
// (Moving characters to the tail one by one and stopping at such a blank
// gives the same place.)
qsizetype PageComposer::lastBreak(const QString& s, int width, int keep) {
    // Scanning from the end makes the first blank found the last one that fits; a blank at index
    // keep or before is never a break point.
    for (qsizetype i = s.size() - 1; i > keep; --i) {
        if (s[i] == u' ' && surface_.textWidth(s.left(i)) < width)
            return i;
    }
    // A string no longer than keep becomes the whole head with an empty rest.
    return std::min<qsizetype>(keep, s.size());
}

QString PageComposer::splitLine(QString& s, int width, int keep, const QString& hyphenRoom) {
    const qsizetype at = lastBreak(s, width, keep);
    // After a break at a blank, t starts with that blank, which the final remove drops.
    QString t = s.mid(at);
    s.truncate(at);
    if (s.size() <= keep) {
        // No blank to break at: break the word with a hyphen, leaving room for it.
        const int limit = width - surface_.textWidth(hyphenRoom);
        // Characters move over one at a time until the head first exceeds width less the hyphen
        // room, so the last one moved is the one that crosses that limit.
        while (!t.isEmpty()) {
            s.append(t.front());
            t.remove(0, 1);
            if (surface_.textWidth(s) > limit)
                break;
        }
        if (!t.isEmpty()) {
            s.append(u'-');
            // The prepended blank is what the remove below drops, so the tail keeps all its
            // characters.
            t.prepend(u' ');
        }
    }
    t.remove(0, 1);
    return t;
}

void PageComposer::WrapManuscriptLine(QString s, bool first) {
    // The last blank that leaves a head narrower than the column, keeping at
    // least five characters (the number and a letter) on the line.
    const QString t = splitLine(s, W_, 5, QStringLiteral("MMMM"));

    const int textX = xd_ + surface_.textWidth(QStringLiteral("999M"));
    if (first)
        DrawManuscriptLine(s);
    else
        surface_.textOut(textX, y_, s);
    pageHasBody_ = true;
    if (t.isEmpty())
        return;
    // A continuation goes two pitches down and may first start a new page with its header.
    y_ += 2 * L_;
    if (!manuscriptRoomFor(y_))
        ManuscriptPageBreak();
    // Continuation lines start at the clue text's x rather than the number's, and wrap again while
    // still wider than W_.
    if (surface_.textWidth(t) > W_)
        WrapManuscriptLine(t, false);
    else
        surface_.textOut(xd_ + surface_.textWidth(QStringLiteral("999M")), y_, t);
}

// ---- Grid pages --------------------------------------------------------------

void PageComposer::DrawGridPage(int kind) {
    // Grid pages reuse the manuscript metrics and first-page header, so they show the title,
    // address and statistics too.
    SetupManuscriptMetrics();
    const int pw = surface_.pageWidth();
    const int ph = surface_.pageHeight();
    const PageMargins& pm = surface_.margins();
    // On a Letter sheet in twips s = 12240 / 26 + 3 = 473 per square, and solution letters are
    // roundEven(473 / 2.3) - 14 = 206 - 14 = 192 high.
    const int s = pw / 26 + 3;
    DrawManuscriptHeader(true);

    // Kind 1 draws 8 pt numbers and 12 pt letters, kind 2 only 9 pt numbers, kind 3 only centred
    // letters in the grid font's own style.
    const PageFont numberFont = kind == 1 ? makeFont(QStringLiteral("Arial"), 8, 0, msColour_)
                                          : makeFont(QStringLiteral("Arial"), 9, 0, msColour_);
    PageFont letterFont = makeFont(settings_.gridFontName, 12, 0, msColour_);
    if (kind == 3) {
        letterFont = makeFont(settings_.gridFontName, 0, settings_.gridFontStyle, msColour_);
        letterFont.height = std::max(1, roundEven(s / 2.3) - 14);
    }

    // Centred across the printable width and vertically on the sheet, then moved two squares down
    // to clear the header.
    const int x0 = (pw - pm.left - pm.right - n_ * s) / 2;
    const int y0 = (ph - n_ * s) / 2 + 2 * s;
    surface_.setBrush(QColor(Qt::white));
    surface_.setPenWidth(4);
    // The frame is 4 wide and 3 units outside the squares; each square's rectangle is one unit
    // larger than s so neighbouring borders overlap into one line.
    surface_.rectangle(x0 - 3, y0 - 3, x0 + n_ * s + 4, y0 + n_ * s + 4);
    surface_.setPenWidth(2);

    for (int r = 1; r <= n_; ++r) {
        for (int c = 1; c <= n_; ++c) {
            const int x = x0 + (c - 1) * s;
            const int y = y0 + (r - 1) * s;
            surface_.setBrush(squareBrush(c, r));
            surface_.rectangle(x, y, x + s + 1, y + s + 1);
            const std::uint8_t code = record_.square(c, r);
            if (code == BlackSquare)
                continue;
            const int number = numbers_[size_t((c - 1) * kMaxGridSize + r - 1)];
            if (kind != 3 && number > 0) {
                surface_.setFont(numberFont);
                // Numbers sit half a blank's width in from the left, 4 units below the square's
                // top.
                surface_.textOut(x + surface_.textWidth(QStringLiteral(" ")) / 2, y + 4, QString::number(number));
            }
            // Empty squares get no letter, and kind 2 draws numbers only.
            if (code == EmptySquare || kind == 2)
                continue;
            surface_.setFont(letterFont);
            const QString letter = squareLetter(code);
            if (kind == 1) {
                // The letter sits in the lower right corner, wide letters nudged left.
                int d = code == 'M' ? 2 : code == 'W' ? 3 : 0;
                // On PDF an "I" instead moves right by a blank's width, since d is subtracted.
                if (code == 'I' && rules_.nudgeLetterI)
                    d = -surface_.textWidth(QStringLiteral(" "));
                surface_.textOut(x + (s - surface_.textWidth(QStringLiteral("M "))) - d,
                                 y + s - surface_.textHeight(QStringLiteral("I")) - 2, letter);
            } else {
                surface_.textOut(x + (s - surface_.textWidth(letter)) / 2,
                                 y + (s - surface_.textHeight(QStringLiteral("I"))) / 2, letter);
            }
        }
    }
    surface_.setBrush(QColor(Qt::white));
    surface_.setPenWidth(1);
}

// ---- Puzzle page ---------------------------------------------------------------

void PageComposer::ComposePuzzlePage() {
    const int pw = surface_.pageWidth();
    const int ph = surface_.pageHeight();
    const PageMargins& pm = surface_.margins();
    // m_ is 360 twips, a quarter inch, for print; for PDF a 34th of the sheet width, 2159 / 34 =
    // 63 tenths of a millimetre.
    m_ = rules_.sheetMargin ? pw / 34 : 360;
    const int wp = pw - pm.left - pm.right - 2 * m_;
    const int hp = ph - pm.top - pm.bottom - 2 * m_;
    // The grid takes 17/28 of the printable width: a 12240-twip sheet without printer margins
    // gives 12240 / 28 = 437, times 17 = 7429, over 15 squares 495 per square.
    cell_ = ((pw - pm.left - pm.right) / 28) * 17 / n_;
    // Grids of 19 and up share the width among five clue columns, smaller ones among three.
    cols_ = n_ >= 19 ? 5 : 3;
    cw_ = wp / cols_;
    // Smaller grids get larger text: 3 points more up to 15, 2 at 17, 1 at 19, none above.
    step_ = n_ <= 15 ? 3 : n_ == 17 ? 2 : n_ == 19 ? 1 : 0;
    // GR_ is the right edge of the last column, where the grid's right side and the title rule
    // end.
    GR_ = m_ + cols_ * cw_;
    continuation_ = 1;

    const int size = settings_.puzzlePageFont.size + step_;
    surface_.setFont(arial(size, false));
    surface_.setBrush(std::nullopt);
    Lp_ = std::max(1, surface_.textHeight(QStringLiteral("I")) + rules_.puzzlePitchExtra);

    // Title line: a rule, the title, and the byline at the right.
    surface_.setFont(arial(12 + step_, true));
    const int ruleY = rules_.titleRuleAtPitch ? Lp_ : m_;
    surface_.setPenWidth(4);
    surface_.moveTo(m_, ruleY);
    surface_.lineTo(GR_ + 2, ruleY);
    surface_.setPenWidth(1);
    surface_.textOut(m_, ruleY + 8, options_.title);
    if (options_.byline) {
        const QByteArray byline = record_.Byline.bytes();
        const QString text = byline.isEmpty() ? QStringLiteral("a Quadrel puzzle")
                                              : QStringLiteral("by ") + decodeCp1252(byline);
        const int right = rules_.bylineAtSheetMargin ? pw - m_ : GR_ + 2;
        surface_.textOut(right - surface_.textWidth(text), ruleY + 8, text);
    }

    // C_ is the number of lines a column may hold, so y_ past C_ * Lp_ ends a column; print takes
    // it from the printable height less the bottom margin, PDF from the whole sheet less 3 and the
    // page length setting.
    C_ = rules_.columnLimitFromSheet ? (ph / Lp_) - 3 - settings_.pageLength : (hp / Lp_) - bottomMargin();
    T_ = 3 * Lp_ + (rules_.clueTopGap >= 0 ? rules_.clueTopGap : m_);
    // G0_ is the grid's bottom, where columns below the grid start.
    G0_ = T_ + n_ * cell_;

    DrawPuzzleGrid();
    FlowAcrossClues();
    FlowDownClues();
    // The solution page follows the settings on PDF and the options for print.
    const bool solution =
        options_.design == PageDesign::Pdf ? settings_.puzPageSol : options_.solutionWithPuzzlePage;
    if (solution)
        DrawSolutionPage();
}

void PageComposer::DrawPuzzleGrid() {
    // Numbers shrink with the squares: 9 pt up to 15, 8 at 17, 7 up to 21, 6 above.
    const int numberSize = n_ <= 15 ? 9 : n_ == 17 ? 8 : n_ <= 21 ? 7 : 6;
    surface_.setFont(arial(numberSize, false));
    // The grid is right aligned to GR_, so the first column or columns stand to its left.
    const int left = GR_ - n_ * cell_;
    surface_.setBrush(QColor(Qt::white));
    surface_.setPenWidth(4);
    surface_.rectangle(left - 3, T_ - 2, GR_ + 2, G0_ + 3);
    surface_.setPenWidth(2);
    for (int r = 1; r <= n_; ++r) {
        for (int c = 1; c <= n_; ++c) {
            const int x = left + (c - 1) * cell_;
            const int y = T_ + (r - 1) * cell_;
            surface_.setBrush(squareBrush(c, r));
            surface_.rectangle(x, y, x + cell_ + 1, y + cell_ + 1);
            const int number = numbers_[size_t((c - 1) * kMaxGridSize + r - 1)];
            if (number > 0)
                surface_.textOut(x + surface_.textWidth(QStringLiteral(" ")) / 2, y + 2, QString::number(number));
        }
    }
    surface_.setBrush(QColor(Qt::white));
    surface_.setPenWidth(1);
}

void PageComposer::FlowAcrossClues() {
    x_ = m_;
    y_ = T_;
    columnTop_ = y_;
    surface_.setFont(arial(settings_.puzzlePageFont.size + step_, true));
    surface_.textOut(x_, y_, QStringLiteral("ACROSS"));
    surface_.setFont(clueFont());
    nw_ = surface_.textWidth(QStringLiteral("999"));
    y_ += Lp_;
    for (const Entry& e : entries_) {
        if (e.direction == Direction::Across)
            DrawClue(e);
    }
}

void PageComposer::FlowDownClues() {
    // DOWN moves on when its heading and two more lines would not fit, with no extra line so a
    // column below the grid starts right at the grid's bottom.
    if (y_ + 3 * Lp_ > C_ * Lp_)
        NextClueColumn(false);
    if (y_ != T_)
        y_ += Lp_; // a blank line between the lists
    surface_.setFont(arial(settings_.puzzlePageFont.size + step_, true));
    surface_.textOut(x_, y_, QStringLiteral("DOWN"));
    surface_.setFont(clueFont());
    y_ += Lp_;
    for (const Entry& e : entries_) {
        if (e.direction == Direction::Down)
            DrawClue(e);
    }
}

void PageComposer::DrawClue(const Entry& entry) {
    KeepClueOnSheet();
    const QString number = QString::number(entry.number);
    // The number is right aligned within nw_, the width of "999", ahead of the clue text.
    surface_.textOut(x_ + nw_ - surface_.textWidth(number), y_, number);
    DrawClueText(clueText(entry));
    y_ += Lp_;
    if (y_ > C_ * Lp_)
        NextClueColumn(true);
}

// The next column: below the grid from the first column the grid does not
// stand beside; past the last column, a continuation page. The across list
// continues there too, rather than running off the sheet.
void PageComposer::NextClueColumn(bool extraLine) {
    // With three columns cols_ / 5 is 0, so every column after the first starts below the grid;
    // with five it is 1, so the second starts at T_ beside the grid and the rest below it. Past
    // the last column a continuation page starts at m_, below its heading.
    x_ += cw_;
    if (x_ > m_ + cw_ * (cols_ - 1)) {
        surface_.newPage();
        x_ = m_;
        y_ = Lp_;
        surface_.setFont(arial(settings_.puzzlePageFont.size + step_, true));
        ++continuation_;
        surface_.textOut(m_, Lp_, options_.title + QStringLiteral(" / page %1").arg(continuation_));
        surface_.setFont(clueFont());
        y_ += 2 * Lp_;
    } else if (x_ > m_ + cw_ * (cols_ / 5)) {
        // extraLine leaves a blank line under the grid.
        y_ = G0_ + (extraLine ? Lp_ : 0);
    } else {
        y_ = T_;
    }
    columnTop_ = y_;
}

// A line that would reach past the printable area starts the next column.
void PageComposer::KeepClueOnSheet() {
    // The column's first line is exempt, so no column stays empty and an outsized font cannot
    // break columns without end.
    if (y_ != columnTop_ && y_ + surface_.textHeight(QStringLiteral("I")) > surface_.document().printableHeight())
        NextClueColumn(true);
}

void PageComposer::DrawClueText(const QString& text) {
    // The reserve covers the number, the gap after it and one "M" of margin.
    const int reserve = surface_.textWidth(QStringLiteral("999NM"));
    // In the five-column layout the second column runs beside the grid while above its bottom, so
    // its text must end before the grid's left edge at m_ + 5 cw_ - n_ cell_ - 3, leaving 4 cw_ -
    // n_ cell_ less the reserve.
    const bool besideGrid = cols_ == 5 && x_ == m_ + cw_ && y_ < G0_ + 3;
    if (besideGrid && x_ + surface_.textWidth(text + QStringLiteral("999NM")) > m_ + 5 * cw_ - n_ * cell_ - 3) {
        WrapClueText(text, 4 * cw_ - n_ * cell_ - reserve);
        return;
    }
    if (surface_.textWidth(text) > cw_ - reserve) {
        WrapClueText(text, cw_ - reserve);
        return;
    }
    surface_.textOut(clueTextX(), y_, text);
}

void PageComposer::WrapClueText(QString s, int w) {
    // A string of one character or none goes out whole, since splitLine with a keep of 1 could not
    // shorten it.
    if (s.size() <= 1) {
        surface_.textOut(clueTextX(), y_, s);
        return;
    }
    // A keep of 1 and one "M" of hyphen room, since clue text here carries no number prefix.
    const QString t = splitLine(s, w, 1, QStringLiteral("M"));
    surface_.textOut(clueTextX(), y_, s);
    if (t.isEmpty())
        return;
    y_ += Lp_;
    if (y_ + surface_.textHeight(QStringLiteral("I")) > surface_.document().printableHeight()) {
        // The rest of the clue goes on in the next column, laid out for that column.
        NextClueColumn(true);
        DrawClueText(t);
        return;
    }
    if (surface_.textWidth(t) > w)
        WrapClueText(t, w);
    else
        surface_.textOut(clueTextX(), y_, t);
}

void PageComposer::DrawSolutionPage() {
    const int pw = surface_.pageWidth();
    const int ph = surface_.pageHeight();
    const PageMargins& pm = surface_.margins();
    // The solution goes on its own page, reusing the puzzle page's margin, rule and cell size.
    surface_.newPage();
    surface_.setBrush(std::nullopt);
    surface_.setPenWidth(4);
    surface_.moveTo(m_, m_);
    surface_.lineTo(GR_ + 2, m_);
    surface_.setPenWidth(1);
    surface_.setFont(arial(12 + step_, true));
    surface_.textOut(m_, m_ + 8, options_.title + QStringLiteral("  /Solution"));

    const int x0 = (pw - pm.left - pm.right - n_ * cell_) / 2;
    // Centred across the printable width and raised two cells above the sheet's vertical centre.
    const int y0 = (ph - n_ * cell_) / 2 - 2 * cell_;
    surface_.setBrush(QColor(Qt::white));
    surface_.setPenWidth(4);
    surface_.rectangle(x0 - 3, y0 - 3, x0 + n_ * cell_ + 4, y0 + n_ * cell_ + 4);
    surface_.setPenWidth(2);
    const int letterHeight = surface_.textHeight(QStringLiteral("I"));
    for (int r = 1; r <= n_; ++r) {
        for (int c = 1; c <= n_; ++c) {
            const int x = x0 + (c - 1) * cell_;
            const int y = y0 + (r - 1) * cell_;
            surface_.setBrush(squareBrush(c, r));
            surface_.rectangle(x, y, x + cell_ + 1, y + cell_ + 1);
            const std::uint8_t code = record_.square(c, r);
            if (code == BlackSquare || code == EmptySquare)
                continue;
            const QString letter = squareLetter(code);
            surface_.textOut(x + (cell_ - surface_.textWidth(letter)) / 2,
                             y + (cell_ - letterHeight) / 2 + rules_.solutionLetterDrop, letter);
        }
    }
    surface_.setBrush(QColor(Qt::white));
    surface_.setPenWidth(1);
}

} // namespace

// PDF is always Letter in tenths of a millimetre; for print a paper size setting of 0 means Letter
// and any other value A4.
QSize pageSheetSize(PageDesign design, int paperSizeSetting) {
    if (design == PageDesign::Pdf)
        return {kLetterTenthMm[0], kLetterTenthMm[1]};
    const int* sheet = paperSizeSetting == 0 ? kLetterTwips : kA4Twips;
    return {sheet[0], sheet[1]};
}

// One composer per call; its finished document is handed out through takeDocument.
PageDocument ComposePages(const PuzzleRecord& record, const PageSettings& settings, const PageOptions& options) {
    PageComposer composer(record, settings, options);
    composer.ComposePages();
    return composer.takeDocument();
}

} // namespace quadrel
