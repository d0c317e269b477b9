#pragma once

#include "command_context.h"
#include "command_table.h"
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
class GridView;
class ToolPanel;
class ClueEditor;
class ClueLists;

// The application's frame: seven tabs with a toolbar each built from the
// command table, the MDI area with the editor's child windows, and the
// four-panel status bar. The commands themselves live in their own classes,
// which see the frame only as their CommandContext.
class MainWindow : public QMainWindow, public CommandContext {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The show steps of the start: bounds, child windows, status bar, and the
    // puzzle from the command line (or the last one edited).
    void startUp(const QStringList& puzzleArguments);

    // CommandContext
    PuzzleDocument& document() override { return document_; }
    GridEditState& editState() override { return *editState_; }
    QWidget& dialogParent() override { return *this; }
    QMdiArea& area() override { return *mdi_; }
    GridView& gridWindow() override { return *grid_; }
    bool needsPuzzle() override;
    void showNotice(const QString& text, int ms = 1000) override;
    QString statisticsLine() override;
    void refreshStatistics(bool sweep) override;
    // After the record has been filled from a file or created: Edit tab, status
    // line, fill mode, diagonal symmetry, remembered as the current puzzle,
    // grid window shown, history updated, grid focused.
    void showLoadedPuzzle() override;
    void puzzleRenamed() override;
    void historyChanged() override;
    bool gridModeShown() override;
    // The keyboard to the clue box in clue mode, else to the grid window.
    void restoreFocus() override;

    PuzzleFileCommands& fileCommands() const { return *fileCommands_; }
    EditCommands& editCommands() const { return *editCommands_; }
    FillCommands& fillCommands() const { return *fillCommands_; }
    PublishCommands& publishCommands() const { return *publishCommands_; }
    SettingsCommands& settingsCommands() const { return *settingsCommands_; }

    // Tests and other windows reach controls by their names ("SaveBtn").
    QAction* action(const QString& name) const { return actions_.value(name); }
    QAction* action(Command command) const { return commands_.value(command); }
    StatusPanels* statusPanels() const { return statusPanels_; }
    GridView* gridForm() const { return grid_; }
    QMdiArea* mdiArea() const { return mdi_; }
    int currentTab() const;

    ToolPanel* toolPanel() const { return toolPanel_; }
    ClueEditor* clueEditor() const { return editor_; }
    ClueLists* clueLists() const { return lists_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createCommands();
    void connectCommands();
    // The command's action runs `handler`, its failures reported.
    template <class Receiver, class Handler> void bind(Command command, Receiver* receiver, Handler handler);
    QToolBar* toolbarFor(int tab);
    void selectTab(int index);
    bool clueMode() const;
    // Edit Clues / Edit Grid: the clue windows in place of the tool panel, or back.
    void toggleClueMode();
    void showEdited(bool edited);
    void restoreNotice();
    // The status line: the grid summary in the second panel.
    void updateStatusLine();
    // The Symmetry button and the first panel show the symmetry.
    void setSymmetryButton(Symmetry symmetry);
    // The mode buttons show the edit state's mode.
    void followMode();
    // The puzzle as the last one edited and first in the history, as far as
    // the settings folder lets it be written.
    void rememberPuzzle(const QString& path);
    // Dictionary and Thesaurus enabled by whether their paths are set.
    void refreshToolButtons();
    // Settings saved or restored: the frame's own share of them.
    void followSettings();
    HelpViewer* helpViewer();
    void placeChildWindows();
    void fitChildHeights();

    QTabBar* tabs_ = nullptr;
    QStackedWidget* toolbars_ = nullptr;
    QList<QToolBar*> toolbarList_;
    QMdiArea* mdi_ = nullptr;
    StatusPanels* statusPanels_ = nullptr;
    GridView* grid_ = nullptr;
    QMdiSubWindow* gridWindow_ = nullptr;
    ToolPanel* toolPanel_ = nullptr;
    QMdiSubWindow* toolWindow_ = nullptr;
    ClueEditor* editor_ = nullptr;
    QMdiSubWindow* editorWindow_ = nullptr;
    ClueLists* lists_ = nullptr;
    QMdiSubWindow* listsWindow_ = nullptr;
    QActionGroup* modeGroup_ = nullptr;
    QHash<QString, QAction*> actions_;
    QHash<Command, QAction*> commands_;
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
