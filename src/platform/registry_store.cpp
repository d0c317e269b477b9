#include "registry_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace quadrel {

namespace {

const QString kHeader = QStringLiteral("Windows Registry Editor Version 5.00");
const QString kRootPrefix = QStringLiteral("HKEY_CURRENT_USER\\");

struct Key {
    QString name;
    QList<RegistryEntry> entries;
};

struct Document {
    QList<Key> keys;

    Key* find(const QString& name) {
        for (Key& k : keys) {
            if (k.name.compare(name, Qt::CaseInsensitive) == 0)
                return &k;
        }
        return nullptr;
    }
};

[[noreturn]] void damaged(const QString& path, int line, const QString& why) {
    throw SettingsError(QStringLiteral("The settings file '%1' is damaged (line %2: %3). Repair or remove it, "
                                       "then start Quadrel again.")
                            .arg(path)
                            .arg(line)
                            .arg(why));
}

// Reads a double-quoted text with \\ and \" escapes starting at `pos`; moves pos past it.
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

QString quoted(const QString& text) {
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u'"', QStringLiteral("\\\""));
    return u'"' + out + u'"';
}

Document parse(const QString& path, const QByteArray& bytes) {
    Document doc;
    const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    bool headerSeen = false;
    Key* current = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        if (!headerSeen) {
            if (line.trimmed() != kHeader)
                damaged(path, lineNo, QStringLiteral("expected the line \"%1\"").arg(kHeader));
            headerSeen = true;
            continue;
        }
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']') || !line.startsWith(u'[' + kRootPrefix, Qt::CaseInsensitive))
                damaged(path, lineNo, QStringLiteral("a key line must read [HKEY_CURRENT_USER\\...]"));
            QString name = line.mid(1 + kRootPrefix.size());
            name.chop(1);
            current = doc.find(name);
            if (!current) {
                doc.keys.append(Key{name, {}});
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
        RegistryValue value;
        if (line.mid(pos).startsWith(QStringLiteral("dword:"))) {
            const QString hex = line.mid(pos + 6);
            bool ok = false;
            const uint number = hex.toUInt(&ok, 16);
            if (!ok || hex.size() != 8)
                damaged(path, lineNo, QStringLiteral("a number must be dword: and eight hexadecimal digits"));
            value = qint32(number);
        } else {
            std::optional<QString> text = readQuoted(line, pos);
            if (!text || pos != line.size())
                damaged(path, lineNo, QStringLiteral("a text value must be enclosed in double quotes"));
            value = *text;
        }
        bool replaced = false;
        for (RegistryEntry& e : current->entries) {
            if (e.name.compare(*name, Qt::CaseInsensitive) == 0) {
                e.value = value;
                replaced = true;
            }
        }
        if (!replaced)
            current->entries.append(RegistryEntry{*name, value});
    }
    return doc;
}

QByteArray serialise(const Document& doc) {
    QString out = kHeader + u'\n';
    for (const Key& key : doc.keys) {
        out += u'\n' + QStringLiteral("[") + kRootPrefix + key.name + QStringLiteral("]\n");
        for (const RegistryEntry& e : key.entries) {
            out += quoted(e.name) + u'=';
            if (const auto* number = std::get_if<qint32>(&e.value))
                out += QStringLiteral("dword:%1").arg(quint32(*number), 8, 16, QLatin1Char('0'));
            else
                out += quoted(std::get<QString>(e.value));
            out += u'\n';
        }
    }
    return out.toUtf8();
}

Document load(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        throw SettingsError(QStringLiteral("The settings file '%1' cannot be read: %2").arg(path, file.errorString()));
    }
    return parse(path, file.readAll());
}

} // namespace

RegistryStore::RegistryStore(QString filePath) : path_(std::move(filePath)) {}

std::optional<RegistryValue> RegistryStore::value(const QString& key, const QString& name) const {
    Document doc = load(path_);
    if (Key* k = doc.find(key)) {
        for (const RegistryEntry& e : k->entries) {
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return e.value;
        }
    }
    return std::nullopt;
}

QList<RegistryEntry> RegistryStore::values(const QString& key) const {
    Document doc = load(path_);
    if (Key* k = doc.find(key))
        return k->entries;
    return {};
}

bool RegistryStore::hasKey(const QString& key) const {
    Document doc = load(path_);
    return doc.find(key) != nullptr;
}

void RegistryStore::setValue(const QString& key, const QString& name, const RegistryValue& value) {
    auto fail = [&](const QString& why) {
        throw SettingsError(QStringLiteral("Failed to set data for '%1'").arg(name), why);
    };
    const QFileInfo info(path_);
    if (!QDir().mkpath(info.absolutePath()))
        fail(QStringLiteral("cannot create the folder %1").arg(info.absolutePath()));

    // Two processes changing values at once must not lose each other's writes.
    QLockFile lock(path_ + QStringLiteral(".lock"));
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(5000))
        fail(QStringLiteral("the settings file is locked by another program"));

    Document doc = load(path_);
    Key* k = doc.find(key);
    if (!k) {
        doc.keys.append(Key{key, {}});
        k = &doc.keys.last();
    }
    bool replaced = false;
    for (RegistryEntry& e : k->entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.value = value;
            replaced = true;
        }
    }
    if (!replaced)
        k->entries.append(RegistryEntry{name, value});

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    const QByteArray bytes = serialise(doc);
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(file.errorString());
}

} // namespace quadrel
