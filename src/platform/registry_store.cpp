/*
 * Keeps settings in a UTF-8 text file in the registry editor's export format, with every key under
 * HKEY_CURRENT_USER. Each query loads and parses the whole file. A write takes a lock file,
 * reloads the file, merges its values and replaces the file atomically, so concurrent writers keep
 * each other's values. Key and value names match without regard to case. Text that cannot stand
 * between quotes on one line is written as hex(1): UTF-16LE bytes.
 */
#include "registry_store.h"

#include "file_access.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace quadrel {

namespace {

// Blank lines and ; comment lines may come before it.
const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
// Stored key names hold only what follows this root.
const QString kRootPrefix = QStringLiteral("HKEY_CURRENT_USER\\");
const QString kTextInHex = QStringLiteral("hex(1):");
const QString kExpandableTextInHex = QStringLiteral("hex(2):");

struct Document {
    QList<RegistryKey> keys;

    // The pointer lasts only until keys is appended to, as QList may move its items.
    RegistryKey* find(const QString& name) {
        for (RegistryKey& k : keys) {
            if (k.name.compare(name, Qt::CaseInsensitive) == 0)
                return &k;
        }
        return nullptr;
    }
};

// A name that matches without regard to case keeps its spelling and place and takes the new value,
// so a name repeated in a file keeps its last value.
void store(RegistryKey& key, const QString& name, const RegistryValue& value) {
    for (RegistryEntry& e : key.entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    key.entries.append(RegistryEntry{name, value});
}

// Always throws; the message gives the one-based line and what was expected there.
[[noreturn]] void damaged(const QString& path, int line, const QString& why) {
    throw SettingsError(QStringLiteral("The settings file '%1' is damaged (line %2: %3). Repair or remove it, "
                                       "then start Quadrel again.")
                            .arg(path)
                            .arg(line)
                            .arg(why));
}


QString quoted(const QString& text) {
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'"', QStringLiteral("\\\""));
    return u'"' + out + u'"';
}

// Text that the quoted form carries unchanged through a UTF-8 file read line
// by line: no control characters, no surrogate without its partner.
bool fitsQuotedForm(const QString& text) {
    // A line feed or carriage return would break the line on reading back, and a high surrogate
    // passes only with a low one after it.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x20 || u == 0x7F)
            return false;
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 >= text.size() || !QChar::isLowSurrogate(text[i + 1].unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(u)) {
            return false;
        }
    }
    return true;
}

// hex(1): and the UTF-16LE bytes with the closing zero, wrapped as the
// registry editor wraps: lines of at most 80 characters ending in a
// backslash, continued after two blanks.
QString textInHex(const QString& prefix, const QString& text) {
    QByteArray bytes;
    bytes.reserve((text.size() + 1) * 2);
    for (QChar ch : text) {
        // Low byte first: A (0x0041) gives 41,00.
        bytes.append(char(ch.unicode() & 0xFF));
        bytes.append(char(ch.unicode() >> 8));
    }
    // The closing zero unit, which textFromHex drops again.
    bytes.append(2, '\0');
    QString out = prefix + kTextInHex;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        out += QStringLiteral("%1").arg(quint8(bytes[i]), 2, 16, QLatin1Char('0'));
        if (i + 1 == bytes.size())
            break;
        out += u',';
        // Wraps once the line passes 76 characters; lineStart then points at the two blanks, so
        // they count toward the next line's width.
        if (out.size() - lineStart > 76) {
            out += QStringLiteral("\\\n  ");
            lineStart = out.size() - 2;
        }
    }
    return out;
}

std::optional<QString> textFromHex(const QString& data) {
    QByteArray bytes;
    if (!data.trimmed().isEmpty()) {
        for (const QString& part : data.split(u',')) {
            const QString digits = part.trimmed();
            bool ok = false;
            const uint byte = digits.toUInt(&ok, 16);
            // Each part must be one or two digits, and a part that does not start with a letter or
            // digit, such as a sign, is refused.
            if (!ok || digits.isEmpty() || digits.size() > 2 || !digits[0].isLetterOrNumber())
                return std::nullopt;
            bytes.append(char(byte));
        }
    }
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i < bytes.size(); i += 2)
        text.append(QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8)));
    // Only one closing zero is dropped, so data written without it still reads whole.
    if (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

} // namespace

