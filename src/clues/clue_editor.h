#pragma once

#include "clue_walk.h"
#include "grid_state.h"
#include "puzzle_document.h"
#include "puzzle_record.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QToolButton;

namespace quadrel {

class ClueBankBar;
class SpecialCharactersPalette;
class ClueDatabaseWindow;
class GridView;

// The clue editor ("Dovazovu"): walks the entries of the open puzzle one at a
// time and edits the current entry's clue in one line. Every change of the
// text goes into the record at once, in the entry's slot, and the entry's
// first square records that slot. Moving to an entry moves the grid
// highlight onto it and selects its line in the clue lists.
//
// The walking itself is ClueWalk; this window adds the notices, sounds and
// the showing of the entry.
class ClueEditor : public QWidget {
    Q_OBJECT

public:
    // An editor of the grid window's document. It follows the entries the
    // grid chooses, and the walk sets the document's selection, which the
    // grid and the clue lists follow.
    explicit ClueEditor(GridView& grid, QWidget* parent = nullptr);
    ~ClueEditor() override;

    // Puts the window into an MDI area in a tool frame of fixed height with a
    // title bar and no buttons, out of sight until FormShow, and returns its
    // sub-window.
    QMdiSubWindow* addToArea(QMdiArea& area);

    // Shows the editor on entering clue mode or after a puzzle is opened in
    // clue mode: settings read, placed beside the grid window (sliding in
    // from the right with `slide`), walked to the entry highlighted in the
    // grid or else to the first entry. A font colour setting that is not a
    // colour gives black, with a warning.
    void FormShow(bool slide = false);
    // EntryCounts, Threading, the clue font, and the clue bank bar.
    void LoadEditorSettings();
    // Top beside the grid window's top, as wide as the room right of it.
    void PlaceEditor(bool slide);

    // The buttons and keys.
    void nextEntry(); // also Enter
    void previousEntry();
    void nextEntryWithoutClue();  // the next entry without a clue, in entry order
    void appendLetterCount();     // also Ctrl+N: the letter count at the end of the clue
    void insertClipboardText(); // the clipboard's text at the caret
    void togglePalette();  // opens or closes the special characters palette

    // Stores the edit box's text as the current entry's clue (when it is not
    // what the entry's recorded slot holds), recording the slot: one undo
    // step for a run of typing in one entry.
    void storeClue();
    // Shows the current entry and moves the selection (grid highlight, list line) to it.
    void ShowEntry(Direction direction);
    // Makes an entry current and shows it (a click on a list line). False,
    // after the word limit warning, for an entry past the clue limit.
    bool ShowEntryAt(const Entry& entry);
    // After the puzzle was reverted: back to the first entry (only while shown).
    void RestartWalk();
    // Leaving clue mode: the palette and the clue database window close.
    void CloseEditorTools();

    // The clue bar's CluesBtn (and Ctrl+B): the clue database window on the
    // current entry.
    void openClueDatabase();
    // A clue from the bank into the current entry, as one undo step. False
    // when no entry is on display.
    bool useBankClue(const QString& text);
    ClueDatabaseWindow* bankForm() const;

    // Activates the editor's frame and puts the keyboard into the clue.
    void focusClue();
    // `text` at the caret in place of the selection, which follows it (the
    // palette, Ctrl+U); the clue keeps its first 80 characters.
    void insertBeforeSelection(const QString& text);

    // Shown, neither minimised nor maximised.
    bool isNormalState() const;
    // The grid chose an entry: the walk restarts there (also while minimised).
    void GoToGridEntry();

    // Minimised: out of sight. Clue mode ends with minimiseTo(left).
    bool isMinimised() const;
    void minimiseTo(int left);

    const WalkState& state() const { return walk_.state; }
    bool showCounts() const { return showCounts_; }
    bool threading() const { return threading_; }
    // The special characters palette while it is open.
    SpecialCharactersPalette* palette() const;

    static constexpr int kDesignWidth = 508;
    static constexpr int kDesignHeight = 123;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* ClueLbl;
    QLabel* CountLbl;
    QToolButton* CtBtn;
    QLabel* NumLbl;
    QLineEdit* DefEdit;
    QToolBar* ToolBar1;
    QAction* PrevBtn;
    QAction* NextBtn;
    QAction* BlankBtn;
    QAction* InsertBtn;
    QAction* CharsBtn;
    QToolBar* ClueBar;
    QLabel* NoticeLbl; // why a typed or pasted text was refused
    void finishWalk(WalkOutcome outcome, bool showAtFirst = true);
    void endOfClues();
    void wordLimitWarning();
    void showNoEntry();
    void refuse(const QString& character);
    void showNotice(const QString& text);
    // The clipboard's text at the caret, without what the code page cannot hold.
    void pasteClipboard();
    bool editKey(QKeyEvent* event);
    void placeControls();
    void placeCount();
    WalkGoal goalAtGridHighlight() const;
    void notAvailable(const QString& command);
    bool paletteOpen() const;

    void followRecord();
    QString entryWord() const;

    PuzzleDocument& document_;
    const PuzzleRecord& record_;
    GridView& grid_;
    ClueWalk walk_;
    WalkState shown_; // the entry on display: where a refused walk leaves the editor
    bool showCounts_ = false;
    bool threading_ = false;
    bool endNotice_ = false; // "NO MORE CLUES!" is on display
    QPointer<SpecialCharactersPalette> palette_;
    ClueBankBar* bankBar_ = nullptr;
    // The edit box's selection when it last lost the focus: the palette
    // inserts there.
    struct SavedSelection {
        QString text;
        int start = 0;
        int length = 0;
        int cursor = 0;
    } savedSelection_;
    int clueLabelTop_ = 8;
};

} // namespace quadrel
