/*
 * Reads and writes the program's named settings through a RegistryStore on a per-user file, taking
 * each name's key from the settings catalogue. Each call builds a fresh store, so it sees the file
 * as it is now. A missing value, a value of the other type or, for the ReadValid readers, a value
 * the catalogue rejects all fall back to the caller's default, and the user is warned once per
 * process. A process-wide switch turns every read into its default and every write and enumeration
 * into a no-op. Whole-set changes are announced through one shared SettingsAnnouncer signal.
 */
#include "settings.h"

#include "dialog_seam.h"
#include "file_access.h"
#include "settings_catalog.h"

#include <QSet>
#include <QStandardPaths>

#include <algorithm>
#include <QStandardPaths>

namespace quadrel {

namespace {

// A misspelt name would silently read its default for ever; catch it in debug builds.
void checkKnown(const QString& name) {
    // Q_ASSERT_X is compiled out in release builds, so there an unknown name just reads its
    // default or is written under the main key; Q_UNUSED keeps that build free of an
    // unused-parameter warning.
    Q_ASSERT_X(findSetting(name) != nullptr, "settings", qPrintable(QStringLiteral("unknown setting ") + name));
    Q_UNUSED(name);
}

// A function-local static, so the switch starts off and lasts for the whole process.
bool& onDefaultsOnly() {
    static bool on = false;
    return on;
}

// A value of the wrong type (a hand edit, another program) must not stop
// whatever reads it: its default stands in, and the user hears of it once.
void invalidType(const QString& name) {
    // Keyed by the lower-cased name because stored names match without regard to case, so Width
    // and width are told only once per process.
    static QSet<QString> told;
    if (told.contains(name.toLower()))
        return;
    told.insert(name.toLower());
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.text = QStringLiteral("Invalid data type for '%1' in the settings file '%2'. Quadrel uses its default "
                            "instead until the setting is saved again.")
                 .arg(name, settingsFilePath());
    r.icon = MessageIcon::Warning;
    dialogs().showMessage(r);
}

// A value of the right type that is none of the setting's values: a hand edit
// or an older program. Told once for each value it holds.
void invalidValue(const QString& problem, const QString& shownDefault) {
    // Keyed by the problem text rather than the name, so a setting that later holds a different
    // wrong value is told again.
    static QSet<QString> told;
    if (told.contains(problem))
        return;
    told.insert(problem);
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.text = QStringLiteral("In the settings file '%2', %1. Quadrel uses %3 instead until the setting is saved "
                            "again.")
                 .arg(problem, settingsFilePath(), shownDefault);
    r.icon = MessageIcon::Warning;
    dialogs().showMessage(r);
}

std::optional<RegistryValue> storedValue(const QString& name) {
    checkKnown(name);
    // With defaults on, the file is never opened, so an unreadable one raises nothing here.
    if (onDefaultsOnly())
        return std::nullopt;
    return settingsStore().value(settingsKeyOf(name), name);
}

} // namespace

const QString& settingsKeyOf(const QString& name) {
    const SettingInfo* info = findSetting(name);
    // A name missing from the catalogue falls to the main key.
    return info && info->inToolsKey ? kToolsSettingsKey : kMainSettingsKey;
}

QString settingsFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Quadrel/settings.reg");
}

RegistryStore settingsStore() { return RegistryStore(settingsFilePath()); }

QString ReadSetting(const QString& name, const QString& defaultValue) {
    const std::optional<RegistryValue> v = storedValue(name);
    if (!v)
        return defaultValue;
    // A number stored where text is read is a type mismatch and is not converted.
    if (const QString* text = std::get_if<QString>(&*v))
        return *text;
    invalidType(name);
    return defaultValue;
}

QString ReadSetting(const QString& name, const char* defaultValue) {
    return ReadSetting(name, QString::fromUtf8(defaultValue));
}

int ReadSetting(const QString& name, int defaultValue) {
    const std::optional<RegistryValue> v = storedValue(name);
    if (!v)
        return defaultValue;
    if (const qint32* number = std::get_if<qint32>(&*v))
        return *number;
    invalidType(name);
    return defaultValue;
}

