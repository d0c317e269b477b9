#pragma once

#include "registry_store.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quadrel {

// The name the Backup dialog offers.
inline const QString kBackupFileName = QStringLiteral("QuadrelPreferences.reg");

// A preferences backup: the registry editor's header, the key line and one
// line per value in stored order, CR LF line ends, UTF-8 text.
//
// A value line is "Name"="text" or "Name"=dword:0000000c, with every
// backslash doubled and, unless the line ends in ="" (an empty text), a
// backslash put before the quotes of a text that is itself a quoted program
// path ("\"...exe\""). Other double quotes inside a text stay as they are,
// as the registry editor's own exports of such values did. A text that holds
// a control character is written in the hex(1): form, as the settings file
// keeps it, so that it comes back unchanged.
QByteArray settingsBackupText(const QString& key, const QList<RegistryEntry>& values);

// Writes the backup of the main key as stored to `path`: written beside it
// and renamed, so a failure leaves no partial file. Returns why it could not
// be written, or empty. Raises SettingsError when the settings cannot be read.
QString writeSettingsBackup(const QString& path);

// What a backup file holds: the values of the main key and of the tools key
// (in that order, either may be empty), or the reasons it cannot be restored.
struct BackupContent {
    QList<RegistryKey> keys;
    QStringList refusals;
};
// Reads a backup (ours, a hand-edited one, or the registry editor's: UTF-8,
// Windows-1252 or UTF-16). Every value must be a setting of the program,
// under its own key, with the type the program stores it as.
BackupContent parseSettingsBackup(const QByteArray& fileBytes);

// One value a restore sets.
struct SettingChange {
    QString key;                         // the settings key it belongs to
    QString name;                        // as the file spells it
    std::optional<RegistryValue> before; // empty when not stored now
    RegistryValue after;
};

// What restoring a backup file would do.
struct RestorePlan {
    // Why it cannot be restored, one line per problem ("line 7: ..."); while
    // there is any, nothing may be written.
    QStringList refusals;
    // The values that differ from the stored ones, in the file's order.
    QList<SettingChange> changes;

    bool refused() const { return !refusals.isEmpty(); }
};

// Reads a backup as parseSettingsBackup does and compares it with the stored
// settings. Raises SettingsError when the stored settings cannot be read.
RestorePlan planSettingsRestore(const QByteArray& fileBytes);
// The same for a file; a file that cannot be read is a refusal.
RestorePlan planSettingsRestoreFile(const QString& path);
// Stores the plan's changes in one change of the settings file: all or
// nothing. Raises SettingsError on failure.
void applySettingsRestore(const RestorePlan& plan);

// "FontName: "Arial" -> "Verdana"", for showing a change to the user.
QString describeChange(const SettingChange& change);

} // namespace quadrel
