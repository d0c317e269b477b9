/*
 * Fills a puzzle's empty clues from the clue bank and puts what that did into sentences.
 * puzzleClueProblem checks a clue against the CP1252 code page one character at a time, then
 * against kClueCapacity. speedClue walks the numbered entries. For each finished entry without a
 * clue, it asks the bank for the most used clue of that answer that passes the check, and writes
 * it into the record. speedClueReport turns the filled and unusable counts into text for the user.
 */
#include "speed_clue.h"

#include "cp1252.h"
#include "grid_geometry.h"

namespace quadrel {

QString puzzleClueProblem(const QString& clue) {
    // A surrogate pair is tried as one character, so the message quotes a character outside the
    // Basic Multilingual Plane whole rather than naming half of it.
    for (qsizetype i = 0; i < clue.size(); ++i) {
        const bool pair = clue[i].isHighSurrogate() && i + 1 < clue.size() && clue[i + 1].isLowSurrogate();
        const QStringView character = QStringView(clue).sliced(i, pair ? 2 : 1);
        if (!encodeCp1252(character))
            return QStringLiteral("the puzzle cannot hold its character '%1'").arg(character);
        // Skips the low half of a pair: together with the loop's own step, i moves on by two.
        i += pair;
    }
    // The length counts UTF-16 units, so a pair counts as two. The character check runs first, so
    // a clue with both problems is reported for its character.
    if (clue.size() > kClueCapacity) {
        return QStringLiteral("it has %1 characters and a puzzle's clue holds at most %2")
            .arg(clue.size())
            .arg(kClueCapacity);
    }
    return {};
}

SpeedClue speedClue(const PuzzleRecord& record, const ClueBank& bank) {
    SpeedClue out{record};
    // bankText: a bank written before control characters were kept as blanks may still hold them.
    const auto fits = [](const QString& clue) { return puzzleClueProblem(bankText(clue)).isEmpty(); };
    for (const Entry& e : NumberEntries(record)) {
        // A slot recorded in the entry's first square wins; otherwise the entry's own slot is
        // used.
        const int slot = e.recordedSlot ? e.recordedSlot : e.slot;
        // A slot outside 1..kClueSlots, a slot that already holds a clue, and a word with an empty
        // or query square are all passed over untouched.
        if (slot < 1 || slot > kClueSlots || !out.record.clue(slot).isEmpty() || !isFinishedWord(e.word))
            continue;
        const QString answer = decodeCp1252(e.word);
        const std::optional<QString> clue = bank.mostUsed(answer, fits);
        // The bank is asked again without the filter. An answer it knows, whose clues all fail the
        // check, counts as unusable. An answer it lacks counts for nothing.
        if (!clue) {
            if (bank.mostUsed(answer))
                ++out.unusable;
            continue;
        }
        // Records the slot in the entry's first square for its direction, so the grid and the clue
        // list agree on where the clue went.
        auto& pair = out.record.slots(e.column, e.row);
        (e.direction == Direction::Across ? pair.AcrossSlot : pair.DownSlot) = std::uint16_t(slot);
        // The dereference relies on fits, which has already found every character of this same
        // bankText encodable.
        out.record.setClue(slot, *encodeCp1252(bankText(*clue)));
        ++out.filled;
    }
    return out;
}

QString speedClueReport(const SpeedClue& done) {
    // With nothing filled, the first sentence depends on unusable: with no unusable entries, no
    // empty clue had an answer the bank knows.
    QString text;
    if (done.filled == 0 && done.unusable == 0)
        text = QStringLiteral("No empty clue has an answer the clue database knows.");
    else if (done.filled == 0)
        text = QStringLiteral("No clue was filled from the clue database.");
    else if (done.filled == 1)
        text = QStringLiteral("1 clue was filled from the clue database.");
    else
        text = QStringLiteral("%1 clues were filled from the clue database.").arg(done.filled);
    // A second sentence is added only for unusable entries, in the singular or the plural.
    if (done.unusable == 1) {
        text += QStringLiteral(" 1 entry was left without a clue: the database's clues for its answer are "
                               "longer than %1 characters or hold characters a puzzle cannot.")
                    .arg(kClueCapacity);
    } else if (done.unusable > 1) {
        text += QStringLiteral(" %1 entries were left without a clue: the database's clues for their answers "
                               "are longer than %2 characters or hold characters a puzzle cannot.")
                    .arg(done.unusable)
                    .arg(kClueCapacity);
    }
    return text;
}

} // namespace quadrel
