#pragma once

#include "quadrel_error.h"

#include "colour_text.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace quadrel {

// Raised for a colour text that is neither a known colour name nor a number.
class ColourNameError : public QuadrelError {
public:
    using QuadrelError::QuadrelError;
};

// Settings keep colours as names ("clBlack", "clYellow", "clBtnFace") or as a
// number, "$" and hexadecimal digits 00BBGGRR (blue, green, red). Names match
// without regard to letter case. The system colour names ("clWindow",
// "clHighlight", ...), and numbers with the high byte FF or 80, take the colour
// of the matching role of the application palette. A decimal number is read as
// the same 32-bit value. Anything else raises ColourNameError.
QColor colourFromName(const QString& text);

// The standard name of a colour when it has one ("clRed"), otherwise
// "$00BBGGRR" in upper-case hexadecimal. Alpha is ignored.
QString colourToName(const QColor& colour);

} // namespace quadrel

namespace quadrel {

// The colour a setting names; a setting that names no colour gives the
// catalogue's default, and the user is told once per setting and value.
QColor colourSetting(const QString& name);

// A font kept in four settings: PREFIX + "Name", "Size", "Style" (bits 1 bold,
// 2 italic, 4 underline, 8 strike-out) and "Color". Each value the catalogue
// does not accept gives its default there, as for a colour.
struct FontSetting {
    QFont font; // in points
    QColor colour;
};
FontSetting fontSetting(const QString& prefix);

} // namespace quadrel
