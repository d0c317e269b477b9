#pragma once

// Small helpers for reading recorded pages in tests.

#include "grid_geometry.h"
#include "page_composer.h"
#include "page_document.h"
#include "test_support.h"

#include <functional>
#include <vector>

namespace quadrel::test {

// Gives every entry of the record a clue in its canonical slot and records the
// slot in its first square, as the clue editor does.
inline void setClues(PuzzleRecord& record, const std::function<QByteArray(const Entry&)>& clueFor) {
    for (const Entry& e : NumberEntries(record)) {
        record.setClue(e.slot, clueFor(e));
        SlotPair& slots = record.slots(e.column, e.row);
        (e.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot) = std::uint16_t(e.slot);
    }
}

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

struct FoundText {
    int page = -1; // 0-based
    TextOp op;
    explicit operator bool() const { return page >= 0; }
};

// The first text op with exactly this text, from page `from` on.
inline FoundText findText(const PageDocument& doc, const QString& text, int from = 0) {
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
    o.statisticsLine = QStringLiteral("Size of Grid: 15\u00D7      Black Squares: 38 / Par: 37      Word Count: 78 / Par: 78");
    return o;
}

inline PageChoices only(bool PageChoices::*kind) {
    PageChoices c;
    c.*kind = true;
    return c;
}

} // namespace quadrel::test
