/*
 * Helpers for tests of composed pages: they give a record clues, build page options, and read the
 * drawing operations back out of a page document. texts and rects pick one kind of op out of a
 * page's variant list in drawing order. findText and pageKinds build on texts, to locate a text op
 * or to turn a whole document into a string of one letter per page, so a test can check page order
 * with a single comparison.
 */
#pragma once

// Small helpers for reading recorded pages in tests.

#include "grid_geometry.h"
#include "page_composer.h"
#include "page_document.h"
#include "test_support.h"

#include <QRegularExpression>

#include <functional>
#include <vector>

namespace quadrel::test {

// Gives every entry of the record a clue in its canonical slot and records the
// slot in its first square, as the clue editor does.
inline void setClues(PuzzleRecord& record, const std::function<QByteArray(const Entry&)>& clueFor) {
    // For each numbered entry, stores its clue under its slot. It then writes that slot, narrowed
    // to 16 bits, into the Across or Down field of the entry's first square.
    for (const Entry& e : NumberEntries(record)) {
        record.setClue(e.slot, clueFor(e));
        SlotPair& slots = record.slots(e.column, e.row);
        (e.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot) = std::uint16_t(e.slot);
    }
}

// Copies every TextOp of the page in drawing order and skips ops of any other kind.
inline std::vector<TextOp> texts(const Page& page) {
    std::vector<TextOp> out;
    for (const PageOp& op : page) {
        if (const auto* t = std::get_if<TextOp>(&op))
            out.push_back(*t);
    }
    return out;
}

inline std::vector<RectOp> rects(const Page& page) {
    std::vector<RectOp> out;
    for (const PageOp& op : page) {
        if (const auto* r = std::get_if<RectOp>(&op))
            out.push_back(*r);
    }
    return out;
}

// page stays -1 when nothing matched, so a failed search tests false in a condition.
struct FoundText {
    int page = -1; // 0-based
    TextOp op;
    explicit operator bool() const { return page >= 0; }
};

// The first text op with exactly this text, from page `from` on.
inline FoundText findText(const PageDocument& doc, const QString& text, int from = 0) {
    // Searching starts at page `from`. A `from` at or past the last page returns the empty, false
    // result.
    for (int p = from; p < int(doc.pages.size()); ++p) {
        for (const TextOp& t : texts(doc.pages[size_t(p)])) {
            if (t.text == text)
                return {p, t};
        }
    }
    return {};
}

inline PageOptions optionsFor(PageDesign design, PageChoices pages, const QString& title = QStringLiteral("Title")) {
    PageOptions o;
    o.design = design;
    o.pages = pages;
    o.title = title;
    // A fixed statistics line, so tests can look for "Size of Grid" text without a real puzzle's
    // counts.
    o.statisticsLine = QStringLiteral("Size of Grid: 15\u00D7      Black Squares: 38 / Par: 37      Word Count: 78 / Par: 78");
    return o;
}

// Takes a pointer to one bool member of PageChoices and sets only that member true on a
// default-constructed value.
inline PageChoices only(bool PageChoices::*kind) {
    PageChoices c;
    c.*kind = true;
    return c;
}

inline bool isNumber(const QString& s) {
    // Compiled once. Anchored at both ends, so "" or "12a" do not count as numbers.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(s).hasMatch();
}

// One letter per kind of page, to check the order of a document.
inline QString pageKinds(const PageDocument& doc, int n) {
    QString kinds;
    for (const Page& page : doc.pages) {
        const std::vector<TextOp> ts = texts(page);
        auto hasText = [&](auto pred) { return std::any_of(ts.begin(), ts.end(), pred); };
        // Checks run in this order, and the first match wins: an empty page is '_', a text ending
        // "/Solution" is 'S', " / page " is 'C', and ACROSS in Arial is 'P'. A page with exactly
        // n*n+1 rects, 226 for n = 15, is '3' if any text has point size 0, '1' if any has size 8,
        // otherwise '2'. Everything else is 'M'.
        if (page.empty())
            kinds += u'_';
        else if (hasText([](const TextOp& t) { return t.text.endsWith(QLatin1String("/Solution")); }))
            kinds += u'S';
        else if (hasText([](const TextOp& t) { return t.text.contains(QLatin1String(" / page ")); }))
            kinds += u'C';
        else if (hasText([](const TextOp& t) { return t.text == QLatin1String("ACROSS") && t.font.family == QLatin1String("Arial"); }))
            kinds += u'P';
        else if (int(rects(page).size()) == n * n + 1)
            kinds += hasText([](const TextOp& t) { return t.font.pointSize == 0; })             ? u'3'
                     : hasText([](const TextOp& t) { return t.font.pointSize == 8; })           ? u'1'
                                                                                                : u'2';
        else
            kinds += u'M';
    }
    return kinds;
}

} // namespace quadrel::test
