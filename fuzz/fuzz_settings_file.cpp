// The settings file. Odd first byte: the rest is a settings file; once parsed
// and written back it must parse to the same keys and values. Even first
// byte: the rest is UTF-16 text stored as a value (and a value name when it
// may be one); written and parsed it must come back unchanged.
#include "fuzz_check.h"
#include "registry_store.h"

#include <QList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>


using namespace quadrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 1) {
        QList<RegistryKey> keys;
        try {
            keys = parseRegistryText(rest, QStringLiteral("fuzz.reg"));
        } catch (const SettingsError&) {
            return 0;
        }
        const QByteArray written = registryText(keys);
        FUZZ_CHECK(parseRegistryText(written, QStringLiteral("written.reg")) == keys);
        FUZZ_CHECK(registryText(parseRegistryText(written, QString())) == written);
        return 0;
    }
    const QString text(reinterpret_cast<const QChar*>(rest.constData()), rest.size() / 2);
    QList<RegistryEntry> entries{{QStringLiteral("Value"), text}, {QStringLiteral("Number"), qint32(size)}};
    const QList<RegistryKey> keys{{QStringLiteral("Software\\Quadrel32\\Quadrel7Vovo"), entries}};
    const QByteArray written = registryText(keys);
    FUZZ_CHECK(parseRegistryText(written, QString()) == keys);
    return 0;
}