// The default becomes -1 or 0 before the number is read, so a missing value keeps the caller's
// truth value, and any stored non-zero number, not only -1, reads as true.
bool ReadSetting(const QString& name, bool defaultValue) { return ReadSetting(name, defaultValue ? -1 : 0) != 0; }

int ReadValidSetting(const QString& name, int defaultValue) {
    const int value = ReadSetting(name, defaultValue);
    // The value checked may already be the caller's default when nothing usable was stored.
    const QString problem = settingValueProblem(settingInfo(name), qint32(value));
    if (problem.isEmpty())
        return value;
    invalidValue(problem, QString::number(defaultValue));
    return defaultValue;
}

QString ReadValidSetting(const QString& name, const QString& defaultValue) {
    const QString value = ReadSetting(name, defaultValue);
    const QString problem = settingValueProblem(settingInfo(name), value);
    if (problem.isEmpty())
        return value;
    // Text defaults are shown in quotes, so an empty default is still visible in the warning.
    invalidValue(problem, u'"' + defaultValue + u'"');
    return defaultValue;
}

int ReadValidNumber(const QString& name) { return ReadValidSetting(name, settingInfo(name).number); }

QString ReadValidText(const QString& name) {
    return ReadValidSetting(name, QString::fromUtf8(settingInfo(name).text));
}

void WriteSetting(const QString& name, const QString& value) {
    checkKnown(name);
    if (onDefaultsOnly())
        return;
    settingsStore().setValue(settingsKeyOf(name), name, value);
}

void WriteSetting(const QString& name, const char* value) { WriteSetting(name, QString::fromUtf8(value)); }

void WriteSetting(const QString& name, int value) {
    checkKnown(name);
    if (onDefaultsOnly())
        return;
    settingsStore().setValue(settingsKeyOf(name), name, qint32(value));
}

void WriteSetting(const QString& name, bool value) { WriteSetting(name, value ? -1 : 0); }

void WriteSettings(const QList<RegistryEntry>& values) {
    for (const RegistryEntry& e : values)
        checkKnown(e.name);
    if (onDefaultsOnly())
        return;
    // One change of the file, each value under its own key.
    QList<RegistryKey> keys;
    for (const RegistryEntry& e : values) {
        const QString& key = settingsKeyOf(e.name);
        // Keys are compared exactly, since settingsKeyOf only ever returns one of the two key
        // constants.
        auto it = std::find_if(keys.begin(), keys.end(), [&](const RegistryKey& k) { return k.name == key; });
        if (it == keys.end()) {
            keys.append(RegistryKey{key, {}});
            // Recomputed after append: the old iterator pointed at the end, and append may also
            // reallocate the list.
            it = keys.end() - 1;
        }
        it->entries.append(e);
    }
    // Keys keep the order of their first value and each key keeps its values' order; setValues
    // stores all of them or none.
    settingsStore().setValues(keys);
}

QList<RegistryEntry> EnumerateSettings() {
    // Only the main key is listed; the tool values are not.
    return onDefaultsOnly() ? QList<RegistryEntry>() : settingsStore().values(kMainSettingsKey);
}

SettingsAnnouncer& settingsAnnouncer() {
    static SettingsAnnouncer announcer;
    return announcer;
}

void announceSettingsChanged() { Q_EMIT settingsAnnouncer().settingsChanged(); }

void runOnDefaultSettings(bool on) { onDefaultsOnly() = on; }

bool runningOnDefaultSettings() { return onDefaultsOnly(); }

QString settingsFileProblem() {
    try {
        // The result is ignored: the call makes the store read and parse the whole file, which
        // raises SettingsError for an unreadable or malformed one. Any other exception passes
        // through.
        settingsStore().hasKey(kMainSettingsKey);
    } catch (const SettingsError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

QString setAsideSettingsFile() { return setFileAside(settingsFilePath()); }

} // namespace quadrel
