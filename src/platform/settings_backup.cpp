/*
 * Turns the main settings into a registry-editor export for backup, and reads such a file back for
 * a restore. A restore takes three steps. parseSettingsBackup decodes the bytes and checks each
 * line against the catalogue, collecting refusals instead of stopping; planSettingsRestore keeps
 * only the accepted values that differ from the store; applySettingsRestore writes those in one
 * setValues call. A refused plan changes nothing, and describeChange renders each planned change
 * for the user. Backups are written as UTF-8 with CRLF line ends; reading also accepts UTF-16LE, a
 * UTF-8 mark and Windows-1252 text.
 */
#include "settings_backup.h"

#include "cp1252.h"
#include "file_access.h"
#include "settings.h"
#include "settings_catalog.h"

#include <QStringDecoder>

namespace quadrel {

namespace {

// Either header is accepted on reading; only this one is written.
const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kOldHeader = QStringLiteral("REGEDIT4");
// Key lines in a backup must start with this root; a key below any other root counts as foreign.
const QString kRoot = QStringLiteral("HKEY_CURRENT_USER\\");

// Puts a backslash before the two quotes of `exe""` wherever it stands,
// keeping the letters as they are: on Linux "EXE" and "exe" name different files.
QString escapeQuotedProgram(const QString& line) {
    // Example: a line ending in setup.EXE"" becomes setup.EXE\"", found without regard to case and
    // copied with its letters unchanged.
    static const QString tail = QStringLiteral("exe\"\"");
    QString out;
    out.reserve(line.size() + 4);
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = line.indexOf(tail, from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        out += QStringView(line).mid(from, at + 3 - from);
        out += QStringLiteral("\\\"\"");
        // The search resumes past the whole match, so the two quotes just escaped are not found
        // again.
        from = at + tail.size();
    }
    out += QStringView(line).mid(from);
    return out;
}

QString backupLine(const RegistryEntry& e) {
    // This escaped name serves only the hex form; the quoted form below doubles the backslashes of
    // the whole line at once.
    QString name = e.name;
    name.replace(u'\\', QStringLiteral("\\\\"));
    const QString prefix = u'"' + name + QStringLiteral("\"=");
    if (const auto* number = std::get_if<qint32>(&e.value))
        return prefix + QStringLiteral("dword:%1").arg(quint32(*number), 8, 16, QLatin1Char('0'));
    const QString& text = std::get<QString>(e.value);
    if (!fitsRegistryQuotedForm(text)) {
        QString lines = registryTextInHex(prefix, text);
        // registryTextInHex separates continuation lines with \n, while backups use CRLF
        // throughout.
        lines.replace(u'\n', QStringLiteral("\r\n"));
        return lines;
    }
    QString line = u'"' + e.name + QStringLiteral("\"=\"") + text + u'"';
    line.replace(u'\\', QStringLiteral("\\\\"));
    // Example: name Cmd with text "C:\a.exe" gives "Cmd"=""C:\\a.exe"" after doubling, then
    // "Cmd"="\"C:\\a.exe"" and finally "Cmd"="\"C:\\a.exe\"". Other quotes stay unescaped, which
    // readBackupText accepts, and an empty text, ending in ="", is left as it is.
    if (!line.endsWith(QStringLiteral("=\"\""))) {
        line.replace(QStringLiteral("=\"\""), QStringLiteral("=\"\\\""));
        line = escapeQuotedProgram(line);
    }
    return line;
}

// ---- reading ----

QString decodeBackup(const QByteArray& bytes) {
    // A UTF-16LE byte-order mark is dropped before decoding; no other UTF-16 form is recognised.
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE);
        return utf16.decode(QByteArrayView(bytes).sliced(2));
    }
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(body);
    // Not UTF-8: a file saved on Windows in its 8-bit code page.
    if (utf8.hasError())
        text = decodeCp1252(body);
    return text;
}

