#pragma once
// What the exchange-format targets share: reading our own files back, and
// what "the same puzzle" means for what the formats carry.
#include "exchange_formats.h"
#include "fuzz_check.h"
#include "grid_editing.h"

#include <cstdio>
#include <cstdlib>

namespace quadrel::fuzz {

inline constexpr ExchangeFormat kExchangeFormats[] = {ExchangeFormat::Puz, ExchangeFormat::Ipuz, ExchangeFormat::Jpz};

// A file we wrote must read: a refusal stops the run, saying why.
inline ImportedPuzzle readOwnFile(const QByteArray& bytes, ExchangeFormat format) {
    try {
        return importPuzzle(bytes, format);
    } catch (const FormatError& e) {
        std::fprintf(stderr, "our own .%s file is refused: %s\n", qPrintable(extensionOf(format)), e.what());
        std::abort();
    }
}

// The letters a grid language types, without the editing keys.
inline KeySet languageLetters(int language) {
    KeySet letters = allowedKeysFor(language);
    for (int key : {int(kBackspaceKey), int(kEnterKey), int(' '), int('+')})
        letters.reset(size_t(key));
    return letters;
}

inline KeySet letterSquares(const PuzzleRecord& r) {
    KeySet used;
    for (int row = 1; row <= r.side(); ++row)
        for (int c = 1; c <= r.side(); ++c)
            if (r.square(c, row) != BlackSquare && r.square(c, row) != EmptySquare)
                used.set(r.square(c, row));
    return used;
}

// The language read back types every letter of the grid; where the format
// names the language (not .puz) and the record's language had them all, it
// types the same letters (Norwegian and Danish share theirs).
inline void checkLanguage(const PuzzleRecord& sent, const PuzzleRecord& back, ExchangeFormat format) {
    const KeySet used = letterSquares(back);
    FUZZ_CHECK((used & ~languageLetters(back.Language)).none());
    const int language = sent.Language <= 8 ? sent.Language : 0;
    if (format != ExchangeFormat::Puz && (used & ~languageLetters(language)).none())
        FUZZ_CHECK(languageLetters(back.Language) == languageLetters(language));
}

} // namespace quadrel::fuzz