// On success pos stands just past the closing quote; a backslash takes the next character as it
// is, so any escape is accepted.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"')
        return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        QChar ch = line[pos];
        if (ch == u'\\') {
            if (++pos >= line.size())
                return std::nullopt;
            out.append(line[pos]);
        } else if (ch == u'"') {
            ++pos;
            return out;
        } else {
            out.append(ch);
        }
    }
    return std::nullopt;
}

bool fitsRegistryQuotedForm(const QString& text) { return fitsQuotedForm(text); }

QString registryTextInHex(const QString& linePrefix, const QString& text) { return textInHex(linePrefix, text); }

std::optional<QString> registryTextFromHex(const QString& data) { return textFromHex(data); }

// Blank lines and ; lines are skipped anywhere; after the header, each value belongs to the latest
// key line, and a key named twice continues the first.
QList<RegistryKey> parseRegistryText(const QByteArray& bytes, const QString& path) {
    Document doc;
    QString all = QString::fromUtf8(bytes);
    // A byte order mark would otherwise stop the header from matching.
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    const QStringList lines = all.split(u'\n');
    // Cuts the carriage return of CRLF line ends.
    auto lineAt = [&](qsizetype i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line;
    };
    bool headerSeen = false;
    RegistryKey* current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QString line = lineAt(i);
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        if (!headerSeen) {
            if (line.trimmed() != kHeader)
                damaged(path, lineNo, QStringLiteral("expected the line \"%1\"").arg(kHeader));
            headerSeen = true;
            continue;
        }
        if (line.startsWith(u'[')) {
            // [HKEY_CURRENT_USER\Software\Q], with the root in any case, gives the key Software\Q.
            if (!line.endsWith(u']') || !line.startsWith(u'[' + kRootPrefix, Qt::CaseInsensitive))
                damaged(path, lineNo, QStringLiteral("a key line must read [HKEY_CURRENT_USER\\...]"));
            QString name = line.mid(1 + kRootPrefix.size());
            name.chop(1);
            current = doc.find(name);
            if (!current) {
                doc.keys.append(RegistryKey{name, {}});
                current = &doc.keys.last();
            }
            continue;
        }
        if (!current)
            damaged(path, lineNo, QStringLiteral("a value stands before any key"));
        qsizetype pos = 0;
        std::optional<QString> name = readQuoted(line, pos);
        if (!name || pos >= line.size() || line[pos] != u'=')
            damaged(path, lineNo, QStringLiteral("a value line must read \"Name\"=data"));
        ++pos;
        const QString data = line.mid(pos);
        RegistryValue value;
        // Exactly eight digits, stored bit for bit, so ffffffff reads as -1.
        if (data.startsWith(QStringLiteral("dword:"))) {
            const QString hex = data.mid(6);
            bool ok = false;
            const uint number = hex.toUInt(&ok, 16);
            if (!ok || hex.size() != 8)
                damaged(path, lineNo, QStringLiteral("a number must be dword: and eight hexadecimal digits"));
            value = qint32(number);
        } else if (data.startsWith(kTextInHex, Qt::CaseInsensitive) ||
                   data.startsWith(kExpandableTextInHex, Qt::CaseInsensitive)) {
            // Both hex prefixes are seven characters long, so one length skips either; hex(2) data
            // reads as plain text.
            QString hex = data.mid(kTextInHex.size());
            // A trailing backslash joins the next line; its leading blanks are trimmed away by
            // textFromHex, and errors still name the value's first line.
            while (hex.endsWith(u'\\') && i + 1 < lines.size()) {
                hex.chop(1);
                hex += lineAt(++i);
            }
            const std::optional<QString> text = textFromHex(hex);
            if (!text) {
                damaged(path, lineNo, QStringLiteral("text in hexadecimal must be pairs of bytes, "
                                                     "two hexadecimal digits each, separated by commas"));
            }
            value = *text;
        } else {
            // From after the equals sign, the rest must be one quoted text reaching the end of the
            // line.
            std::optional<QString> text = readQuoted(line, pos);
            if (!text || pos != line.size())
                damaged(path, lineNo, QStringLiteral("a text value must be enclosed in double quotes"));
            value = *text;
        }
        store(*current, *name, value);
    }
    return doc.keys;
}

