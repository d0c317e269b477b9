#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quadrel {

// The puzzle file keeps its text in the Windows-1252 code page. These convert
// between it and Unicode. The five codes the code page leaves undefined map to
// the C1 control of the same number, so every byte round-trips.

char16_t cp1252ToUnicode(unsigned char byte);
// The byte for a character, or -1 when the code page cannot hold it.
int unicodeToCp1252(char32_t ch);

QString decodeCp1252(QByteArrayView bytes);
// Empty optional when some character has no Windows-1252 byte.
std::optional<QByteArray> encodeCp1252(QStringView text);
// Unencodable characters become `replacement`.
QByteArray encodeCp1252Lossy(QStringView text, char replacement = '?');

} // namespace quadrel
