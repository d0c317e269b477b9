#pragma once

#include "page_document.h"
#include "puzzle_record.h"

#include <QColor>
#include <QSize>
#include <QString>

namespace quadrel {

// Printed pages (twips, from the printer's printable origin) or the PDF
// document (tenths of a millimetre, US Letter, no printer margins). The PDF
// design is the printed one with a few measures changed.
enum class PageDesign { Print, Pdf };

struct FontChoice {
    QString name;
    int size = 0;       // points
    QColor colour = Qt::black;
    int style = 0;      // bold 1, italic 2, underline 4, strike-out 8
};

// The stored settings a composition uses, read by the caller (readPageSettings)
// so a test can pass its own.
struct PageSettings {
    int paperSize = 0; // 0 Letter, else A4 (printed pages only)
    FontChoice manuscriptFont{QStringLiteral("Courier New"), 12, Qt::black, 0};
    FontChoice puzzlePageFont{QStringLiteral("Times New Roman"), 9, Qt::black, 0};
    QString gridFontName = QStringLiteral("Arial");
    int gridFontStyle = 1;
    bool defsOnLeft = true;
    QString name = QStringLiteral("Your Name");
    QString add1 = QStringLiteral("Address 1");
    QString add2 = QStringLiteral("Address 2");
    QString add3 = QStringLiteral("Address 3");
    QString add4;
    // The PDF design takes these in place of the preview's choices.
    int pageBottomMargin = 1;
    int pageLength = 1;
    bool puzPageSol = true;
};

struct PageChoices {
    bool manuscript = false;     // manuscript pages and their grid page
    bool manuscriptGrid = false; // a manuscript grid page on its own
    bool numberedGrid = false;
    bool solutionGrid = false;
    bool puzzlePage = false;     // grid and clue columns, continuation and solution pages
    bool any() const { return manuscript || manuscriptGrid || numberedGrid || solutionGrid || puzzlePage; }
};

// The choices of the preview window.
struct PageOptions {
    PageDesign design = PageDesign::Print;
    PageChoices pages;
    QString title;
    QString statisticsLine;             // the main window's statistics text
    bool solutionWithPuzzlePage = true; // printed pages; the PDF follows PuzPageSol
    bool byline = true;
    bool graySquares = false;           // printed pages only
    int bottomMargin = 1;               // lines, printed pages; the PDF follows its settings
    PageMargins printerMargins;         // the printer's unprintable strips, twips
};

// The sheet of a design: Letter or A4 (by the PaperSize setting) in twips, or
// Letter in tenths of a millimetre.
QSize pageSheetSize(PageDesign design, int paperSizeSetting);

// Lays out every chosen page kind of the puzzle in the fixed order: manuscript
// pages and their grid page, manuscript grid, numbered grid, solution grid,
// puzzle page with its continuation and solution pages. A pure function of its
// arguments; needs a QGuiApplication for the font metrics.
PageDocument ComposePages(const PuzzleRecord& record, const PageSettings& settings, const PageOptions& options);

} // namespace quadrel
