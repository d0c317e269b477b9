#pragma once

#include "registry_store.h"

#include <QString>

#include <span>

namespace quadrel {

enum class SettingType { Text, Number, Boolean };

// What a setting may hold beyond its type.
enum class SettingValues {
    Any,      // any text, or any number
    OnOff,    // 0 for off; 1 or -1 for on (check boxes store 1, other true values -1)
    Range,    // a whole number from `minimum` to `maximum`
    Colour,   // a colour name or number, as parseColourText reads them
    FontName, // the name of a font: not empty
};

struct SettingInfo {
    const char* name;
    SettingType type;
    bool inToolsKey;
    SettingValues values;
    int minimum; // Range
    int maximum;
    // The default most readers use. A few readers have always had their own
    // (the grid window draws letters at 16 points while the Preferences window
    // shows 11) and pass it. UserWidth, UserHeight and HeightScanList have
    // none here: their readers measure the screen.
    int number;       // Number and Boolean (true as -1)
    const char* text; // Text
};

// Every value the program stores, with the type it is stored as, the values
// it may hold and its default: the one place the windows, the readers and a
// restore of a backup take them from.
std::span<const SettingInfo> settingsCatalog();
// Names match without regard to letter case.
const SettingInfo* findSetting(const QString& name);
// The entry of a name the program itself uses; a name missing from the
// catalogue is a programming error.
const SettingInfo& settingInfo(const QString& name);

// Why `value` cannot be the setting's value, or empty when it can:
// "\"FontSize\" must be a number, not text",
// "\"FontSize\" holds 0, which is not a number from 1 to 72".
QString settingValueProblem(const SettingInfo& info, const RegistryValue& value);

// The catalogue's default as it is stored.
RegistryValue settingDefault(const SettingInfo& info);

// The nearest number the setting accepts (a Range setting's bounds; any
// number otherwise).
int clampToSetting(const SettingInfo& info, int value);

} // namespace quadrel
