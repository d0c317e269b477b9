/*
 * Holds the fixed table of every stored setting and answers questions about it: lookup by name,
 * whether a value fits, the default, and clamping. Small constexpr builders fill a SettingInfo for
 * each kind of setting, so the table needs one call per setting. Only the last entry sets
 * inToolsKey, and it is written out in full. findSetting walks the table, and the other functions
 * work from the entry it returns. The table is constant and static, so pointers and references
 * into it stay valid for the whole run.
 */
#include "settings_catalog.h"

#include "colour_text.h"

#include <algorithm>

namespace quadrel {

namespace {

using T = SettingType;
using V = SettingValues;

// False is 0 for both types, but true is stored as -1 for a Boolean and 1 for a Number, which is
// why the OnOff check accepts either. Example: onOff("SlideOn", Boolean, true) gives number -1;
// onOff("PlaySounds", Number, true) gives 1.
constexpr SettingInfo onOff(const char* name, T type, bool on) {
    return {name, type, false, V::OnOff, 0, 0, on ? (type == T::Boolean ? -1 : 1) : 0, ""};
}
// Bounds are inclusive, as settingValueProblem and clampToSetting read them. Range settings are
// always of type Number.
constexpr SettingInfo range(const char* name, int minimum, int maximum, int defaultValue) {
    return {name, T::Number, false, V::Range, minimum, maximum, defaultValue, ""};
}
// Text settings carry no number. `values` narrows which texts are accepted; a plain text("Name")
// accepts any text and defaults to empty.
constexpr SettingInfo text(const char* name, const char* defaultText = "", V values = V::Any) {
    return {name, T::Text, false, values, 0, 0, 0, defaultText};
}
// Colour and font-name settings differ from plain text only in the check settingValueProblem
// applies to them.
constexpr SettingInfo colour(const char* name, const char* defaultName) { return text(name, defaultName, V::Colour); }
constexpr SettingInfo fontName(const char* name, const char* defaultName) {
    return text(name, defaultName, V::FontName);
}

// Screen positions and sizes in pixels: X11 keeps them in 16 bits.
constexpr int kScreenMin = -32768;
constexpr int kScreenMax = 32767;
// Font sizes in points, up to the largest the font window lists.
constexpr int kFontSizeMax = 72;
// The page fonts: above this the manuscript's 25 "M" widths of answer leave
// its clue column no room on Letter or A4, and lines run off the sheet.
constexpr int kPageFontSizeMax = 24;
// Bold, italic, underline and strike-out.
constexpr int kFontStylesMax = 1 | 2 | 4 | 8;

// findSetting stops at the first case-insensitive match, so a later entry whose name differs only
// in letter case would never be found.
constexpr SettingInfo kCatalog[] = {
    onOff("PlaySounds", T::Number, true),
    onOff("UseCursors", T::Number, false),
    onOff("Threading", T::Number, false),
    onOff("EntryCounts", T::Boolean, false),
    onOff("OpenLastEdit", T::Number, false),
    range("DefNewGridSize", 0, 6, 2), // 11, 13, 15, 17, 19, 21, 23
    range("HistoryMaximum", 3, 200, 20),
    range("DefClipOption", 0, 3, 3), // solving grid, clues, solution grid, manuscript grid
    onOff("SlideOn", T::Boolean, true),
    colour("FilledSqColor", "clBlack"),
    colour("BlankSqColor", "clWhite"),
    colour("HiliteSqColor", "clYellow"),
    colour("FontColor", "clBlack"),
    fontName("FontName", "Arial"),
    range("FontSize", 1, kFontSizeMax, 16),
    range("FontStyle", 0, kFontStylesMax, 0),
    onOff("UserDesktop", T::Boolean, false),
    range("UserLeft", kScreenMin, kScreenMax, 12),
    range("UserTop", kScreenMin, kScreenMax, 12),
    range("UserWidth", 1, kScreenMax, 0),
    range("UserHeight", 1, kScreenMax, 0),
    text("Name"),
    text("Add1"),
    text("Add2"),
    text("Add3"),
    text("Add4"),
    range("PaperSize", 0, 1, 0), // Letter, A4
    text("DictPath"),
    text("ThesPath"),
    onOff("ToolsOnTop", T::Number, false),
    fontName("DefsFontName", "Arial"),
    range("DefsFontSize", 1, kFontSizeMax, 11),
    range("DefsFontStyle", 0, kFontStylesMax, 0),
    colour("DefsFontColor", "clBlack"),
    fontName("AutoFontName", "Times New Roman"),
    range("AutoFontSize", 1, kFontSizeMax, 11),
    range("AutoFontStyle", 0, kFontStylesMax, 0),
    colour("AutoFontColor", "clBlack"),
    // English, French, Spanish, Italian, German, Swedish, Norwegian, Danish, Multilingual
    range("GridLanguage", 0, 8, 0),
    text("CurrentPuzzle"),
    range("HeightScanList", 0, kScreenMax, 0),
    fontName("MSFontName", "Courier New"),
    range("MSFontSize", 1, kPageFontSizeMax, 12),
    range("MSFontStyle", 0, kFontStylesMax, 0),
    colour("MSFontColor", "clBlack"),
    fontName("PPFontName", "Times New Roman"),
    range("PPFontSize", 1, kPageFontSizeMax, 9),
    range("PPFontStyle", 0, kFontStylesMax, 0),
    colour("PPFontColor", "clBlack"),
    onOff("DefsOnLeft", T::Boolean, true),
    onOff("PuzPageSol", T::Boolean, true),
    // Lines kept free at the foot of a PDF page, as the previews' bottom margin.
    range("PageLength", 1, 9, 1),
    range("PageBottomMargin", 1, 9, 1),
    {"BankDataFile", T::Text, true, V::Any, 0, 0, 0, ""},
};

// Boolean settings are also described as "a number", because they are stored as numbers.
QString typeWord(SettingType type) {
    return type == SettingType::Text ? QStringLiteral("text") : QStringLiteral("a number");
}

} // namespace

// A span over the static array, in the order the table lists its entries.
std::span<const SettingInfo> settingsCatalog() { return kCatalog; }

// A linear scan with a case-insensitive compare. "fontsize" finds FontSize. An unknown or empty
// name gives nullptr.
const SettingInfo* findSetting(const QString& name) {
    for (const SettingInfo& info : kCatalog) {
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}

// Debug builds stop at the assertion for an unknown name. Otherwise the caller gets a blank Text
// entry with Any values, so any text passes settingValueProblem and settingDefault gives empty
// text.
const SettingInfo& settingInfo(const QString& name) {
    const SettingInfo* info = findSetting(name);
    Q_ASSERT_X(info, "settings", qPrintable(QStringLiteral("unknown setting ") + name));
    static const SettingInfo unknown{"", T::Text, false, V::Any, 0, 0, 0, ""};
    return info ? *info : unknown;
}

// The type test runs first. In every catalogue entry, OnOff and Range go with a number type and
// Colour and FontName with Text, so past the test std::get<qint32> and *text read the alternative
// the value holds. Example: Threading given text fails with "\"Threading\" must be a number, not
// text".
QString settingValueProblem(const SettingInfo& info, const RegistryValue& value) {
    const QString name = QLatin1String(info.name);
    const QString* text = std::get_if<QString>(&value);
    if ((text != nullptr) != (info.type == SettingType::Text)) {
        return QStringLiteral("\"%1\" must be %2, not %3")
            .arg(name, typeWord(info.type), text ? QStringLiteral("text") : QStringLiteral("a number"));
    }
    switch (info.values) {
    case V::Any:
        return {};
    case V::OnOff: {
        const qint32 n = std::get<qint32>(value);
        // -1 is accepted alongside 1 because Boolean settings store true as -1.
        if (n == 0 || n == 1 || n == -1)
            return {};
        return QStringLiteral("\"%1\" holds %2, which is neither 0 (off) nor 1 or -1 (on)").arg(name).arg(n);
    }
    case V::Range: {
        const qint32 n = std::get<qint32>(value);
        // Example: HistoryMaximum holding 2 gives "\"HistoryMaximum\" holds 2, which is not a
        // number from 3 to 200".
        if (n >= info.minimum && n <= info.maximum)
            return {};
        return QStringLiteral("\"%1\" holds %2, which is not a number from %3 to %4")
            .arg(name)
            .arg(n)
            .arg(info.minimum)
            .arg(info.maximum);
    }
    case V::Colour:
        if (parseColourText(*text))
            return {};
        return QStringLiteral("\"%1\" holds \"%2\", which is not a colour").arg(name, *text);
    case V::FontName:
        // A name of spaces only counts as empty.
        if (!text->trimmed().isEmpty())
            return {};
        return QStringLiteral("\"%1\" must name a font, not be empty").arg(name);
    }
    return {};
}

// Boolean and Number both come back as qint32 from `number`. For example, SlideOn gives -1.
RegistryValue settingDefault(const SettingInfo& info) {
    if (info.type == SettingType::Text)
        return QString::fromUtf8(info.text);
    return qint32(info.number);
}

// Example: FontSize allows 1 to 72, so 90 becomes 72 and -5 becomes 1. OnOff and text settings
// return the value unchanged.
int clampToSetting(const SettingInfo& info, int value) {
    return info.values == V::Range ? std::clamp(value, info.minimum, info.maximum) : value;
}

} // namespace quadrel
