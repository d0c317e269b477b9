#include "colour_names.h"

#include "dialog_seam.h"
#include "settings.h"

#include <QGuiApplication>
#include <QSet>
#include <QPalette>

#include <algorithm>
#include <optional>

namespace quadrel {

namespace {

struct NamedColour {
    const char* name;
    QRgb rgb;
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

struct SystemColour {
    const char* name;
    int index; // the number in the low byte of "$FF0000xx"
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// Our palette's nearest counterpart of each desktop element.
constexpr SystemColour kSystemColours[] = {
    {"clScrollBar", 0, QPalette::Active, QPalette::Button},
    {"clBackground", 1, QPalette::Active, QPalette::Window},
    {"clActiveCaption", 2, QPalette::Active, QPalette::Highlight},
    {"clInactiveCaption", 3, QPalette::Inactive, QPalette::Window},
    {"clMenu", 4, QPalette::Active, QPalette::Window},
    {"clWindow", 5, QPalette::Active, QPalette::Base},
    {"clWindowFrame", 6, QPalette::Active, QPalette::Shadow},
    {"clMenuText", 7, QPalette::Active, QPalette::WindowText},
    {"clWindowText", 8, QPalette::Active, QPalette::Text},
    {"clCaptionText", 9, QPalette::Active, QPalette::HighlightedText},
    {"clActiveBorder", 10, QPalette::Active, QPalette::Window},
    {"clInactiveBorder", 11, QPalette::Inactive, QPalette::Window},
    {"clAppWorkSpace", 12, QPalette::Active, QPalette::Dark},
    {"clHighlight", 13, QPalette::Active, QPalette::Highlight},
    {"clHighlightText", 14, QPalette::Active, QPalette::HighlightedText},
    {"clBtnFace", 15, QPalette::Active, QPalette::Button},
    {"clBtnShadow", 16, QPalette::Active, QPalette::Mid},
    {"clGrayText", 17, QPalette::Disabled, QPalette::Text},
    {"clBtnText", 18, QPalette::Active, QPalette::ButtonText},
    {"clInactiveCaptionText", 19, QPalette::Inactive, QPalette::WindowText},
    {"clBtnHighlight", 20, QPalette::Active, QPalette::Light},
    {"cl3DDkShadow", 21, QPalette::Active, QPalette::Shadow},
    {"cl3DLight", 22, QPalette::Active, QPalette::Midlight},
    {"clInfoText", 23, QPalette::Active, QPalette::ToolTipText},
    {"clInfoBk", 24, QPalette::Active, QPalette::ToolTipBase},
    {"clHotLight", 26, QPalette::Active, QPalette::Link},
    {"clGradientActiveCaption", 27, QPalette::Active, QPalette::Highlight},
    {"clGradientInactiveCaption", 28, QPalette::Inactive, QPalette::AlternateBase},
    {"clMenuHighlight", 29, QPalette::Active, QPalette::Highlight},
    {"clMenuBar", 30, QPalette::Active, QPalette::Window},
};

QColor systemColour(const SystemColour& s) {
    const QColor c = QGuiApplication::palette().color(s.group, s.role);
    return QColor(c.rgb()); // opaque, as the desktop's colours are
}

// A 32-bit colour number: 00BBGGRR, or a system colour in the low byte when the
// high byte is FF or 80.
std::optional<QColor> colourFromNumber(quint32 value) {
    const quint32 high = value >> 24;
    if (high == 0xFF || high == 0x80) {
        for (const SystemColour& s : kSystemColours) {
            if (s.index == int(value & 0xFF))
                return systemColour(s);
        }
        return std::nullopt;
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

[[noreturn]] void invalid(const QString& text) {
    throw ColourNameError(
        QStringLiteral("'%1' is not a valid colour name or number").arg(text).toStdString());
}

} // namespace

QColor colourFromName(const QString& text) {
    const QString t = text.trimmed();
    for (const NamedColour& n : kStandardColours) {
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return QColor(n.rgb);
    }
    for (const SystemColour& s : kSystemColours) {
        if (t.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return systemColour(s);
    }
    bool ok = false;
    quint32 value = 0;
    if (t.startsWith(u'$')) {
        const QStringView digits = QStringView(t).mid(1);
        if (!digits.isEmpty() && digits.size() <= 8)
            value = digits.toUInt(&ok, 16);
    } else {
        const int number = t.toInt(&ok, 10);
        value = quint32(number);
    }
    if (!ok)
        invalid(text);
    if (const std::optional<QColor> c = colourFromNumber(value))
        return *c;
    invalid(text);
}

const QStringList& standardColourNames() {
    static const QStringList names = {
        QStringLiteral("clBlack"), QStringLiteral("clMaroon"), QStringLiteral("clGreen"),  QStringLiteral("clOlive"),
        QStringLiteral("clNavy"),  QStringLiteral("clPurple"), QStringLiteral("clTeal"),   QStringLiteral("clSilver"),
        QStringLiteral("clGray"),  QStringLiteral("clRed"),    QStringLiteral("clLime"),   QStringLiteral("clYellow"),
        QStringLiteral("clBlue"),  QStringLiteral("clFuchsia"), QStringLiteral("clAqua"),  QStringLiteral("clWhite"),
    };
    return names;
}

QString colourToName(const QColor& colour) {
    const QRgb rgb = colour.rgb() & 0xFFFFFF;
    for (const NamedColour& n : kStandardColours) {
        if (n.rgb == rgb)
            return QLatin1String(n.name);
    }
    const quint32 bgr = quint32(colour.blue()) << 16 | quint32(colour.green()) << 8 | quint32(colour.red());
    return QStringLiteral("$%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace quadrel

namespace quadrel {

QColor colourSetting(const QString& name, const char* defaultName) {
    const QString text = ReadSetting(name, defaultName);
    try {
        return colourFromName(text);
    } catch (const ColourNameError&) {
        static QSet<QString> told;
        const QString key = name + QLatin1Char('=') + text;
        if (!told.contains(key)) {
            told.insert(key);
            MessageRequest r;
            r.title = QStringLiteral("Quadrel 7");
            r.text = QStringLiteral("The setting \"%1\" holds \"%2\", which is not a colour. %3 is used instead.")
                         .arg(name, text, QString::fromLatin1(defaultName));
            r.icon = MessageIcon::Warning;
            dialogs().showMessage(r);
        }
        return colourFromName(QString::fromLatin1(defaultName));
    }
}

FontSetting fontSetting(const QString& prefix, const char* defaultName, int defaultSize, const char* defaultColour) {
    FontSetting out;
    out.font = QFont(ReadSetting(prefix + QStringLiteral("Name"), defaultName));
    out.font.setPointSize(std::max(1, ReadSetting(prefix + QStringLiteral("Size"), defaultSize)));
    const int style = ReadSetting(prefix + QStringLiteral("Style"), 0);
    out.font.setBold(style & 1);
    out.font.setItalic(style & 2);
    out.font.setUnderline(style & 4);
    out.font.setStrikeOut(style & 8);
    out.colour = colourSetting(prefix + QStringLiteral("Color"), defaultColour);
    return out;
}

} // namespace quadrel
