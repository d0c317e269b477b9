#pragma once

#include "grid_geometry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QStackedWidget;
class QTabBar;
class QToolBar;
class QTimer;
class QToolButton;

namespace quadrel {

class EditCommands;
class GridEditState;
class HelpViewer;
class PuzzleDocument;
class PuzzleFileCommands;
class PublishCommands;
class FillCommands;
class SettingsCommands;
class StatusPanels;
class TRoz7GridForm;
class TToolPanelForm;
class TRoz7AutoForm;
class TClueListsForm;

// The application's frame: seven tabs with a toolbar each built from the
// command table, the MDI area with the editor's child windows, and the
// four-panel status bar. The commands themselves live in their own classes.
class TRoz7MainForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TRoz7MainForm(QWidget* parent = nullptr);
    ~TRoz7MainForm() override;

    // The show steps of the start: bounds, child windows, status bar, and the
    // puzzle from the command line (or the last one edited).
    void startUp(const QStringList& puzzleArguments);

    // After the record has been filled from a file or created: Edit tab, status
    // line, fill mode, diagonal symmetry, remembered as the current puzzle,
    // grid window shown, history updated, grid focused.
    void ShowLoadedPuzzle();
    // "No Puzzle Currently Opened!" in the second panel for a second.
    void FlashNoPuzzle();
    // A notice in the second panel for a second (or `ms`); then the panel
    // shows again what it held. Nothing waits for it.
    void showNotice(const QString& text, int ms = 1000);
    // True while a puzzle is open; otherwise FlashNoPuzzle.
    bool needsPuzzle();
    // The grid window and tool panel are shown (not clue mode, a puzzle open).
    bool gridModeShown() const;
    GridEditState& editState() const { return *editState_; }
    // A mode button pressed where it cannot act comes back up.
    void springBack(const char* name);
    // The Symmetry button and the first panel show the symmetry.
    void setSymmetryButton(Symmetry symmetry);
    // The puzzle as the last one edited and first in the history, as far as
    // the settings folder lets it be written.
    void rememberPuzzle(const QString& path);
    // The keyboard to the clue box in clue mode, else to the grid window.
    void restoreFocus();
    // Asks whether to save an edited puzzle: false when the user cancels (or
    // the save fails), true once the puzzle was saved or the changes dropped.
    bool QuerySaveChanges();
    PuzzleFileCommands& fileCommands() const { return *fileCommands_; }
    EditCommands& editCommands() const { return *editCommands_; }
    FillCommands& fillCommands() const { return *fillCommands_; }
    PublishCommands& publishCommands() const { return *publishCommands_; }
    SettingsCommands& settingsCommands() const { return *settingsCommands_; }
    // Dictionary and Thesaurus enabled by whether their paths are set.
    void refreshToolButtons();
    // The grid summary into the second status panel.
    void UpdateStatusLine();

    // Commands, public so that tests can run them as a click would.
    void ConstructNewItem(int size); // 0: the New Puzzle Default size
    void OpenPuzzleBtnClick();
    void SaveBtnClick();
    void SaveAsBtnClick();
    void CopyGridAsBtnClick();
    void RevertBtnClick();
    void SquaresBtnClick();
    void LettersBtnClick();
    void SymmetryBtnClick();
    void MouseBtnClick();
    void ShowGuidesBtnClick();
    void GridSpecsBtnClick();
    void AutoclueBtnClick();
    void PrnSetupBtnClick();
    void DictBtnClick();
    void ThesBtnClick();

    // Tests and other windows reach controls by their names ("SaveBtn").
    QAction* action(const QString& name) const { return actions_.value(name); }
    StatusPanels* statusPanels() const { return statusPanels_; }
    TRoz7GridForm* gridForm() const { return grid_; }
    QMdiArea* mdiArea() const { return mdi_; }
    int currentTab() const;

    // The puzzle folder of the New and Open dialogs.
    static QString puzzleDialogFolder();

    TToolPanelForm* toolPanel() const { return toolPanel_; }
    TRoz7AutoForm* clueEditor() const { return editor_; }
    TClueListsForm* clueLists() const { return lists_; }
    // A line of the history pane was double-clicked.
    void HistListDblClick(const QString& path);
    // Opens the newest puzzle of the history, if it can be read.
    void OpenMostRecent();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createCommands();
    void connectCommands();
    QToolBar* toolbarFor(int tab);
    void selectTab(int index);
    bool clueMode() const;
    void showEdited(bool edited);
    // The mode buttons show the edit state's mode.
    void followMode();
    void restoreNotice();
    HelpViewer* helpViewer();
    void placeChildWindows();
    void fitChildHeights();

    QTabBar* tabs_ = nullptr;
    QStackedWidget* toolbars_ = nullptr;
    QList<QToolBar*> toolbarList_;
    QMdiArea* mdi_ = nullptr;
    StatusPanels* statusPanels_ = nullptr;
    TRoz7GridForm* grid_ = nullptr;
    QMdiSubWindow* gridWindow_ = nullptr;
    TToolPanelForm* toolPanel_ = nullptr;
    QMdiSubWindow* toolWindow_ = nullptr;
    TRoz7AutoForm* editor_ = nullptr;
    QMdiSubWindow* editorWindow_ = nullptr;
    TClueListsForm* lists_ = nullptr;
    QMdiSubWindow* listsWindow_ = nullptr;
    QActionGroup* modeGroup_ = nullptr;
    QHash<QString, QAction*> actions_;
    QPointer<HelpViewer> help_;
    PuzzleDocument& document_;
    PuzzleFileCommands* fileCommands_ = nullptr;
    EditCommands* editCommands_ = nullptr;
    PublishCommands* publishCommands_ = nullptr;
    FillCommands* fillCommands_ = nullptr;
    SettingsCommands* settingsCommands_ = nullptr;
    GridEditState* editState_ = nullptr;
    QTimer* noticeTimer_ = nullptr;
    bool settingMode_ = false; // the mode buttons are being set, not pressed
    QString noticeShown_;    // the notice on display
    QString noticeReplaced_; // what the panel held before it
};

} // namespace quadrel
