// The preferences backup. Odd first byte: the rest is a backup file; when it
// is accepted, its values written as a backup again must read back the same.
// Even first byte: the rest is UTF-16 text stored as text values; their
// backup must be accepted and give them back unchanged, whatever quotes,
// backslashes, "exe" or control characters they hold.
#include "fuzz_check.h"
#include "settings.h"
#include "settings_backup.h"

#include <cstdint>

using namespace quadrel;

namespace {

QList<RegistryEntry> mainValues(const BackupContent& content) {
    return content.keys.isEmpty() ? QList<RegistryEntry>() : content.keys[0].entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 1) {
        const BackupContent read = parseSettingsBackup(rest);
        if (!read.refusals.isEmpty() || mainValues(read).isEmpty())
            return 0;
        const BackupContent again = parseSettingsBackup(settingsBackupText(kMainSettingsKey, mainValues(read)));
        FUZZ_CHECK(again.refusals.isEmpty());
        FUZZ_CHECK(mainValues(again) == mainValues(read));
        return 0;
    }
    const QString text(reinterpret_cast<const QChar*>(rest.constData()), rest.size() / 2);
    const QList<RegistryEntry> values{{QStringLiteral("Add1"), text},
                                      {QStringLiteral("DictPath"), u'"' + text + QStringLiteral("exe\"")},
                                      {QStringLiteral("FontSize"), qint32(size) - 7}};
    const BackupContent read = parseSettingsBackup(settingsBackupText(kMainSettingsKey, values));
    FUZZ_CHECK(read.refusals.isEmpty());
    FUZZ_CHECK(mainValues(read) == values);
    return 0;
}