// For each key, a blank line and its bracketed name, then one line per entry, in the form
// parseRegistryText reads back.
QByteArray registryText(const QList<RegistryKey>& keys) {
    QString out = kHeader + u'\n';
    for (const RegistryKey& key : keys) {
        out += u'\n' + QStringLiteral("[") + kRootPrefix + key.name + QStringLiteral("]\n");
        for (const RegistryEntry& e : key.entries) {
            const QString name = quoted(e.name) + u'=';
            // Written as unsigned bits: -1 gives dword:ffffffff.
            if (const auto* number = std::get_if<qint32>(&e.value))
                out += name + QStringLiteral("dword:%1").arg(quint32(*number), 8, 16, QLatin1Char('0'));
            else if (const QString& text = std::get<QString>(e.value); fitsQuotedForm(text))
                out += name + quoted(text);
            else
                out += textInHex(name, text);
            out += u'\n';
        }
    }
    return out.toUtf8();
}

namespace {

// A missing file is an empty document, so the first write creates it; any other read problem, a
// file over kSettingsFileLimit among them, throws.
Document load(const QString& path) {
    const FileRead file = readRegularFile(path, kSettingsFileLimit);
    if (file.problem == FileProblem::Missing)
        return {};
    if (!file.ok())
        throw SettingsError(QStringLiteral("The settings file '%1' cannot be read: %2.").arg(path, file.reason));
    return Document{parseRegistryText(file.bytes, path)};
}

// Names stand between double quotes on one line of the file.
bool fitsName(const QString& name) { return fitsQuotedForm(name); }

} // namespace

RegistryStore::RegistryStore(QString filePath) : path_(std::move(filePath)) {}

// Every query rereads the whole file, so it sees other processes' writes and can throw
// SettingsError.
std::optional<RegistryValue> RegistryStore::value(const QString& key, const QString& name) const {
    Document doc = load(path_);
    if (RegistryKey* k = doc.find(key)) {
        for (const RegistryEntry& e : k->entries) {
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return e.value;
        }
    }
    return std::nullopt;
}

QList<RegistryEntry> RegistryStore::values(const QString& key) const {
    Document doc = load(path_);
    if (RegistryKey* k = doc.find(key))
        return k->entries;
    return {};
}

bool RegistryStore::hasKey(const QString& key) const {
    Document doc = load(path_);
    return doc.find(key) != nullptr;
}

// Goes through setValues to get the same checks, lock and merge.
void RegistryStore::setValue(const QString& key, const QString& name, const RegistryValue& value) {
    setValues({RegistryKey{key, {RegistryEntry{name, value}}}});
}

void RegistryStore::setValues(const QList<RegistryKey>& values) {
    // The first value names the failure, as a single write would.
    QString firstName;
    for (const RegistryKey& k : values) {
        if (!k.entries.isEmpty()) {
            firstName = k.entries.first().name;
            break;
        }
    }
    // Always throws, with the value's name in the heading and the reason as detail.
    auto fail = [&](const QString& why) {
        throw SettingsError(QStringLiteral("Failed to set data for '%1'").arg(firstName), why);
    };
    for (const RegistryKey& k : values) {
        for (const RegistryEntry& e : k.entries) {
            // Checked before any folder or lock is touched, so a refused batch changes nothing.
            if (!fitsName(k.name) || !fitsName(e.name)) {
                firstName = e.name;
                fail(QStringLiteral("a key or value name cannot hold control characters"));
            }
        }
    }
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        fail(QStringLiteral("cannot create the folder %1").arg(info.absolutePath()));

    // Two processes changing values at once must not lose each other's writes.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    // A lock file older than ten seconds counts as stale; tryLock waits up to five seconds.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000)) {
        if (lock.error() == QLockFile::PermissionError)
            fail(QStringLiteral("you do not have permission to change files in %1").arg(info.absolutePath()));
        if (lock.error() == QLockFile::LockFailedError)
            fail(QStringLiteral("the settings file is locked by another program"));
        // Other lock failures are reported as a full disk when the folder has no room left.
        fail(folderIsFull(info.absolutePath()) ? QStringLiteral("the disk is full")
                                               : QStringLiteral("the settings file cannot be locked for writing"));
    }

    // Loaded only under the lock, so values another process wrote meanwhile survive the merge.
    Document doc = load(path_);
    for (const RegistryKey& key : values) {
        RegistryKey* k = doc.find(key.name);
        if (!k) {
            doc.keys.append(RegistryKey{key.name, {}});
            k = &doc.keys.last();
        }
        for (const RegistryEntry& e : key.entries)
            store(*k, e.name, e.value);
    }

    // The lock is released only when the function returns or throws, after the replacement.
    const QString problem = writeFileAtomically(path_, registryText(doc.keys));
    if (!problem.isEmpty())
        fail(problem);
}

} // namespace quadrel