// The text of "..." data running to the line's last quote. Backslashes come
// in pairs, or one before a quote it escapes; a quote without one is taken
// as it stands, since backups keep such quotes unescaped.
std::optional<QString> readBackupText(const QString& data) {
    // The data has been trimmed, so the closing quote must be its last character; fewer than two
    // characters cannot hold both quotes.
    if (data.size() < 2 || !data.startsWith(u'"') || !data.endsWith(u'"'))
        return std::nullopt;
    const QStringView inner = QStringView(data).mid(1, data.size() - 2);
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size();) {
        if (inner[i] != u'\\') {
            out.append(inner[i++]);
            continue;
        }
        qsizetype run = 0;
        while (i + run < inner.size() && inner[i + run] == u'\\')
            ++run;
        const bool beforeQuote = i + run < inner.size() && inner[i + run] == u'"';
        // Examples: a\\b gives a\b; \" gives a lone quote, with its escaping backslash dropped;
        // \\\" gives a backslash and then a quote; a\b, an odd run before a letter, refuses the
        // whole text.
        if (run % 2 == 1 && !beforeQuote)
            return std::nullopt;
        out.append(QString(run / 2, u'\\'));
        i += run;
    }
    return out;
}

// A repeated name, in any letter case, replaces the earlier value but keeps its first spelling and
// place, so the last line for a name wins.
void storeEntry(QList<RegistryEntry>& entries, const QString& name, const RegistryValue& value) {
    for (RegistryEntry& e : entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    entries.append(RegistryEntry{name, value});
}

} // namespace

