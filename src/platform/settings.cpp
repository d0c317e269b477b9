#include "settings.h"

#include "file_access.h"
#include "settings_catalog.h"

#include <QStandardPaths>

namespace quadrel {

namespace {

// A misspelt name would silently read its default for ever; catch it in debug builds.
void checkKnown(const QString& name) {
    Q_ASSERT_X(findSetting(name) != nullptr, "settings", qPrintable(QStringLiteral("unknown setting ") + name));
    Q_UNUSED(name);
}

[[noreturn]] void invalidType(const QString& name) {
    throw SettingsError(QStringLiteral("Invalid data type for '%1'").arg(name));
}

} // namespace

QString& SettingsKey() {
    static QString key = kMainSettingsKey;
    return key;
}

QString settingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quadrel/settings.reg");
}

RegistryStore settingsStore() { return RegistryStore(settingsFilePath()); }

QString ReadSetting(const QString& name, const QString& defaultValue) {
    checkKnown(name);
    const std::optional<RegistryValue> v = settingsStore().value(SettingsKey(), name);
    if (!v)
        return defaultValue;
    if (const QString* text = std::get_if<QString>(&*v))
        return *text;
    invalidType(name);
}

QString ReadSetting(const QString& name, const char* defaultValue) {
    return ReadSetting(name, QString::fromUtf8(defaultValue));
}

int ReadSetting(const QString& name, int defaultValue) {
    checkKnown(name);
    const std::optional<RegistryValue> v = settingsStore().value(SettingsKey(), name);
    if (!v)
        return defaultValue;
    if (const qint32* number = std::get_if<qint32>(&*v))
        return *number;
    invalidType(name);
}

bool ReadSetting(const QString& name, bool defaultValue) { return ReadSetting(name, defaultValue ? -1 : 0) != 0; }

void WriteSetting(const QString& name, const QString& value) {
    checkKnown(name);
    settingsStore().setValue(SettingsKey(), name, value);
}

void WriteSetting(const QString& name, const char* value) { WriteSetting(name, QString::fromUtf8(value)); }

void WriteSetting(const QString& name, int value) {
    checkKnown(name);
    settingsStore().setValue(SettingsKey(), name, qint32(value));
}

void WriteSetting(const QString& name, bool value) { WriteSetting(name, value ? -1 : 0); }

void WriteSettings(const QList<RegistryEntry>& values) {
    for (const RegistryEntry& e : values)
        checkKnown(e.name);
    settingsStore().setValues({RegistryKey{SettingsKey(), values}});
}

QList<RegistryEntry> EnumerateSettings() { return settingsStore().values(SettingsKey()); }

QString settingsFileProblem() {
    try {
        settingsStore().hasKey(kMainSettingsKey);
    } catch (const SettingsError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QString setAsideSettingsFile() { return setFileAside(settingsFilePath()); }

} // namespace quadrel
