/*
 * Finds the entries of a puzzle record whose words contain a text, or that resemble later entries,
 * and turns each result into a list line. Both scans walk the same list from entryWords, which
 * copies each entry's word, first square and direction. Each ScanResult keeps that square and
 * direction, so that a clicked line can select its entry.
 */
#include "entry_scan.h"

#include "grid_geometry.h"

namespace quadrel {

namespace {

struct WordAt {
    QByteArray word;
    int column;
    int row;
    Direction direction;
};

// Entries in entry order with their words.
std::vector<WordAt> entryWords(const PuzzleRecord& record) {
    std::vector<WordAt> out;
    for (const Entry& e : NumberEntries(record))
        out.push_back({e.word, e.column, e.row, e.direction});
    return out;
}

} // namespace

// The indent marks a line under a head, and the trailing space marks a repeat. The tool panel's
// list delegate chooses bold, regular or red from these characters.
QByteArray ScanResult::lineText() const {
    switch (kind) {
    case Kind::Similar: return "    " + word;
    case Kind::Repeat: return "    " + word + ' ';
    case Kind::Found:
    case Kind::Head: break;
    }
    return word;
}

std::vector<ScanResult> scanFor(const PuzzleRecord& record, const QByteArray& text) {
    std::vector<ScanResult> out;
    // An empty text is contained in every word, so it would list every entry; it lists none
    // instead.
    if (text.isEmpty())
        return out;
    for (const WordAt& w : entryWords(record)) {
        if (w.word.contains(text))
            out.push_back({ScanResult::Kind::Found, w.word, w.column, w.row, w.direction});
    }
    return out;
}

bool isSimilar(const QByteArray& a, const QByteArray& b) {
    if (a.contains('\0') || b.contains('\0'))
        return false;
    // left and right return the whole word when it is shorter than three characters. CATS and
    // CATER share CAT, so they are similar; AB and ABC share neither end.
    return a.left(3) == b.left(3) || a.right(3) == b.right(3);
}

std::vector<ScanResult> scanAll(const PuzzleRecord& record) {
    std::vector<ScanResult> out;
    const std::vector<WordAt> words = entryWords(record);
    // An entry heads at most once, and it can also appear under earlier heads. For CATS, CATER,
    // CATS: the first CATS heads CATER (Similar) and the last CATS (Repeat). Then CATER heads the
    // last CATS (Similar), giving five lines in all.
    for (size_t i = 0; i < words.size(); ++i) {
        const WordAt& e = words[i];
        bool listed = false;
        // Later entries in entry order are exactly the down entry of the same
        // square and the entries of later squares.
        for (size_t j = i + 1; j < words.size(); ++j) {
            const WordAt& f = words[j];
            if (!isSimilar(e.word, f.word))
                continue;
            if (!listed) {
                out.push_back({ScanResult::Kind::Head, e.word, e.column, e.row, e.direction});
                listed = true;
            }
            const auto kind = e.word == f.word ? ScanResult::Kind::Repeat : ScanResult::Kind::Similar;
            out.push_back({kind, f.word, f.column, f.row, f.direction});
        }
    }
    return out;
}

} // namespace quadrel
