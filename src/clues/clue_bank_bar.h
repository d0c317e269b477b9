#pragma once

#include <QPointer>
#include <QToolBar>

#include <functional>

class QAction;

namespace quadrel {

class PuzzleDocument;
class ClueDatabaseWindow;

// The clue editor's bank buttons ("ClueBar"): CluesBtn (and Ctrl+B) opens
// the clue database window on the current entry, making a bank in the data
// folder when none is set; AddBtn keeps the current clue in the bank; RoboBtn
// fills every empty clue whose answer the bank knows, as one undo step.
class ClueBankBar : public QToolBar {
    Q_OBJECT

public:
    // What the bar needs of the editor it sits in.
    struct Editor {
        std::function<QString()> word;       // the current entry's word; empty without one
        std::function<QString()> shownWord;  // the same as the editor shows it
        std::function<QString()> clue;       // the clue as it is being written
        std::function<bool(const QString&)> useClue; // a bank clue into the entry; false without one
        std::function<void()> focusClue;     // the keys back to the clue
    };

    // `anchor` is the editor's window: the database window opens below it.
    ClueBankBar(PuzzleDocument& document, Editor editor, QWidget* anchor, QWidget* parent = nullptr);
    ~ClueBankBar() override;

    void openDatabase();
    void addClue();
    void speedClue();
    // AddBtn on when the clue is not empty and not yet in the bank.
    void updateAddBtn();
    // The editor shows another entry (or the same one anew).
    void entryShown();
    // Leaving clue mode: the database window closes.
    void closeDatabase();
    // As at the start of clue mode: AddBtn off, the hints as first shown.
    void reset();
    ClueDatabaseWindow* bankForm() const { return bankForm_; }

Q_SIGNALS:
    // The database window was opened (the bar is shown with it).
    void databaseOpened();

private:
    QAction* CluesBtn;
    QAction* AddBtn;
    QAction* RoboBtn;
    PuzzleDocument& document_;
    Editor editor_;
    QWidget* anchor_;
    QPointer<ClueDatabaseWindow> bankForm_;
};

} // namespace quadrel