BackupContent parseSettingsBackup(const QByteArray& bytes) {
    BackupContent out;
    // Exactly these two keys are accepted, main first. The list is never resized afterwards, which
    // keeps the current pointer and the keys[0] and keys[1] checks at the end valid.
    out.keys = {RegistryKey{kMainSettingsKey, {}}, RegistryKey{kToolsSettingsKey, {}}};
    const QStringList lines = decodeBackup(bytes).split(u'\n');
    auto lineAt = [&](qsizetype i) {
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line;
    };
    // Refusals are collected rather than stopping the parse, so the user sees every bad line at
    // once.
    const auto refuse = [&](int lineNo, const QString& why) {
        out.refusals.append(QStringLiteral("line %1: %2").arg(lineNo).arg(why));
    };

    bool headerSeen = false;
    bool inKey = false;
    RegistryKey* current = nullptr; // null under a key that is not ours
    // A key of another program is refused at its first value: an export of a
    // parent key holds key lines without values that do no harm.
    QString foreignKey;
    int foreignLine = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int lineNo = int(i + 1);
        QString line = lineAt(i);
        // Drops a byte-order mark left at the start of a line.
        if (line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';'))
            continue;
        if (!headerSeen) {
            // The first line that is neither blank nor a ; comment must be a header; otherwise
            // only this refusal is returned.
            if (trimmed != kHeader && trimmed != kOldHeader) {
                out.refusals.append(
                    QStringLiteral("This is not a registry file: its first line must read \"%1\".").arg(kHeader));
                return out;
            }
            headerSeen = true;
            continue;
        }
        if (trimmed.startsWith(u'[')) {
            // Every key line resets the state first, so values under a malformed or removing key
            // line are skipped without a word.
            inKey = true;
            current = nullptr;
            foreignKey.clear();
            if (!trimmed.endsWith(u']')) {
                refuse(lineNo, QStringLiteral("a key line must end with ]"));
                continue;
            }
            const QString key = trimmed.mid(1, trimmed.size() - 2);
            if (key.startsWith(u'-')) {
                refuse(lineNo, QStringLiteral("[%1] would remove a key; a restore only sets values").arg(key));
                continue;
            }
            // A key outside HKEY_CURRENT_USER yields an empty name, matches nothing and counts as
            // foreign; matching ignores letter case, as in the registry.
            const QString name = key.startsWith(kRoot, Qt::CaseInsensitive) ? key.mid(kRoot.size()) : QString();
            for (RegistryKey& k : out.keys) {
                if (!name.isEmpty() && k.name.compare(name, Qt::CaseInsensitive) == 0)
                    current = &k;
            }
            if (!current) {
                foreignKey = key;
                foreignLine = lineNo;
            }
            continue;
        }
        if (!inKey) {
            refuse(lineNo, QStringLiteral("a value stands before any key"));
            continue;
        }
        if (!current) {
            // A foreign key is reported once, with its own line number, at its first value; later
            // values under it are skipped silently.
            if (!foreignKey.isEmpty()) {
                refuse(foreignLine, QStringLiteral("[%1] is not a key of Quadrel's settings").arg(foreignKey));
                foreignKey.clear();
            }
            continue; // the key was refused
        }

        // Values may be indented in a file written by hand.
        qsizetype indent = 0;
        // The trimmed line holds a non-space character, so this loop stops within the line.
        while (line[indent].isSpace())
            ++indent;
        line.remove(0, indent);
        qsizetype pos = 0;
        const std::optional<QString> name = readQuoted(line, pos);
        if (!name || pos >= line.size() || line[pos] != u'=') {
            refuse(lineNo, QStringLiteral("a value line must read \"Name\"=data"));
            continue;
        }
        QString data = line.mid(pos + 1).trimmed();
        RegistryValue value;
        if (data.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
            const QString digits = data.mid(6);
            bool ok = false;
            const uint number = digits.toUInt(&ok, 16);
            // Beyond what toUInt accepts, the digits must be one to eight long and start with a
            // letter or digit; fewer than eight digits still pass.
            if (!ok || digits.isEmpty() || digits.size() > 8 || !digits[0].isLetterOrNumber()) {
                refuse(lineNo, QStringLiteral("\"%1\": a number must be dword: and eight hexadecimal digits").arg(*name));
                continue;
            }
            // Values above 7fffffff wrap to negative numbers, the reverse of how backupLine writes
            // them.
            value = qint32(number);
        } else if (data.startsWith(QStringLiteral("hex(1):"), Qt::CaseInsensitive) ||
                   data.startsWith(QStringLiteral("hex(2):"), Qt::CaseInsensitive)) {
            QString hex = data.mid(7);
            // Continuation lines are consumed here, and advancing i keeps the outer loop from
            // parsing them again; a trailing backslash on the file's last line is kept.
            while (hex.endsWith(u'\\') && i + 1 < lines.size()) {
                hex.chop(1);
                hex += lineAt(++i);
            }
            const std::optional<QString> text = registryTextFromHex(hex);
            if (!text) {
                refuse(lineNo, QStringLiteral("\"%1\": text in hexadecimal must be pairs of bytes, two "
                                              "hexadecimal digits each, separated by commas")
                                   .arg(*name));
                continue;
            }
            value = *text;
        } else if (data.startsWith(u'"')) {
            const std::optional<QString> text = readBackupText(data);
            if (!text) {
                refuse(lineNo, QStringLiteral("\"%1\": a text must end with a double quote, and a backslash in "
                                              "it must be written twice")
                                   .arg(*name));
                continue;
            }
            value = *text;
        } else if (data == QStringLiteral("-")) {
            // A - would delete the value in a registry import, and a restore never removes
            // anything.
            refuse(lineNo, QStringLiteral("\"%1\" would be removed; a restore only sets values").arg(*name));
            continue;
        } else {
            refuse(lineNo, QStringLiteral("\"%1\" holds neither text nor a dword number").arg(*name));
            continue;
        }

        const SettingInfo* info = findSetting(*name);
        const bool toolsKey = current->name == kToolsSettingsKey;
        // A known name under the wrong one of the two keys is also refused, and the message names
        // the key it stood under.
        if (!info || info->inToolsKey != toolsKey) {
            refuse(lineNo, QStringLiteral("\"%1\" is not one of Quadrel's settings%2")
                               .arg(*name, info ? QStringLiteral(" under [%1%2]").arg(kRoot, current->name)
                                                : QString()));
            continue;
        }
        // Stored, such a value would only give way to a default at every read.
        const QString problem = settingValueProblem(*info, value);
        if (!problem.isEmpty()) {
            refuse(lineNo, problem);
            continue;
        }
        storeEntry(current->entries, *name, value);
    }
    // No header is seen only when every line was blank or a comment.
    if (!headerSeen) {
        out.refusals.append(QStringLiteral("The file is empty."));
    } else if (out.refusals.isEmpty() && out.keys[0].entries.isEmpty() && out.keys[1].entries.isEmpty()) {
        out.refusals.append(QStringLiteral("The file holds no settings."));
    }
    return out;
}

