/*
 * Compares a stored version of a puzzle with the current grid and rebuilds the current clues from
 * the stored ones by word. CompareVersions collects the stored word and clue pairs and two memo
 * listings, the stored clues and what each current entry would receive; ApplyReconcile then clears
 * the current record down to letters and black squares and gives each entry its matching stored
 * clue.
 */
#include "reconcile.h"

#include <QStringList>

#include <functional>

namespace quadrel {

namespace {

// The capital of a Windows-1252 letter; other bytes as they are.
std::uint8_t upper1252(std::uint8_t b) {
    if (b >= 'a' && b <= 'z')
        return std::uint8_t(b - 0x20);
    // 0xF7 is left out of this range; 'q' 0x71 becomes 'Q' 0x51 by the same step of 0x20.
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return std::uint8_t(b - 0x20);
    switch (b) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0xFF: return 0x9F; // ÿ
    default: return b;
    }
}

bool sameWord(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (upper1252(std::uint8_t(a[i])) != upper1252(std::uint8_t(b[i])))
            return false;
    }
    return true;
}

const StoredPair* firstWithWord(const std::vector<StoredPair>& pairs, const QByteArray& word) {
    for (const StoredPair& p : pairs) {
        if (sameWord(p.word, word))
            return &p;
    }
    return nullptr;
}

// A word ABC with clue X gives " ABC | X".
QByteArray memoLine(const QByteArray& word, const QByteArray& clue) { return ' ' + word + " | " + clue; }

void appendSide(QList<QByteArray>& lines, const std::vector<Entry>& entries, Direction d,
                const std::function<QByteArray(const Entry&)>& clueOf) {
    for (const Entry& e : entries) {
        if (e.direction == d)
            lines.append(memoLine(e.word, clueOf(e)));
    }
}

} // namespace

ReconcileComparison CompareVersions(const PuzzleRecord& stored, const PuzzleRecord& current) {
    ReconcileComparison out;
    const std::vector<Entry> storedEntries = NumberEntries(stored);
    for (const Entry& e : storedEntries)
        (e.direction == Direction::Across ? out.across : out.down).push_back({e.word, e.clue});

    const auto storedClue = [](const Entry& e) { return e.clue; };
    out.storedLines.append("ACROSS");
    appendSide(out.storedLines, storedEntries, Direction::Across, storedClue);
    out.storedLines.append(QByteArray());
    out.storedLines.append("DOWN");
    appendSide(out.storedLines, storedEntries, Direction::Down, storedClue);

    const std::vector<Entry> currentEntries = NumberEntries(current);
    const auto wouldReceive = [&out](const Entry& e) {
        // The preview gives each current entry the clue of the first stored entry of the same
        // direction whose word matches, ignoring case.
        const StoredPair* match = firstWithWord(e.direction == Direction::Across ? out.across : out.down, e.word);
        return match ? match->clue : QByteArray();
    };
    out.currentLines.append("ACROSS");
    appendSide(out.currentLines, currentEntries, Direction::Across, wouldReceive);
    out.currentLines.append(QByteArray());
    out.currentLines.append("DOWN");
    appendSide(out.currentLines, currentEntries, Direction::Down, wouldReceive);
    return out;
}

ReconcileResult ApplyReconcile(const ReconcileComparison& comparison, const PuzzleRecord& current,
                               const KeySet& letters) {
    ReconcileResult out{current, {}};
    PuzzleRecord& r = out.record;
    for (auto& column : r.Squares) {
        for (std::uint8_t& code : column) {
            // Only letters of the set at or above 'A' are kept, so the Backspace, Enter, space and
            // '+' codes in the set do not count; query marks and other bytes become empty.
            const bool letter = code != ' ' && code >= 'A' && letters.test(code);
            if (!letter && code != BlackSquare)
                code = EmptySquare;
        }
    }
    for (auto& column : r.SquareMarks) {
        for (std::uint8_t& mark : column)
            mark = 0;
    }
    for (auto& column : r.SquareSlots) {
        for (SlotPair& pair : column)
            pair = {0, 0};
    }
    for (auto& clue : r.Clues)
        clue.clear();

    // Applying searches across pairs then down pairs as one list, so an entry can take a clue from
    // the other direction, which the preview in CompareVersions does not offer.
    std::vector<StoredPair> combined = comparison.across;
    combined.insert(combined.end(), comparison.down.begin(), comparison.down.end());
    for (const Entry& e : NumberEntries(r)) {
        // Entries numbered past slot 179 get no slot and no clue and are returned in withoutSlot
        // for the caller to name.
        if (e.slot > kClueSlots - 1) {
            out.withoutSlot.push_back(e);
            continue;
        }
        if (const StoredPair* match = firstWithWord(combined, e.word))
            r.setClue(e.slot, match->clue.left(kClueCapacity));
        // The slot is recorded even when no stored word matches, leaving its clue empty.
        SlotPair& slots = r.slots(e.column, e.row);
        (e.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot) = std::uint16_t(e.slot);
    }
    return out;
}

QString entryNames(const std::vector<Entry>& entries) {
    QStringList names;
    for (const Entry& e : entries)
        names.append(QStringLiteral("%1 %2").arg(e.number).arg(e.direction == Direction::Across ? "Across" : "Down"));
    return names.join(QStringLiteral(", "));
}

KeySet reconcileLetters() {
    KeySet letters;
    // Language 0 adds nothing to the base set, so the union holds every language's letters.
    for (int language = 0; language <= 8; ++language)
        letters |= allowedKeysFor(language);
    return letters;
}

} // namespace quadrel
