#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quadrel {

// A colour as the settings spell it, before the desktop's palette gives the
// system colours their values: the settings store and the backup check
// colours where there is no GUI.
struct ColourCode {
    bool system = false; // a system colour ("clBtnFace"): `value` is its number
    quint32 value = 0;   // otherwise the colour, 0xRRGGBB
    friend bool operator==(const ColourCode&, const ColourCode&) = default;
};

// Reads a colour name ("clBlack", "clBtnFace", any letter case), "$" and up to
// eight hexadecimal digits 00BBGGRR (FFxxxxxx or 80xxxxxx: a system colour by
// number), or the same 32-bit value in decimal. Empty when the text names no
// colour.
std::optional<ColourCode> parseColourText(const QString& text);

// The sixteen standard colours by name, in the order of a colour palette:
// black, maroon, green, olive, navy, purple, teal, silver, gray, red, lime,
// yellow, blue, fuchsia, aqua, white.
const QStringList& standardColourNames();

// The name written for the colour 0xRRGGBB ("clRed"), or empty when it has none.
QString standardColourName(quint32 rgb);

} // namespace quadrel
