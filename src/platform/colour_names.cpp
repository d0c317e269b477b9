/*
 * Turns the colour text kept in settings into a QColor and back, and reads a font from a group of
 * settings. parseColourText does the parsing. Here a system colour number is looked up in
 * kSystemRoles and read from the application palette, while a plain colour becomes an opaque
 * QColor. When writing, a standard name is used if there is one; otherwise a "$" number in the
 * settings' blue-green-red order is written.
 */
#include "colour_names.h"

#include "settings.h"

#include <QGuiApplication>
#include <QPalette>

#include <optional>

namespace quadrel {

namespace {

// Pairs a system colour number with the palette group and role whose colour stands in for it.
struct SystemRole {
    quint32 number; // as parseColourText gives it
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Our palette's nearest counterpart of each desktop element.
constexpr SystemRole kSystemRoles[] = {
    {0, QPalette::Active, QPalette::Button},          // clScrollBar
    {1, QPalette::Active, QPalette::Window},          // clBackground
    {2, QPalette::Active, QPalette::Highlight},       // clActiveCaption
    {3, QPalette::Inactive, QPalette::Window},        // clInactiveCaption
    {4, QPalette::Active, QPalette::Window},          // clMenu
    {5, QPalette::Active, QPalette::Base},            // clWindow
    {6, QPalette::Active, QPalette::Shadow},          // clWindowFrame
    {7, QPalette::Active, QPalette::WindowText},      // clMenuText
    {8, QPalette::Active, QPalette::Text},            // clWindowText
    {9, QPalette::Active, QPalette::HighlightedText}, // clCaptionText
    {10, QPalette::Active, QPalette::Window},         // clActiveBorder
    {11, QPalette::Inactive, QPalette::Window},       // clInactiveBorder
    {12, QPalette::Active, QPalette::Dark},           // clAppWorkSpace
    {13, QPalette::Active, QPalette::Highlight},      // clHighlight
    {14, QPalette::Active, QPalette::HighlightedText}, // clHighlightText
    {15, QPalette::Active, QPalette::Button},         // clBtnFace
    {16, QPalette::Active, QPalette::Mid},            // clBtnShadow
    {17, QPalette::Disabled, QPalette::Text},         // clGrayText
    {18, QPalette::Active, QPalette::ButtonText},     // clBtnText
    {19, QPalette::Inactive, QPalette::WindowText},   // clInactiveCaptionText
    {20, QPalette::Active, QPalette::Light},          // clBtnHighlight
    {21, QPalette::Active, QPalette::Shadow},         // cl3DDkShadow
    {22, QPalette::Active, QPalette::Midlight},       // cl3DLight
    {23, QPalette::Active, QPalette::ToolTipText},    // clInfoText
    {24, QPalette::Active, QPalette::ToolTipBase},    // clInfoBk
    {26, QPalette::Active, QPalette::Link},           // clHotLight
    {27, QPalette::Active, QPalette::Highlight},      // clGradientActiveCaption
    {28, QPalette::Inactive, QPalette::AlternateBase}, // clGradientInactiveCaption
    {29, QPalette::Active, QPalette::Highlight},      // clMenuHighlight
    {30, QPalette::Active, QPalette::Window},         // clMenuBar
};

// Searches the table in order and uses the first entry with a matching number. The palette is read
// on every call, so a change to the application palette shows at the next lookup.
QColor systemColour(quint32 number) {
    for (const SystemRole& s : kSystemRoles) {
        if (s.number == number) {
            const QColor c = QGuiApplication::palette().color(s.group, s.role);
            return QColor(c.rgb()); // opaque, as the desktop's colours are
        }
    }
    return Qt::black; // parseColourText gives only the numbers above
}

} // namespace

QColor colourFromName(const QString& text) {
    const std::optional<ColourCode> code = parseColourText(text);
    // An unknown name, a system number missing from the table and a malformed number all end here.
    // The message quotes the text exactly as it was given.
    if (!code)
        throw ColourNameError(QStringLiteral("'%1' is not a valid colour name or number").arg(text));
    // Example: 'clBtnFace' parses as system colour 15, which the table maps to the active Button
    // colour. '$000000FF' parses as 0xFF0000 and gives opaque red.
    return code->system ? systemColour(code->value) : QColor(QRgb(code->value));
}

QString colourToName(const QColor& colour) {
    // The alpha byte is masked off before the lookup, so a half-transparent red is still written
    // as 'clRed'.
    const QString name = standardColourName(colour.rgb() & 0xFFFFFF);
    if (!name.isEmpty())
        return name;
    // Example: RGB 0x123456 gives bgr 0x563412 and the text '$00563412'. The high byte is always
    // 00, so a number written here never reads back as a system colour.
    const quint32 bgr = quint32(colour.blue()) << 16 | quint32(colour.green()) << 8 | quint32(colour.red());
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace quadrel

namespace quadrel {

QColor colourSetting(const QString& name) { return colourFromName(ReadValidText(name)); }

// Each style bit sets one attribute on its own: a style of 5 gives bold, underlined text. Bits
// above 8 change nothing.
FontSetting fontSetting(const QString& prefix) {
    FontSetting out;
    out.font = QFont(ReadValidText(prefix + QStringLiteral("Name")));
    out.font.setPointSize(ReadValidNumber(prefix + QStringLiteral("Size")));
    const int style = ReadValidNumber(prefix + QStringLiteral("Style"));
    out.font.setBold(style & 1);
    out.font.setItalic(style & 2);
    out.font.setUnderline(style & 4);
    out.font.setStrikeOut(style & 8);
    out.colour = colourSetting(prefix + QStringLiteral("Color"));
    return out;
}

} // namespace quadrel
