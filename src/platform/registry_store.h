#pragma once

#include "quadrel_error.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <variant>

namespace quadrel {

// A registry value: a string or a 32-bit number.
using RegistryValue = std::variant<QString, qint32>;

struct RegistryEntry {
    QString name;
    RegistryValue value;
    friend bool operator==(const RegistryEntry&, const RegistryEntry&) = default;
};

struct RegistryKey {
    QString name; // below HKEY_CURRENT_USER, e.g. Software\Quadrel32\Tools
    QList<RegistryEntry> entries;
    friend bool operator==(const RegistryKey&, const RegistryKey&) = default;
};

// Raised for every failure of the settings store; what() is the text shown to the user.
// detail() says why, where the message itself must stay the fixed text.
// A settings file that cannot be read or written; the detail says where or why.
class SettingsError : public QuadrelError {
public:
    using QuadrelError::QuadrelError;
};

// A per-user store of named values under registry-style keys, kept in one text
// file in the registry editor's export syntax. Nothing is cached: every call
// reads the file afresh, and every change rewrites it atomically under a lock,
// so a value written by one process is seen by the next read in any other.
// Key and value names match without regard to letter case, as in the registry;
// values keep the order in which they were first stored.
class RegistryStore {
public:
    explicit RegistryStore(QString filePath);

    const QString& filePath() const { return path_; }

    // Empty when the key or the value does not exist.
    std::optional<RegistryValue> value(const QString& key, const QString& name) const;
    // Creates the key and the file as needed.
    void setValue(const QString& key, const QString& name, const RegistryValue& value);
    // Sets many values, of one key or several, in one change of the file:
    // either all of them are stored or none.
    void setValues(const QList<RegistryKey>& values);
    // Values of a key in stored order; empty when the key does not exist.
    QList<RegistryEntry> values(const QString& key) const;
    bool hasKey(const QString& key) const;

private:
    QString path_;
};

// The largest settings file read: far above any real one, small enough that a
// wrong file cannot exhaust the memory.
inline constexpr qint64 kSettingsFileLimit = 1024 * 1024;

// The text of a registry export file and back. Text values that hold line
// breaks, other control characters or text that is not valid Unicode are
// written in the hexadecimal form hex(1): (UTF-16LE with its closing zero), so
// that every value survives and the file stays one value a line; all others
// as "Name"="text" with \\ and \" escapes. hex(1): and hex(2): are read as text.
// Parsing raises SettingsError naming `path` and the line when the text is
// not in that syntax.
QList<RegistryKey> parseRegistryText(const QByteArray& bytes, const QString& path);
QByteArray registryText(const QList<RegistryKey>& keys);
// Reads a double-quoted text with \\ and \" escapes starting at `pos`; moves
// pos past it. Empty when the quotes do not close.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos);

// Whether a text can stand between double quotes on one line of such a file.
bool fitsRegistryQuotedForm(const QString& text);
// `linePrefix` ("Name"=) followed by the text in the hex(1): form, wrapped
// onto continuation lines separated by '\n'.
QString registryTextInHex(const QString& linePrefix, const QString& text);
// The text of the bytes after hex(1): (continuation lines joined, without
// their backslashes); empty optional when they are not pairs of hex bytes.
std::optional<QString> registryTextFromHex(const QString& data);

} // namespace quadrel
