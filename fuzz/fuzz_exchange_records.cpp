// Any record (a hand-made .xwd holds any bytes) written in each format and
// read back: the file always reads, and gives back what the format carries:
// every black square, every letter of a grid language (any other square
// empty), the clues of the first 179 entries and the byline with each
// control character a blank (a CR LF one), and the grid language.
#include "fuzz_exchange.h"
#include "fuzz_input.h"
#include "grid_geometry.h"

#include <cstdint>

using namespace quadrel;
using namespace quadrel::fuzz;

namespace {

bool isControl(unsigned char b) {
    // C0, DEL, and the five codes the code page leaves to the C1 controls.
    return b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

QByteArray blanked(const QByteArray& text) {
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char b = quint8(text[i]);
        if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue; // the LF after it gives the one blank
        out += isControl(b) ? ' ' : char(b);
    }
    return out;
}

QByteArray trimmedBlanks(QByteArray text) {
    const auto blank = [](char b) { return b == ' ' || b == '\xA0'; };
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    while (!text.isEmpty() && blank(text.front()))
        text.remove(0, 1);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LoadedInput in = loadedInput(data, size);
    const PuzzleRecord& sent = in.record;
    const QString title = QString::fromUtf8(in.rest);
    const KeySet letters = languageLetters(8); // Multilingual has every language's letters
    for (ExchangeFormat format : kExchangeFormats) {
        const ImportedPuzzle back = readOwnFile(exportPuzzle(sent, title, format), format);
        const PuzzleRecord& b = back.record;
        FUZZ_CHECK(b.GridSize == sent.GridSize);
        for (int row = 1; row <= sent.side(); ++row) {
            for (int c = 1; c <= sent.side(); ++c) {
                const std::uint8_t code = sent.square(c, row);
                const bool kept = code == BlackSquare || letters.test(code);
                FUZZ_CHECK(b.square(c, row) == (kept ? code : EmptySquare));
            }
        }
        bool past179 = false;
        const std::vector<Entry> entries = NumberEntries(sent);
        const std::vector<Entry> read = NumberEntries(b);
        FUZZ_CHECK(read.size() == entries.size());
        for (size_t i = 0; i < entries.size(); ++i) {
            const QByteArray clue = blanked(entries[i].clue);
            if (entries[i].slot < kClueSlots) {
                FUZZ_CHECK(read[i].clue == clue);
            } else {
                FUZZ_CHECK(read[i].clue.isEmpty());
                past179 = past179 || !clue.isEmpty();
            }
        }
        FUZZ_CHECK(b.Byline.bytes() == trimmedBlanks(blanked(sent.Byline.bytes())));
        checkLanguage(sent, b, format);
        for (const QString& item : back.notCarried)
            FUZZ_CHECK(past179 && item.contains(QLatin1String("179th")));
    }
    return 0;
}
