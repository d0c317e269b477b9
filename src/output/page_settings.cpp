#include "page_settings.h"

#include "colour_names.h"
#include "settings.h"

namespace quadrel {

namespace {

QColor readColour(const QString& name) {
    try {
        return colourFromName(ReadSetting(name, "clBlack"));
    } catch (const ColourNameError&) {
        return Qt::black;
    }
}

// A size the font dialog could not have written (0, negative, absurd) reads as the default.
int readFontSize(const QString& name, int defaultSize) {
    const int size = ReadSetting(name, defaultSize);
    return size >= 1 && size <= 400 ? size : defaultSize;
}

} // namespace

PageSettings readPageSettings(PageDesign design) {
    PageSettings s;
    s.paperSize = ReadSetting(QStringLiteral("PaperSize"), 0);
    s.manuscriptFont.name = ReadSetting(QStringLiteral("MSFontName"), "Courier New");
    s.manuscriptFont.size = readFontSize(QStringLiteral("MSFontSize"), 12);
    s.manuscriptFont.colour = readColour(QStringLiteral("MSFontColor"));
    s.manuscriptFont.style = ReadSetting(QStringLiteral("MSFontStyle"), 0);
    s.puzzlePageFont.name = ReadSetting(QStringLiteral("PPFontName"), "Times New Roman");
    s.puzzlePageFont.size = readFontSize(QStringLiteral("PPFontSize"), 9);
    s.puzzlePageFont.colour = readColour(QStringLiteral("PPFontColor"));
    s.puzzlePageFont.style = ReadSetting(QStringLiteral("PPFontStyle"), 0);
    s.gridFontName = ReadSetting(QStringLiteral("FontName"), "Arial");
    s.gridFontStyle = ReadSetting(QStringLiteral("FontStyle"), 1);
    s.defsOnLeft = ReadSetting(QStringLiteral("DefsOnLeft"), true);
    s.name = ReadSetting(QStringLiteral("Name"), "Your Name");
    s.add1 = ReadSetting(QStringLiteral("Add1"), "Address 1");
    s.add2 = ReadSetting(QStringLiteral("Add2"), "Address 2");
    s.add3 = ReadSetting(QStringLiteral("Add3"), "Address 3");
    s.add4 = ReadSetting(QStringLiteral("Add4"), "");
    if (design == PageDesign::Pdf) {
        s.pageBottomMargin = ReadSetting(QStringLiteral("PageBottomMargin"), 1);
        s.pageLength = ReadSetting(QStringLiteral("PageLength"), 1);
        s.puzPageSol = ReadSetting(QStringLiteral("PuzPageSol"), true);
    }
    return s;
}

} // namespace quadrel
