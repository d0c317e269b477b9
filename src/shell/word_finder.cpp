/*
 * A tool window that lists the words fitting the entry at the grid selection. Each selection,
 * square or record change from the document rebuilds the list while the window is visible. The
 * entry's first square and direction are kept from that rebuild, so a later double click or Enter
 * fills that same entry. Each line carries the word's raw bytes, and these go back to the document
 * unchanged.
 */
#include "word_finder.h"

#include "child_windows.h"
#include "cp1252.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace quadrel {

WordFinder::WordFinder(PuzzleDocument& document, std::shared_ptr<const WordIndex> words, QWidget* parent)
    : QWidget(parent)
    , document_(document)
    , words_(std::move(words)) {
    setObjectName(QStringLiteral("WordFinderForm"));
    setWindowTitle(QStringLiteral("Word Finder"));
    // Created without parents; the layout below makes them children of this widget.
    EntryLbl = new QLabel;
    EntryLbl->setObjectName(QStringLiteral("EntryLbl"));
    WordList = new QListWidget;
    WordList->setObjectName(QStringLiteral("WordList"));
    // Uniform sizes spare the list from measuring up to 500 lines one by one.
    WordList->setUniformItemSizes(true);
    // A fixed-pitch font keeps the padded word and score columns lined up.
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSize(10);
    WordList->setFont(mono);
    // The filter catches Enter before the list handles it.
    WordList->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(EntryLbl);
    layout->addWidget(WordList, 1);
    resize(260, 420);
    connect(WordList, &QListWidget::itemDoubleClicked, this, &WordFinder::useChosenWord);
    connect(&document_, &PuzzleDocument::selectionChanged, this, [this] { refresh(); });
    connect(&document_, &PuzzleDocument::squaresChanged, this, [this] { refresh(); });
    connect(&document_, &PuzzleDocument::recordReplaced, this, [this] { refresh(); });
}

QMdiSubWindow* WordFinder::addToArea(QMdiArea& area) { return addToolChild(area, this); }

void WordFinder::refresh() {
    // A hidden window skips the work.
    if (!isVisible())
        return;
    WordList->clear();
    const Selection& s = document_.selection();
    const PuzzleRecord& r = document_.record();
    // With no active selection, or a selected square that is not white, the list stays empty under
    // a prompt.
    if (!s.isActive() || !r.isWhite(s.square.column, s.square.row)) {
        EntryLbl->setText(QStringLiteral("Select an entry in the grid."));
        return;
    }
    const Direction d = *s.direction;
    // Kept for useChosenWord, which fills the entry from this square in this direction.
    first_ = runStart(r, s.square, d);
    direction_ = d;
    const QByteArray pattern = EntryText(r, first_.column, first_.row, d);
    QString shown;
    for (char ch : pattern)
        shown += ch == '\0' || ch == '?' ? QChar(u'\u00B7') : QChar(cp1252ToUnicode(std::uint8_t(ch)));
    constexpr int kShown = 500;
    const std::vector<WordChoice> choices = wordChoices(r, *words_, first_, d, kShown);
    // Exactly 500 results may mean the search was cut off, so the label then says the best 500;
    // otherwise it gives the count with a plural s, e.g. 1 word or 0 words.
    const QString many = int(choices.size()) == kShown ? QStringLiteral("the best %1 words").arg(kShown)
                                                       : QStringLiteral("%1 word%2").arg(choices.size()).arg(choices.size() == 1 ? "" : "s");
    EntryLbl->setText(QStringLiteral("%1   %2   (word, score, room)").arg(shown, many));
    for (const WordChoice& c : choices) {
        const QString room = c.crossingRoom == 0 ? QStringLiteral("dead end") : QString::number(c.crossingRoom);
        // The negative width pads the word on the right to the pattern's length, and the score is
        // right-aligned in 3 places; e.g. CRANE with score 42 and room 7 in a 5-letter entry gives
        // "CRANE   42  7".
        auto* item = new QListWidgetItem(QStringLiteral("%1  %2  %3").arg(decodeCp1252(c.word), -pattern.size()).arg(c.score, 3).arg(room),
                                         WordList);
        // The raw bytes, not the shown text, are what useChosenWord passes to the document.
        item->setData(Qt::UserRole, c.word);
        // Dead ends stay selectable; they are only greyed.
        if (c.crossingRoom == 0)
            item->setForeground(Qt::gray);
    }
}

void WordFinder::useChosenWord(QListWidgetItem* item) {
    // Null when Enter is pressed with no current line.
    if (!item)
        return;
    document_.fillEntry(first_, direction_, item->data(Qt::UserRole).toByteArray());
}

bool WordFinder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == WordList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Both the main Return key and the keypad Enter are taken.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            useChosenWord(WordList->currentItem());
            // Consumed so that the list does not act on the key as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quadrel
