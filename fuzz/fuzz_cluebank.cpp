// The clue bank's exchange file and its searches.
// Even first byte: the rest is a CSV file. When it reads, it reads the same
// in pieces of any size; written out again it reads back the same; imported
// into a bank it leaves no control character, and imported again (or as the
// bank's own export) it changes nothing.
// Odd first byte: the rest is UTF-16 text typed into both searches: each
// gives a list, never a failure (which would blame the bank).
#include "bank_csv.h"
#include "clue_bank.h"
#include "fuzz_check.h"

#include <cstdint>

using namespace quadrel;

namespace {

std::vector<BankClue> withoutIds(std::vector<BankClue> clues) {
    for (BankClue& c : clues)
        c.id = 0;
    return clues;
}

bool plainText(const QString& text) {
    for (QChar ch : text) {
        if (ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator)
            return false;
    }
    return text == text.trimmed();
}

void csvRoundTrip(const QByteArray& bytes, std::uint8_t seed) {
    std::vector<BankClue> read;
    try {
        read = parseBankCsv(bytes);
    } catch (const ClueBankError&) {
        return;
    }
    std::vector<BankClue> pieces;
    BankCsvReader reader(bytes, 1 + seed % 7);
    for (BankClue clue; reader.next(clue);)
        pieces.push_back(clue);
    FUZZ_CHECK(pieces == read);
    FUZZ_CHECK(parseBankCsv(bankCsv(read)) == read);

    // An in-memory bank, made anew for each input.
    ClueBank bank(QString::fromLatin1(ClueBank::kMemoryBank));
    auto importAll = [&](const std::vector<BankClue>& clues) {
        BankImport done;
        bank.addMany([&] {
            for (const BankClue& c : clues) {
                switch (bank.addImported(c)) {
                case ImportedClue::Added: ++done.added; break;
                case ImportedClue::Counted: ++done.counted; break;
                case ImportedClue::Known: ++done.known; break;
                case ImportedClue::Skipped: ++done.skipped; break;
                }
            }
        });
        return done;
    };
    importAll(read);
    const std::vector<BankClue> kept = bank.all();
    for (const BankClue& c : kept) {
        FUZZ_CHECK(!c.answer.isEmpty() && !c.clue.isEmpty());
        FUZZ_CHECK(plainText(c.clue) && plainText(c.source) && plainText(c.date));
        FUZZ_CHECK(bankAnswer(c.answer) == c.answer);
        FUZZ_CHECK(c.count >= 1);
        FUZZ_CHECK(!bank.byAnswer(c.answer).empty());
    }
    const BankImport again = importAll(read);
    FUZZ_CHECK(again.added == 0 && again.counted == 0);
    FUZZ_CHECK(bank.all() == kept);
    const std::vector<BankClue> exported = parseBankCsv(bankCsv(kept));
    FUZZ_CHECK(exported == withoutIds(kept));
    const BankImport own = importAll(exported);
    FUZZ_CHECK(own.added == 0 && own.counted == 0 && own.skipped == 0);
    FUZZ_CHECK(bank.all() == kept);
}

ClueBank& searchedBank() {
    static ClueBank bank(QString::fromLatin1(ClueBank::kMemoryBank));
    static const bool filled = [] {
        bank.add("CAT", "Feline friend", "a.xwd", "2026-01-01", 3);
        bank.add("CAT", "Tabby, e.g.");
        bank.add("ODE", "\"Poem\" of praise");
        bank.add("A*B", "Odd [answer] with * and ?");
        bank.add(QString::fromUtf8("\u00c9T\u00c9"), QString::fromUtf8("Summer, in Paris \u2014 \u00e9t\u00e9"));
        return true;
    }();
    (void)filled;
    return bank;
}

void search(const QString& text) {
    ClueBank& bank = searchedBank();
    try {
        const auto byAnswer = bank.byAnswer(text);
        const qsizetype length = bankAnswer(text).size();
        for (const BankClue& c : byAnswer)
            FUZZ_CHECK(c.answer.size() == length);
        bank.byWords(text);
        bank.mostUsed(text);
    } catch (const ClueBankError& e) {
        std::fprintf(stderr, "search failed: %s\n", e.what());
        FUZZ_CHECK(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 0)
        csvRoundTrip(rest, data[0] / 2);
    else
        search(QString(reinterpret_cast<const QChar*>(rest.constData()), rest.size() / 2));
    return 0;
}
