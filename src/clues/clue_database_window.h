#pragma once

#include "clue_bank.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quadrel {


// The bank the tools setting BankDataFile names, opened once for the program
// and opened anew when the setting names another file. With `create`, a bank
// in the data folder is made when none is named. On failure: nullptr, after
// telling the user why (unless `quiet`).
ClueBank* sessionBank(bool create, bool quiet = false);
void closeSessionBank();

// Where the window's Harvest Recent finds the recent puzzles (the history of
// the tool panel, which this layer does not reach). None: no such button.
void setRecentPuzzlesSource(std::function<QStringList()> source);

// The clue database window ("Veverivo"): the bank's clues for an answer
// pattern ('?' for unknown letters) or for words of the clue, most used
// first. It follows the clue editor's entry; a double click or Enter puts the
// chosen clue into the editor as one undo step. The answer and clue of a line
// can be edited in place; Delete removes the chosen lines.
class ClueDatabaseWindow : public QWidget {
    Q_OBJECT

public:
    explicit ClueDatabaseWindow(ClueBank& bank, QWidget* parent = nullptr);

    QMdiSubWindow* addToArea(QMdiArea& area);
    // Where picked clues go; none: picks are refused with a word why.
    // Where a chosen clue goes (the clue editor's current entry); it answers
    // false when there is no entry to take it.
    void setUseClue(std::function<bool(const QString&)> useClue) { useClue_ = std::move(useClue); }
    // The clue editor's entry word: its clues, by answer. Unknown letters
    // show as '?'.
    void showWord(const QString& word);
    // The keys into the answer box.
    void focusAnswer();
    // The lines for what the two boxes hold, anew.
    void search();
    // Puts the clue of a line into the clue editor.
    void useClue(QTreeWidgetItem* item);
    void deleteSelected();
    void harvestFolder();
    void harvestRecent();
    void importCsv();
    void exportCsv();

    enum Column { AnswerColumn, ClueColumn, CountColumn, SourceColumn, DateColumn };

Q_SIGNALS:
    // The bank's content changed (added, edited, deleted, imported).
    void bankChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* AnswerEdit;
    QLineEdit* WordsEdit;
    QTreeWidget* ClueList;
    QPushButton* UseBtn;
    QPushButton* DeleteBtn;
    QPushButton* HarvestBtn;
    QPushButton* RecentBtn;
    QPushButton* ImportBtn;
    QPushButton* ExportBtn;
    QLabel* StatusLbl;
    void lineEdited(QTreeWidgetItem* item, int column);
    void tell(const QString& text, bool error);
    bool guarded(const std::function<void()>& work);
    void harvestFiles(const QStringList& files);

    ClueBank& bank_;
    std::function<bool(const QString&)> useClue_;
    bool filling_ = false;
};

} // namespace quadrel
