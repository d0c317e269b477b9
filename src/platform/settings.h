#pragma once

#include "registry_store.h"

#include <QObject>
#include <QString>

namespace quadrel {

inline const QString kMainSettingsKey = QStringLiteral("Software\\Quadrel32\\Quadrel7Vovo");
inline const QString kToolsSettingsKey = QStringLiteral("Software\\Quadrel32\\Tools");

// The key a value lives in, as the settings catalogue says: the tools key
// for the few tool values, the main key for the rest.
const QString& settingsKeyOf(const QString& name);

// The file that stands in for the per-user registry:
// $XDG_CONFIG_HOME/Quadrel/settings.reg.
QString settingsFilePath();
RegistryStore settingsStore();

// The type of the default chooses how the value is read. An absent value gives
// the default; so does a value stored with another type, and the user is told
// once ("Invalid data type for '<name>' ..."). Each reader passes its own
// default, since some values have different defaults at different readers.
QString ReadSetting(const QString& name, const QString& defaultValue);
QString ReadSetting(const QString& name, const char* defaultValue);
int ReadSetting(const QString& name, int defaultValue);
// Any non-zero number counts as true.
bool ReadSetting(const QString& name, bool defaultValue);

// As ReadSetting, and a stored value the settings catalogue does not accept
// (a number outside its range, a text that names no colour or no font) gives
// the default as well; the user is told once for each such value.
int ReadValidSetting(const QString& name, int defaultValue);
QString ReadValidSetting(const QString& name, const QString& defaultValue);
// The same with the catalogue's default.
int ReadValidNumber(const QString& name);
QString ReadValidText(const QString& name);

// Numbers are stored as 32-bit values, true as -1. A failure raises
// SettingsError "Failed to set data for '<name>'".
void WriteSetting(const QString& name, const QString& value);
void WriteSetting(const QString& name, const char* value);
void WriteSetting(const QString& name, int value);
void WriteSetting(const QString& name, bool value);

// Writes the values in one change of the file, in their order: all of them
// are stored or, when it raises SettingsError, none.
void WriteSettings(const QList<RegistryEntry>& values);

// The values of the main key in stored order.
QList<RegistryEntry> EnumerateSettings();

// Announces that the stored settings changed as a whole (the Preferences
// saved, a backup restored): open windows read theirs again. Single values a
// window writes itself are not announced.
class SettingsAnnouncer : public QObject {
    Q_OBJECT

Q_SIGNALS:
    void settingsChanged();
};
SettingsAnnouncer& settingsAnnouncer();
void announceSettingsChanged();

// While on: every read gives its default and nothing is written or
// enumerated, for a settings file this user may not read.
void runOnDefaultSettings(bool on);
bool runningOnDefaultSettings();

// Reads the whole settings file once: empty when it can be read (or does not
// exist yet), else the reason it cannot.
QString settingsFileProblem();
// Renames an unreadable settings file to "<name>.damaged" (numbered when that
// exists) so the program can start on defaults without losing it. Returns the
// new path, or empty when it could not be moved.
QString setAsideSettingsFile();

} // namespace quadrel
