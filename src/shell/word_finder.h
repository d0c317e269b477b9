#pragma once

#include "autofill.h"
#include "puzzle_document.h"

#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMdiArea;
class QMdiSubWindow;

namespace quadrel {

// "Word Finder": for the entry selected in the grid, the words of the list
// that fit its letters, best score first, each with the room it leaves its
// tightest crossing entry (a dead end shows as such). A double click (or
// Enter) puts the word into the entry as one undo step.
class WordFinder : public QWidget {
    Q_OBJECT

public:
    WordFinder(PuzzleDocument& document, std::shared_ptr<const WordIndex> words, QWidget* parent = nullptr);

    QMdiSubWindow* addToArea(QMdiArea& area);
    // The list for the current selection, anew.
    void refresh();
    // Puts the word of a line into the entry.
    void useChosenWord(QListWidgetItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* EntryLbl;
    QListWidget* WordList;
    PuzzleDocument& document_;
    std::shared_ptr<const WordIndex> words_;
    Square first_;
    Direction direction_ = Direction::Across;
};

} // namespace quadrel
