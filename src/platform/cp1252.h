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

// Text pasted into a field of the record, split by what the code page holds.
struct Cp1252Kept {
    QByteArray bytes; // every character the code page holds, in order
    QString kept;     // the same as text
    QString leftOut;  // each character it cannot hold once, in the order first met
};
Cp1252Kept keepCp1252(QStringView text);

} // namespace quadrel
