#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace quadrel {

// Raised for a colour text that is neither a known colour name nor a number.
class ColourNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Settings keep colours as names ("clBlack", "clYellow", "clBtnFace") or as a
// number, "$" and hexadecimal digits 00BBGGRR (blue, green, red). Names match
// without regard to letter case. The system colour names ("clWindow",
// "clHighlight", ...), and numbers with the high byte FF or 80, take the colour
// of the matching role of the application palette. A decimal number is read as
// the same 32-bit value. Anything else raises ColourNameError.
QColor colourFromName(const QString& text);

// The sixteen standard colours by name, in the order of a colour palette:
// black, maroon, green, olive, navy, purple, teal, silver, gray, red, lime,
// yellow, blue, fuchsia, aqua, white.
const QStringList& standardColourNames();

// The standard name of a colour when it has one ("clRed"), otherwise
// "$00BBGGRR" in upper-case hexadecimal. Alpha is ignored.
QString colourToName(const QColor& colour);

} // namespace quadrel

namespace quadrel {

// The colour a setting names; a setting that names no colour gives the
// default, and the user is warned once per setting and value.
QColor colourSetting(const QString& name, const char* defaultName);

// A font kept in four settings: PREFIX + "Name", "Size", "Style" (bits 1 bold,
// 2 italic, 4 underline, 8 strike-out) and "Color".
struct FontSetting {
    QFont font;      // in points; the size at least 1
    QColor colour;
};
FontSetting fontSetting(const QString& prefix, const char* defaultName, int defaultSize,
                        const char* defaultColour = "clBlack");

} // namespace quadrel
