/*
 * Parses colour text into a ColourCode without touching any palette, and finds the name to write
 * for a colour. parseColourText tries the standard names, then the system names, then a "$"
 * hexadecimal or a decimal number. colourFromNumber splits such a number into either a system
 * number or a plain colour. standardColourName searches the same standard table when writing.
 */
#include "colour_text.h"

namespace quadrel {

namespace {

// rgb is held as 0xRRGGBB, the order ColourCode carries, and not in the settings' BBGGRR order.
struct NamedColour {
    const char* name;
    quint32 rgb;
};

// The first name of a colour is the one written back.
constexpr NamedColour kStandardColours[] = {
    {"clBlack", 0x000000},      {"clMaroon", 0x800000},  {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},       {"clPurple", 0x800080},  {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},     {"clRed", 0xFF0000},     {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},       {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},  {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xA6CAF0}, {"clCream", 0xFFFBF0}, {"clMedGray", 0xA4A0A4},
    {"clLtGray", 0xC0C0C0},     {"clDkGray", 0x808080},
};

struct SystemColourName {
    const char* name;
    quint32 number; // the low byte of "$FF0000xx"
};

constexpr SystemColourName kSystemColours[] = {
    {"clScrollBar", 0},        {"clBackground", 1},       {"clActiveCaption", 2},
    {"clInactiveCaption", 3},  {"clMenu", 4},             {"clWindow", 5},
    {"clWindowFrame", 6},      {"clMenuText", 7},         {"clWindowText", 8},
    {"clCaptionText", 9},      {"clActiveBorder", 10},    {"clInactiveBorder", 11},
    {"clAppWorkSpace", 12},    {"clHighlight", 13},       {"clHighlightText", 14},
    {"clBtnFace", 15},         {"clBtnShadow", 16},       {"clGrayText", 17},
    {"clBtnText", 18},         {"clInactiveCaptionText", 19}, {"clBtnHighlight", 20},
    {"cl3DDkShadow", 21},      {"cl3DLight", 22},         {"clInfoText", 23},
    {"clInfoBk", 24},          {"clHotLight", 26},        {"clGradientActiveCaption", 27},
    {"clGradientInactiveCaption", 28}, {"clMenuHighlight", 29}, {"clMenuBar", 30},
};

// A 32-bit colour number: 00BBGGRR, or a system colour in the low byte when the
// high byte is FF or 80.
std::optional<ColourCode> colourFromNumber(quint32 value) {
    // Example: $FF00000F has high byte FF and low byte 15, so it gives system colour 15; the two
    // middle bytes are not looked at. A low byte missing from kSystemColours, such as 25, gives no
    // colour.
    const quint32 high = value >> 24;
    if (high == 0xFF || high == 0x80) {
        for (const SystemColourName& s : kSystemColours) {
            if (s.number == (value & 0xFF))
                return ColourCode{true, s.number};
        }
        return std::nullopt;
    }
    // Swaps the outer bytes: $000000FF, red written as BBGGRR, becomes 0xFF0000.
    const quint32 rgb = (value & 0xFF) << 16 | (value & 0xFF00) | ((value >> 16) & 0xFF);
    return ColourCode{false, rgb};
}

} // namespace

std::optional<ColourCode> parseColourText(const QString& text) {
    // Blanks around the text are ignored. Names are tried before numbers.
    const QString t = text.trimmed();
    for (const NamedColour& n : kStandardColours) {
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return ColourCode{false, n.rgb};
    }
    for (const SystemColourName& s : kSystemColours) {
        if (t.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return ColourCode{true, s.number};
    }
    bool ok = false;
    quint32 value = 0;
    if (t.startsWith(u'$')) {
        const QStringView digits = QStringView(t).mid(1);
        // A bare '$' or more than eight digits fails before parsing, so no value wider than 32
        // bits is accepted.
        if (!digits.isEmpty() && digits.size() <= 8)
            value = digits.toUInt(&ok, 16);
    } else {
        // Decimal is read through a signed int, so system colours are written as negative numbers:
        // -16777201 is 0xFF00000F, which is system colour 15. Values above 2147483647 do not
        // parse.
        value = quint32(t.toInt(&ok, 10));
    }
    if (!ok)
        return std::nullopt;
    return colourFromNumber(value);
}

// A separate list in palette order, with silver before gray, which differs from the table. It is
// built once, on the first call.
const QStringList& standardColourNames() {
    static const QStringList names = {
        QStringLiteral("clBlack"), QStringLiteral("clMaroon"), QStringLiteral("clGreen"),  QStringLiteral("clOlive"),
        QStringLiteral("clNavy"),  QStringLiteral("clPurple"), QStringLiteral("clTeal"),   QStringLiteral("clSilver"),
        QStringLiteral("clGray"),  QStringLiteral("clRed"),    QStringLiteral("clLime"),   QStringLiteral("clYellow"),
        QStringLiteral("clBlue"),  QStringLiteral("clFuchsia"), QStringLiteral("clAqua"),  QStringLiteral("clWhite"),
    };
    return names;
}

// The first match wins, so 0xC0C0C0 gives 'clSilver' and not 'clLtGray', and 0x808080 gives
// 'clGray' and not 'clDkGray'.
QString standardColourName(quint32 rgb) {
    for (const NamedColour& n : kStandardColours) {
        if (n.rgb == rgb)
            return QLatin1String(n.name);
    }
    return {};
}

} // namespace quadrel
