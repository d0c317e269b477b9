#include "settings_catalog.h"

namespace quadrel {

namespace {
using T = SettingType;
constexpr SettingInfo kCatalog[] = {
    {"PlaySounds", T::Number, false},       {"UseCursors", T::Number, false},
    {"Threading", T::Number, false},        {"EntryCounts", T::Boolean, false},
    {"OpenLastEdit", T::Number, false},     {"DefNewGridSize", T::Number, false},
    {"HistoryMaximum", T::Number, false},   {"DefClipOption", T::Number, false},
    {"SlideOn", T::Boolean, false},         {"FilledSqColor", T::Text, false},
    {"BlankSqColor", T::Text, false},       {"HiliteSqColor", T::Text, false},
    {"FontColor", T::Text, false},          {"FontName", T::Text, false},
    {"FontSize", T::Number, false},         {"FontStyle", T::Number, false},
    {"UserDesktop", T::Boolean, false},     {"UserLeft", T::Number, false},
    {"UserTop", T::Number, false},          {"UserWidth", T::Number, false},
    {"UserHeight", T::Number, false},       {"Name", T::Text, false},
    {"Add1", T::Text, false},               {"Add2", T::Text, false},
    {"Add3", T::Text, false},               {"Add4", T::Text, false},
    {"PaperSize", T::Number, false},        {"DictPath", T::Text, false},
    {"ThesPath", T::Text, false},           {"ToolsOnTop", T::Number, false},
    {"DefsFontName", T::Text, false},       {"DefsFontSize", T::Number, false},
    {"DefsFontStyle", T::Number, false},    {"DefsFontColor", T::Text, false},
    {"AutoFontName", T::Text, false},       {"AutoFontSize", T::Number, false},
    {"AutoFontStyle", T::Number, false},    {"AutoFontColor", T::Text, false},
    {"GridLanguage", T::Number, false},     {"CurrentPuzzle", T::Text, false},
    {"HeightScanList", T::Number, false},   {"MSFontName", T::Text, false},
    {"MSFontSize", T::Number, false},       {"MSFontStyle", T::Number, false},
    {"MSFontColor", T::Text, false},        {"PPFontName", T::Text, false},
    {"PPFontSize", T::Number, false},       {"PPFontStyle", T::Number, false},
    {"PPFontColor", T::Text, false},        {"DefsOnLeft", T::Boolean, false},
    {"PuzPageSol", T::Boolean, false},      {"PageLength", T::Number, false},
    {"PageBottomMargin", T::Number, false}, {"BankDataFile", T::Text, true},
};
} // namespace

std::span<const SettingInfo> settingsCatalog() { return kCatalog; }

const SettingInfo* findSetting(const QString& name) {
    for (const SettingInfo& info : kCatalog) {
        if (name.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return &info;
    }
    return nullptr;
}

} // namespace quadrel
