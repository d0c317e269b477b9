/*
 * Reads the stored settings a page composition needs into a PageSettings. Each font is read as
 * four keys under a prefix: MS for the manuscript font and PP for the puzzle-page font. The three
 * page-layout keys are read only for the PDF design. The printed design keeps PageSettings'
 * defaults of 1, 1 and true.
 */
#include "page_settings.h"

#include "colour_names.h"
#include "settings.h"

namespace quadrel {

namespace {

// The prefix "PP" reads PPFontName, PPFontSize, PPFontColor and PPFontStyle.
FontChoice readFont(const QString& prefix) {
    FontChoice f;
    f.name = ReadValidText(prefix + QStringLiteral("FontName"));
    f.size = ReadValidNumber(prefix + QStringLiteral("FontSize"));
    f.colour = colourSetting(prefix + QStringLiteral("FontColor"));
    f.style = ReadValidNumber(prefix + QStringLiteral("FontStyle"));
    return f;
}

} // namespace

PageSettings readPageSettings(PageDesign design) {
    PageSettings s;
    // Any value but 0 prints on A4.
    s.paperSize = ReadSetting(QStringLiteral("PaperSize"), 0);
    s.manuscriptFont = readFont(QStringLiteral("MS"));
    s.puzzlePageFont = readFont(QStringLiteral("PP"));
    // The grid font has unprefixed keys, FontName and FontStyle, and no stored size or colour
    // here.
    s.gridFontName = ReadValidText(QStringLiteral("FontName"));
    // Printed grid letters are bold unless the grid font says otherwise.
    s.gridFontStyle = ReadValidSetting(QStringLiteral("FontStyle"), 1);
    s.defsOnLeft = ReadSetting(QStringLiteral("DefsOnLeft"), true);
    s.name = ReadSetting(QStringLiteral("Name"), "Your Name");
    s.add1 = ReadSetting(QStringLiteral("Add1"), "Address 1");
    s.add2 = ReadSetting(QStringLiteral("Add2"), "Address 2");
    s.add3 = ReadSetting(QStringLiteral("Add3"), "Address 3");
    s.add4 = ReadSetting(QStringLiteral("Add4"), "");
    // Only the PDF design reads these, because the printed design takes the preview's margin and
    // solution choices instead.
    if (design == PageDesign::Pdf) {
        s.pageBottomMargin = ReadValidNumber(QStringLiteral("PageBottomMargin"));
        s.pageLength = ReadValidNumber(QStringLiteral("PageLength"));
        s.puzPageSol = ReadSetting(QStringLiteral("PuzPageSol"), true);
    }
    return s;
}

} // namespace quadrel
