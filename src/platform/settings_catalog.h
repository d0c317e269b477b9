#pragma once

#include <QString>

#include <span>

namespace quadrel {

enum class SettingType { Text, Number, Boolean };

struct SettingInfo {
    const char* name;
    SettingType type;
    bool inToolsKey;
};

// Every value the program stores, with the type it is stored as. Numbers that
// stand for check boxes are stored as 1/0 (Number); Boolean values as -1/0.
std::span<const SettingInfo> settingsCatalog();
const SettingInfo* findSetting(const QString& name);

} // namespace quadrel