namespace {

QString shownValue(const std::optional<RegistryValue>& value) {
    if (!value)
        return QStringLiteral("(not set)");
    if (const auto* number = std::get_if<qint32>(&*value))
        return QString::number(*number);
    QString text;
    for (QChar ch : std::get<QString>(*value)) {
        // Control characters are shown as \x escapes, a line feed as \x0a, so each change stays on
        // one line.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            text += QStringLiteral("\\x%1").arg(ch.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += ch;
    }
    return u'"' + text + u'"';
}

} // namespace

QByteArray settingsBackupText(const QString& key, const QList<RegistryEntry>& values) {
    // Only one key is written, with the HKEY_CURRENT_USER root before it, and the file ends with a
    // blank line.
    QString out = kHeader + QStringLiteral("\r\n\r\n[") + kRoot + key + QStringLiteral("]\r\n");
    for (const RegistryEntry& e : values)
        out += backupLine(e) + QStringLiteral("\r\n");
    out += QStringLiteral("\r\n");
    return out.toUtf8();
}

QString writeSettingsBackup(const QString& path) {
    // Only the main key's values go into a backup; the result is whatever writeFileAtomically
    // returns.
    return writeFileAtomically(path, settingsBackupText(kMainSettingsKey, EnumerateSettings()));
}

RestorePlan planSettingsRestore(const QByteArray& fileBytes) {
    RestorePlan plan;
    const BackupContent file = parseSettingsBackup(fileBytes);
    plan.refusals = file.refusals;
    // A refused file is not compared with the store, so its plan holds no changes.
    if (plan.refused())
        return plan;
    const RegistryStore store = settingsStore();
    for (const RegistryKey& key : file.keys) {
        if (key.entries.isEmpty())
            continue;
        // Each key's stored values are read once, and every backup value is then looked up among
        // them by name, ignoring case.
        const QList<RegistryEntry> stored = store.values(key.name);
        for (const RegistryEntry& e : key.entries) {
            std::optional<RegistryValue> before;
            for (const RegistryEntry& s : stored) {
                if (s.name.compare(e.name, Qt::CaseInsensitive) == 0)
                    before = s.value;
            }
            // A value equal to the stored one in both type and content is left out; a value not
            // yet stored has an empty before.
            if (before != e.value)
                plan.changes.append(SettingChange{key.name, e.name, before, e.value});
        }
    }
    return plan;
}

RestorePlan planSettingsRestoreFile(const QString& path) {
    const FileRead file = readRegularFile(path, kSettingsFileLimit);
    // A failed read becomes the plan's only refusal, so the caller shows it like any parse
    // problem.
    if (!file.ok()) {
        RestorePlan plan;
        plan.refusals.append(
            QStringLiteral("The file '%1' cannot be read: %2.").arg(displayFileName(path), file.reason));
        return plan;
    }
    return planSettingsRestore(file.bytes);
}

void applySettingsRestore(const RestorePlan& plan) {
    // A refused or empty plan leaves the file untouched.
    if (plan.refused() || plan.changes.isEmpty())
        return;
    QList<RegistryKey> keys;
    for (const SettingChange& c : plan.changes) {
        RegistryKey* key = nullptr;
        // Changes are grouped by key in first-seen order; key points into keys only within this
        // iteration, since a later append may move the elements.
        for (RegistryKey& k : keys) {
            if (k.name == c.key)
                key = &k;
        }
        if (!key) {
            keys.append(RegistryKey{c.key, {}});
            key = &keys.last();
        }
        key->entries.append(RegistryEntry{c.name, c.after});
    }
    settingsStore().setValues(keys);
}

QString describeChange(const SettingChange& change) {
    // Main-key values are shown bare; tool values carry a (Tools) mark.
    const QString where = change.key == kMainSettingsKey ? QString() : QStringLiteral(" (Tools)");
    return QStringLiteral("%1%2: %3 \u2192 %4").arg(change.name, where, shownValue(change.before), shownValue(change.after));
}

} // namespace quadrel
