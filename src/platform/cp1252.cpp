/*
 * Converts between Windows-1252 bytes and Unicode one character at a time. Only 0x80–0x9F differ
 * from Latin-1, so both directions go through kHighControls: forward by index, backward by
 * searching its 32 entries. The encoders work on the code points from toUcs4, so a character
 * outside the BMP counts as one character that cannot be encoded, not as two.
 */
#include "cp1252.h"

#include <QList>

namespace quadrel {

namespace {
// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

char16_t cp1252ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

int unicodeToCp1252(char32_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return int(ch);
    // Only characters not handled above reach this search. A match gives 0x80 plus the entry's
    // index.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == ch)
            return 0x80 + i;
    }
    return -1;
}

QString decodeCp1252(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(QChar(cp1252ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

std::optional<QByteArray> encodeCp1252(QStringView text) {
    QByteArray out;
    out.reserve(text.size());
    for (char32_t ch : text.toUcs4()) {
        int byte = unicodeToCp1252(ch);
        // The first character that cannot be encoded fails the whole text, and no partial result
        // is returned.
        if (byte < 0)
            return std::nullopt;
        out.append(char(byte));
    }
    return out;
}

QByteArray encodeCp1252Lossy(QStringView text, char replacement) {
    QByteArray out;
    out.reserve(text.size());
    for (char32_t ch : text.toUcs4()) {
        int byte = unicodeToCp1252(ch);
        out.append(byte < 0 ? replacement : char(byte));
    }
    return out;
}

Cp1252Kept keepCp1252(QStringView text) {
    Cp1252Kept out;
    out.bytes.reserve(text.size());
    for (char32_t ch : text.toUcs4()) {
        const int byte = unicodeToCp1252(ch);
        if (byte >= 0) {
            out.bytes.append(char(byte));
            continue;
        }
        // A surrogate without its partner comes out of toUcs4 as U+FFFD.
        const QString character = QString::fromUcs4(&ch, 1);
        if (!out.leftOut.contains(character))
            out.leftOut += character;
    }
    // kept is decoded from the bytes, so it holds exactly what those bytes give when read back.
    out.kept = decodeCp1252(out.bytes);
    return out;
}

} // namespace quadrel
