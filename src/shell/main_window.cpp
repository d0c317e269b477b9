/*
 * Builds the application's main window: a tab bar over a stack of seven toolbars serving as its
 * menu, an MDI area for the grid, tool panel, clue editor and clue lists, and a status bar of
 * panels. The command table becomes one QAction per command on its tab's toolbar, and
 * connectCommands routes most triggers through runCommand to one of five helper objects (file,
 * edit, publish, fill, settings) that each hold the window. The constructor makes only the widgets
 * and actions; startUp must follow, because it creates the child windows the commands use, reads
 * the geometry settings and opens the first puzzle. Signals from the edit state and the undo
 * history flow back to keep the buttons, hints and panels in step: panel 0 shows hints, panel 1
 * notices and the statistics line, panel 2 the EDITED mark.
 */
#include "main_window.h"

#include "about_dialog.h"
#include "clue_database_window.h"
#include "clue_editor.h"
#include "clue_lists.h"
#include "cp1252.h"
#include "command_table.h"
#include "dialog_seam.h"
#include "edit_commands.h"
#include "file_access.h"
#include "file_commands.h"
#include "fill_commands.h"
#include "grid_view.h"
#include "grid_state.h"
#include "grid_statistics.h"
#include "help_viewer.h"
#include "launch_tool.h"
#include "output_progress.h"
#include "puzzle_history.h"
#include "publish_commands.h"
#include "puzzle_document.h"
#include "puzzle_file.h"
#include "puzzle_state.h"
#include "registry_store.h"
#include "screen_metrics.h"
#include "settings.h"
#include "settings_commands.h"
#include "child_windows.h"
#include "sound_seam.h"
#include "special_folders.h"
#include "status_panels.h"
#include "tool_panel.h"
#include "toolbar_icons.h"
#include "wait.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QPrinter>
#include <QScreen>
#include <QScopedValueRollback>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>


namespace quadrel {

namespace {

// In tab order; each index is also the index of the toolbar made for it in the constructor, and
// the blanks widen the tabs.
const char* const kTabCaptions[] = {"   Puzzle   ", "   Edit   ",  "   Options   ", "   Export   ",
                                    "   Print   ",  "   Tools   ", "   Help   "};

// Both arrays are read by setSymmetryButton with int(symmetry) as the index, so their order must
// follow the Symmetry values: off, diagonal, horizontal.
const QString kSymmetryHints[] = {QStringLiteral("Grid symmetry is OFF."), QStringLiteral("DIAGONAL symmetry."),
                                  QStringLiteral("HORIZONTAL symmetry.")};
const QString kSymmetryIcons[] = {QStringLiteral("symmetry-off"), QStringLiteral("symmetry-diagonal"),
                                  QStringLiteral("symmetry-horizontal")};

// How long needsPuzzle's notice stays in panel 1 before restoreNotice puts back the text it
// covered.
constexpr int kNoticeMilliseconds = 1000;

} // namespace

// The child windows (grid_, toolPanel_, editor_, lists_) stay unset here and are made in startUp,
// so commands that reach them need startUp to have run.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , document_(Document())
    , editState_(new GridEditState(this)) {
    setObjectName(QStringLiteral("Roz7MainForm"));
    setWindowTitle(QStringLiteral("Quadrel 7"));
    setMinimumSize(800, 600);

    // The band replaces the menu bar: the tab bar sits directly on top of the toolbar stack, with
    // no margins or spacing between them.
    auto* band = new QWidget;
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->setSpacing(0);
    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("MenuTabs"));
    tabs_->setDrawBase(true);
    tabs_->setExpanding(false);
    for (const char* caption : kTabCaptions)
        tabs_->addTab(QString::fromLatin1(caption));
    toolbars_ = new QStackedWidget;
    // One toolbar per caption; toolbarFor indexes this list by tab, so every command's tab in the
    // table must be one of these seven indexes.
    for (int i = 0; i < 7; ++i) {
        auto* bar = new QToolBar;
        bar->setIconSize(QSize(32, 32));
        bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        bar->setMovable(false);
        bar->setFloatable(false);
        QFont f = bar->font();
        f.setPixelSize(13);
        bar->setFont(f);
        toolbarList_.append(bar);
        toolbars_->addWidget(bar);
    }
    bandLayout->addWidget(tabs_);
    bandLayout->addWidget(toolbars_);
    setMenuWidget(band);
    // Picking a tab shows the toolbar at the same index.
    connect(tabs_, &QTabBar::currentChanged, toolbars_, &QStackedWidget::setCurrentIndex);

    mdi_ = new QMdiArea;
    mdi_->setObjectName(QStringLiteral("ClientArea"));
    mdi_->setBackground(QColor(0xAB, 0xAB, 0xAB));
    setCentralWidget(mdi_);

    statusPanels_ = new StatusPanels;
    statusPanels_->setObjectName(QStringLiteral("MsgBar"));
    setStatusBar(statusPanels_);

    // Single shot, so each notice is restored once; a new notice restarts it and so postpones the
    // restore.
    noticeTimer_ = new QTimer(this);
    noticeTimer_->setSingleShot(true);
    connect(noticeTimer_, &QTimer::timeout, this, &MainWindow::restoreNotice);

    // Each helper is a child of the window, so Qt deletes it with the window, and each gets the
    // window by reference to call back into it.
    fileCommands_ = new PuzzleFileCommands(*this, this);
    editCommands_ = new EditCommands(*this, this);
    publishCommands_ = new PublishCommands(*this, this);
    fillCommands_ = new FillCommands(*this, this);
    settingsCommands_ = new SettingsCommands(*this, this);
    // createCommands must come first: connectCommands looks every action up by its Command id.
    createCommands();
    connectCommands();
    selectTab(PuzzleTab);

    // No puzzle is open until a command loads one.
    document_.close();
    // Panel 2 follows the document's edited flag from now on; the direct call sets it for the
    // state the document starts in.
    connect(&document_, &PuzzleDocument::editedChanged, this, &MainWindow::showEdited);
    showEdited(document_.isEdited());
    connect(&settingsAnnouncer(), &SettingsAnnouncer::settingsChanged, this, &MainWindow::followSettings);
}

void MainWindow::followSettings() {
    // Each stands alone: one that fails is reported and the rest still apply.
    runCommand([this] { refreshToolButtons(); });
    runCommand([this] { editState_->setSliding(ReadSetting("SlideOn", true)); });
    // Any nonzero PlaySounds value, for example 2, gives sound level 1; zero gives 0.
    runCommand([] { setSoundLevel(ReadSetting("PlaySounds", 1) != 0 ? 1 : 0); });
}

MainWindow::~MainWindow() = default;

void MainWindow::showEdited(bool edited) {
    // Panel 2 is where the status bar offers the Save / Revert menu set up at the end of
    // createCommands.
    statusPanels_->setPanelText(2, edited ? QStringLiteral("EDITED") : QString());
}

QToolBar* MainWindow::toolbarFor(int tab) { return toolbarList_.at(tab); }

void MainWindow::createCommands() {
    QUndoStack& stack = document_.undoStack();
    for (const CommandSpec& command : commandTable()) {
        const QString caption = QString::fromUtf8(command.caption);
        const QString hint = QString::fromUtf8(command.hint);
        // Undo and Redo are the history's own actions: enabled as it allows.
        QAction* a = command.id == Command::Undo   ? stack.createUndoAction(this, caption)
                     : command.id == Command::Redo ? stack.createRedoAction(this, caption)
                                                   : new QAction(caption, this);
        // The table's icon name is turned into an icon by toolbarIcon; the caption is also the
        // action's text.
        a->setIcon(toolbarIcon(QString::fromUtf8(command.icon)));
        a->setIconText(caption); // toolbars would drop the "..." otherwise; Undo keeps its short name
        a->setObjectName(QString::fromUtf8(command.name));
        a->setStatusTip(hint);
        a->setToolTip(hint);
        toolbarFor(command.tab)->addAction(a);
        // actions_ is keyed by object name and also receives the menu items below; commands_ is
        // keyed by id and holds only table commands.
        actions_.insert(a->objectName(), a);
        commands_.insert(command.id, a);
        // A default QKeyCombination means the command has no shortcut.
        if (command.shortcut != QKeyCombination()) {
            a->setShortcut(QKeySequence(command.shortcut));
            addAction(a); // the shortcut works whichever tab is shown
        }
        // A command marked unavailable still gets its button; pressing it reports the caption
        // without its dots, so "Print..." is told as "Print". Connections made in connectCommands
        // fire as well.
        if (!command.available) {
            QString command = caption;
            command.remove(QStringLiteral("..."));
            connect(a, &QAction::triggered, this, [command] { tellNotAvailable(command); });
        }
    }

    // One item per entry in kGridSizes; a size of 15, for example, gives the caption "15×" and the
    // object name "New15", and passes 15 to createNew.
    auto* sizes = new QMenu(this);
    sizes->setObjectName(QStringLiteral("SizesMenu"));
    for (int size : kGridSizes) {
        QAction* item = sizes->addAction(QStringLiteral("%1\u00D7").arg(size));
        item->setObjectName(QStringLiteral("New%1").arg(size));
        actions_.insert(item->objectName(), item);
        connect(item, &QAction::triggered, this, [this, size] { runCommand([this, size] { fileCommands_->createNew(size); }); });
    }
    // MenuButtonPopup splits the button: its face triggers the action, its arrow opens the menu.
    // When the toolbar has no button for the action the cast yields null and nothing changes.
    QAction* create = action(Command::CreateNew);
    create->setMenu(sizes);
    if (auto* button = qobject_cast<QToolButton*>(toolbarFor(PuzzleTab)->widgetForAction(create)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    // The Clipboard button copies what DefClipOption names; its menu chooses.
    auto* clipMenu = new QMenu(this);
    clipMenu->setObjectName(QStringLiteral("ClipMenu"));
    // First of each pair is the object name, second the caption; the item's index, 0 to 3 in this
    // order, is what clipboard receives.
    const std::pair<const char*, const char*> clipItems[] = {
        {"SolGrid1", "Solving Grid"}, {"Clues1", "Clues"}, {"Sol1", "Solution Grid"}, {"NumSol1", "MS Solution Grid"}};
    for (int i = 0; i < 4; ++i) {
        QAction* item = clipMenu->addAction(QLatin1String(clipItems[i].second));
        item->setObjectName(QLatin1String(clipItems[i].first));
        actions_.insert(item->objectName(), item);
        connect(item, &QAction::triggered, this, [this, i] { runCommand([this, i] { publishCommands_->clipboard(i); }); });
    }
    QAction* clip = action(Command::Clipboard);
    clip->setMenu(clipMenu);
    if (auto* button = qobject_cast<QToolButton*>(toolbarFor(ExportTab)->widgetForAction(clip)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    // Autofill fills the whole grid; its menu fills only a part.
    auto* fillMenu = new QMenu(this);
    fillMenu->setObjectName(QStringLiteral("AutofillMenu"));
    const std::pair<const char*, const char*> fillItems[] = {
        {"FillWhole", "Whole Grid"}, {"FillEntry", "Selected Entry"}, {"FillRegion", "Marked Squares (drag in Fill Grid)"}};
    // The index is cast to FillScope, so this order must match FillScope's values from 0, with the
    // whole grid first.
    for (int i = 0; i < 3; ++i) {
        QAction* item = fillMenu->addAction(QLatin1String(fillItems[i].second));
        item->setObjectName(QLatin1String(fillItems[i].first));
        actions_.insert(item->objectName(), item);
        connect(item, &QAction::triggered, this, [this, i] {
            runCommand([this, i] { fillCommands_->autofill(FillCommands::FillScope(i)); });
        });
    }
    QAction* fill = action(Command::Autofill);
    fill->setMenu(fillMenu);
    if (auto* button = qobject_cast<QToolButton*>(toolbarFor(ToolsTab)->widgetForAction(fill)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    // ExclusiveOptional allows at most one checked mode button but also none, which is how
    // followMode shows the Clues mode: it checks neither.
    modeGroup_ = new QActionGroup(this);
    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (Command mode : {Command::DesignGrid, Command::FillGrid}) {
        action(mode)->setCheckable(true);
        modeGroup_->addAction(action(mode));
    }

    // Redo answers Ctrl+Shift+Z as well; both follow what the history holds.
    action(Command::Redo)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Rewrites both hints from the history: with undoText "Fill", for example, Undo reads "Undo
    // Fill (Ctrl+Z).", and an empty history gives "Nothing to undo.".
    const auto followHistory = [this, &stack] {
        QAction* undo = action(Command::Undo);
        QAction* redo = action(Command::Redo);
        const QString undoHint = stack.canUndo() ? QStringLiteral("Undo %1 (Ctrl+Z).").arg(stack.undoText())
                                                 : QStringLiteral("Nothing to undo.");
        const QString redoHint = stack.canRedo() ? QStringLiteral("Redo %1 (Ctrl+Y).").arg(stack.redoText())
                                                 : QStringLiteral("Nothing to redo.");
        undo->setStatusTip(undoHint);
        undo->setToolTip(undoHint);
        redo->setStatusTip(redoHint);
        redo->setToolTip(redoHint);
    };
    connect(&stack, &QUndoStack::indexChanged, this, followHistory);
    connect(&stack, &QUndoStack::cleanChanged, this, followHistory);
    // Sets the hints for the history as it stands before any change.
    followHistory();

    // The status bar's menu while "EDITED" is shown.
    auto* pop = new QMenu(this);
    pop->setObjectName(QStringLiteral("StatBarPop"));
    // The menu items trigger the toolbar actions themselves, so they run through the same bindings
    // and runCommand.
    connect(pop->addAction(QStringLiteral("Save")), &QAction::triggered, action(Command::Save), &QAction::trigger);
    connect(pop->addAction(QStringLiteral("Revert to Last Saved")), &QAction::triggered, action(Command::Revert),
            &QAction::trigger);
    statusPanels_->setEditedMenu(pop);
}

// Connects a command to a call of handler on receiver inside runCommand; handler is anything
// std::invoke accepts with the receiver, such as a member function pointer. The window is the
// connection's context, so receiver must live at least as long as the window.
template <class Receiver, class Handler> void MainWindow::bind(Command command, Receiver* receiver, Handler handler) {
    connect(action(command), &QAction::triggered, this, [receiver, handler] {
        runCommand([receiver, handler] { std::invoke(handler, receiver); });
    });
}

void MainWindow::connectCommands() {
    // Puzzle
    bind(Command::Open, fileCommands_, &PuzzleFileCommands::open);
    // The button face passes 0 to createNew; the sizes menu passes a real size.
    connect(action(Command::CreateNew), &QAction::triggered, this,
            [this] { runCommand([this] { fileCommands_->createNew(0); }); });
    bind(Command::Import, fileCommands_, &PuzzleFileCommands::importPuzzle);
    bind(Command::Save, fileCommands_, &PuzzleFileCommands::save);
    bind(Command::SaveAs, fileCommands_, &PuzzleFileCommands::saveAs);
    bind(Command::CopyGrid, fileCommands_, &PuzzleFileCommands::copyGrid);
    // Exit goes through close, and so through closeEvent and its chance to save.
    bind(Command::Exit, static_cast<QWidget*>(this), &QWidget::close);
    // Edit
    // The mode buttons follow their checked state, however they are pressed
    // (mouse, keyboard, or an accessibility tool's toggle), and always come
    // to show the mode the state is in.
    for (const auto& [command, handler] : {std::pair{Command::DesignGrid, &EditCommands::designGrid},
                                           std::pair{Command::FillGrid, &EditCommands::fillGrid}}) {
        // Unchecking a mode button runs no command; followMode then checks again whichever button
        // matches the state's mode. While followMode itself sets the buttons, settingMode_ makes
        // this handler return at once.
        connect(action(command), &QAction::toggled, this, [this, handler](bool checked) {
            if (settingMode_)
                return;
            if (checked)
                runCommand([this, handler] { std::invoke(handler, editCommands_); });
            followMode();
        });
    }
    // Every mode change in the state, whatever its source, resets the two buttons.
    connect(editState_, &GridEditState::modeChanged, this, &MainWindow::followMode);
    connect(editState_, &GridEditState::symmetryChanged, this, &MainWindow::setSymmetryButton);
    connect(editState_, &GridEditState::buttonsSwappedChanged, this, [this](bool swapped) {
        action(Command::MouseButtons)->setIcon(toolbarIcon(swapped ? "mouse-swapped" : "mouse-normal"));
    });
    connect(editState_, &GridEditState::guidelinesChanged, this, [this](bool shown) {
        QAction* a = action(Command::Guidelines);
        a->setText(shown ? QStringLiteral("Hide Guidelines") : QStringLiteral("Show Guidelines"));
        a->setIconText(a->text());
    });
    bind(Command::Symmetry, editCommands_, &EditCommands::nextSymmetry);
    // Clue mode is switched by the window itself, not by a helper.
    bind(Command::EditClues, this, &MainWindow::toggleClueMode);
    bind(Command::MouseButtons, editCommands_, &EditCommands::swapMouseButtons);
    // The history's own actions undo and redo; the counts follow.
    bind(Command::Undo, editCommands_, &EditCommands::followHistory);
    bind(Command::Redo, editCommands_, &EditCommands::followHistory);
    // Options
    bind(Command::Revert, fileCommands_, &PuzzleFileCommands::revert);
    bind(Command::Guidelines, editCommands_, &EditCommands::toggleGuidelines);
    bind(Command::Transform, editCommands_, &EditCommands::transformGrid);
    bind(Command::Reconcile, editCommands_, &EditCommands::reconcileClues);
    bind(Command::Preferences, settingsCommands_, &SettingsCommands::preferences);
    // Export
    connect(action(Command::Metafiles), &QAction::triggered, this,
            [this] { runCommand([this] { publishCommands_->pictureFiles(PictureFileFormat::Wmf); }); });
    connect(action(Command::EpsFiles), &QAction::triggered, this,
            [this] { runCommand([this] { publishCommands_->pictureFiles(PictureFileFormat::Eps); }); });
    // The XML file command is handled by the file commands, as a JPZ export.
    bind(Command::XmlFile, fileCommands_, &PuzzleFileCommands::exportJpz);
    // The button face passes kClipboardButton; the menu items pass their index 0 to 3.
    connect(action(Command::Clipboard), &QAction::triggered, this,
            [this] { runCommand([this] { publishCommands_->clipboard(PublishCommands::kClipboardButton); }); });
    // Print
    bind(Command::Print, publishCommands_, &PublishCommands::printPreview);
    bind(Command::PrinterSetup, publishCommands_, &PublishCommands::printerSetup);
    bind(Command::RtfManuscript, publishCommands_, &PublishCommands::rtfManuscript);
    bind(Command::PrintToPdf, publishCommands_, &PublishCommands::pdfPreview);
    // Tools
    bind(Command::Dictionary, fillCommands_, &FillCommands::dictionary);
    bind(Command::Thesaurus, fillCommands_, &FillCommands::thesaurus);
    bind(Command::Specifications, editCommands_, &EditCommands::specifications);
    bind(Command::WordFinder, fillCommands_, &FillCommands::showWordFinder);
    connect(action(Command::Autofill), &QAction::triggered, this,
            [this] { runCommand([this] { fillCommands_->autofill(FillCommands::FillScope::Whole); }); });
    // Fill trouble goes straight from the fill commands to the status panels, without runCommand.
    connect(fillCommands_, &FillCommands::fillTroubleChanged, statusPanels_, &StatusPanels::setFillTrouble);
    connect(action(Command::ClueBank), &QAction::triggered, this,
            [this] { runCommand([this] { editor_->openClueDatabase(); }); });
    // The source is a function that reads the history when called, not a copy taken now.
    setRecentPuzzlesSource([] { return readHistory(); });
    // Help
    connect(action(Command::HelpContents), &QAction::triggered, this,
            [this] { runCommand([this] { helpViewer()->showContents(); }); });
    connect(action(Command::KeywordIndex), &QAction::triggered, this,
            [this] { runCommand([this] { helpViewer()->showIndex(QString()); }); });
    // About opens a modal dialog directly, outside runCommand.
    connect(action(Command::About), &QAction::triggered, this, [this] {
        AboutDialog form(this);
        form.exec();
    });
}

int MainWindow::currentTab() const { return tabs_->currentIndex(); }

// Sets the stack as well as the tab bar, because the tab bar emits currentChanged only when its
// index actually changes, as in the constructor, where tab 0 is already current.
void MainWindow::selectTab(int index) {
    tabs_->setCurrentIndex(index);
    toolbars_->setCurrentIndex(index);
}

// Status tips, for example those of hovered actions, are shown in panel 0 and consumed, so the
// standard status bar message is never used; an empty tip empties the panel.
bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        statusPanels_->setPanelText(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

// The panels are repainted at the new width after the normal resize handling.
void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    statusPanels_->update();
}

// Each tool button is enabled only when its path setting is set; the empty default leaves it
// disabled.
void MainWindow::refreshToolButtons() {
    action(Command::Dictionary)->setEnabled(!ReadSetting("DictPath", "").isEmpty());
    action(Command::Thesaurus)->setEnabled(!ReadSetting("ThesPath", "").isEmpty());
}

void MainWindow::startUp(const QStringList& puzzleArguments) {
    // The children come first: whatever fails later, every command finds them.
    grid_ = new GridView(document_, *editState_);
    gridWindow_ = grid_->addToArea(*mdi_);
    toolPanel_ = new ToolPanel(*grid_);
    toolWindow_ = toolPanel_->addToArea(*mdi_);
    lists_ = new ClueLists(*grid_);
    listsWindow_ = lists_->addToArea(*mdi_);
    editor_ = new ClueEditor(*grid_);
    editorWindow_ = editor_->addToArea(*mdi_);
    // An entry chosen in the lists is handed to the editor, and the lists get back what
    // ShowEntryAt returns.
    lists_->setEntryTaker([this](const Entry& entry) { return editor_->ShowEntryAt(entry); });
    lists_->placeBelow(editorWindow_);
    // A puzzle chosen from the tool panel's history list opens through the file commands inside
    // runCommand.
    connect(toolPanel_, &ToolPanel::historyActivated, this,
            [this](const QString& path) { runCommand([this, &path] { fileCommands_->openFromHistory(path); }); });

    // Each step stands alone: one that fails is reported and the start goes on.
    const auto step = [](auto&& work) { runCommand(work); };
    step([] {
        // A history file that cannot be one is kept aside and a new one begun.
        if (const QString told = setAsideUnusableHistory(); !told.isEmpty()) {
            MessageRequest r;
            r.title = QStringLiteral("Quadrel 7");
            r.text = told;
            r.icon = MessageIcon::Warning;
            dialogs().showMessage(r);
        }
        PruneHistory();
    });
    step([this] { refreshToolButtons(); });
    // Without a primary screen the size comes from screenMetrics, placed at 0,0.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, screenMetrics().screenWidth,
                                                                  screenMetrics().screenHeight);
    // One pixel in from each edge: an available area of 1920 by 1040 at 0,0 gives 1918 by 1038 at
    // 1,1.
    setGeometry(screen.left() + 1, screen.top() + 1, screen.width() - 2, screen.height() - 2);
    step([this, screen] {
        // Only with UserDesktop set is the saved geometry used; a missing key falls back to 12,12
        // and the screen size less 24.
        if (ReadSetting("UserDesktop", false))
            setGeometry(ReadSetting("UserLeft", 12), ReadSetting("UserTop", 12),
                        ReadSetting("UserWidth", screen.width() - 24), ReadSetting("UserHeight", screen.height() - 24));
    });
    step([this] { editState_->setSliding(ReadSetting("SlideOn", true)); });
    // The status bar height is 22 scaled to the screen height.
    statusPanels_->setFixedHeight(ScaleByScreenHeight(22));

    // Everything is laid out and the puzzle shown before the window first
    // appears, so that it appears once, whole.
    const bool hidden = !isVisible();
    if (hidden) {
        // Showing with WA_DontShowOnScreen gives the widgets their real sizes, which
        // placeChildWindows reads, without anything appearing.
        setAttribute(Qt::WA_DontShowOnScreen, true);
        show();
    }
    placeChildWindows();
    // The sliding setting is saved, switched off for the opening, and put back afterwards.
    const bool slide = editState_->sliding();
    editState_->setSliding(false); // nothing to watch sliding yet
    // Only the first argument is opened, made absolute first; otherwise, with OpenLastEdit 1, the
    // last puzzle is reopened, or the most recent one when that file is gone.
    step([this, &puzzleArguments] {
        if (!puzzleArguments.isEmpty()) {
            fileCommands_->openAtStart(absoluteFilePath(puzzleArguments.first()), true);
        } else if (ReadSetting("OpenLastEdit", 0) == 1) {
            const QString last = ReadSetting("CurrentPuzzle", "");
            if (!last.isEmpty() && fileExists(last))
                fileCommands_->openAtStart(last, false);
            else
                fileCommands_->openMostRecent();
        }
    });
    editState_->setSliding(slide);
    // Only a window hidden on entry is hidden again; one already visible stays shown.
    if (hidden) {
        hide();
        setAttribute(Qt::WA_DontShowOnScreen, false);
    }
}

// The grid goes to the top left, one frame in; the other three are parked at x = viewport width
// minus two frames, for example 1192 for a width of 1200 and a frame of 4, and hidden.
void MainWindow::placeChildWindows() {
    const int f = FrameThickness();
    gridWindow_->move(f, f);
    const int parked = mdi_->viewport()->width() - 2 * f;
    toolWindow_->move(parked, f);
    toolWindow_->hide();
    editorWindow_->move(parked, f);
    editorWindow_->hide();
    // The lists are parked below the editor, one frame beneath its bottom edge.
    listsWindow_->move(parked, f + editorWindow_->height() + f);
    listsWindow_->hide();
    fitChildHeights();
    // The filter is installed last, so resizes refit heights only once every child has been
    // placed.
    mdi_->viewport()->installEventFilter(this);
}

void MainWindow::fitChildHeights() {
    // The tall children reach down to the status bar whatever the window's size.
    const int f = FrameThickness();
    const int client = mdi_->viewport()->height();
    // Heights run to one frame above the bottom, with floors of 200 and 150: a client height of
    // 700 with the panel at y 4 and a frame of 4 gives 692.
    toolWindow_->resize(toolWindow_->width(), qMax(200, client - toolWindow_->y() - f));
    listsWindow_->resize(listsWindow_->width(), qMax(150, client - listsWindow_->y() - f));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The toolWindow_ check keeps resizes from refitting before the children exist.
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize && toolWindow_)
        fitChildHeights();
    return QMainWindow::eventFilter(watched, event);
}

// False before startUp, when no editor exists, and while the editor is minimised.
bool MainWindow::clueMode() const { return editor_ && !editor_->isMinimised(); }

bool MainWindow::gridModeShown() { return document_.isOpen() && !isParked(toolPanel_); }

// True when a puzzle is open; otherwise panel 1 shows a notice for kNoticeMilliseconds and the
// caller should stop.
bool MainWindow::needsPuzzle() {
    if (document_.isOpen())
        return true;
    showNotice(QStringLiteral("No Puzzle Currently Opened!"), kNoticeMilliseconds);
    return false;
}

void MainWindow::showNotice(const QString& text, int ms) {
    // The covered text is saved only when no notice is pending, so two notices in a row restore
    // the text from before the first.
    if (!noticeTimer_->isActive())
        noticeReplaced_ = statusPanels_->panelText(1);
    noticeShown_ = text;
    statusPanels_->setPanelText(1, text);
    noticeTimer_->start(ms);
}

void MainWindow::restoreNotice() {
    // Unless something else was written there meanwhile.
    if (statusPanels_->panelText(1) == noticeShown_)
        statusPanels_->setPanelText(1, noticeReplaced_);
}

void MainWindow::updateStatusLine() {
    // Stopping the timer keeps a pending restore from bringing back older text, and lets the next
    // notice save this line.
    noticeTimer_->stop();
    statusPanels_->setPanelText(1, statusLineText(document_.record()));
}

// Gets the line by writing it to panel 1 and reading it back, so any notice there is replaced.
QString MainWindow::statisticsLine() {
    updateStatusLine();
    return statusPanels_->panelText(1);
}

void MainWindow::refreshStatistics(bool sweep) {
    if (sweep)
        toolPanel_->RefreshStatistics();
    else
        toolPanel_->showStatistics();
}

void MainWindow::puzzleRenamed() {
    // The new path is remembered, the grid window retitled with the puzzle's name, and the history
    // list refilled.
    rememberPuzzle(document_.path());
    grid_->setWindowTitle(puzzleName(document_.path()));
    historyChanged();
}

void MainWindow::historyChanged() { toolPanel_->fillHistory(); }

void MainWindow::setSymmetryButton(Symmetry symmetry) {
    const int mode = int(symmetry);
    QAction* a = action(Command::Symmetry);
    a->setIcon(toolbarIcon(kSymmetryIcons[mode]));
    a->setStatusTip(kSymmetryHints[mode]);
    a->setToolTip(kSymmetryHints[mode]);
    // The new hint is shown in panel 0 at once, not only when the button is next hovered.
    statusPanels_->setPanelText(0, kSymmetryHints[mode]);
}

void MainWindow::followMode() {
    // The rollback clears settingMode_ when the method ends, even by an exception; while it is
    // set, the toggled handlers run no command.
    const QScopedValueRollback<bool> setting(settingMode_, true);
    action(Command::DesignGrid)->setChecked(editState_->mode() == EditMode::Design);
    action(Command::FillGrid)->setChecked(editState_->mode() == EditMode::Fill);
}

void MainWindow::showLoadedPuzzle() {
    selectTab(EditTab);
    updateStatusLine();
    // In clue mode clicks on the grid keep selecting entries for the clues.
    editState_->setMode(clueMode() ? EditMode::Clues : EditMode::Fill);
    editState_->setSymmetry(Symmetry::Diagonal);
    setSymmetryButton(Symmetry::Diagonal);
    rememberPuzzle(document_.path());
    grid_->FormShow();
    if (!clueMode()) {
        toolPanel_->FormShow();
    } else {
        editor_->FormShow(editState_->sliding());
        lists_->FormShow(editState_->sliding());
        fitChildHeights();
    }
    toolPanel_->fillHistory();
    mdi_->setActiveSubWindow(gridWindow_);
    restoreFocus();
}

void MainWindow::rememberPuzzle(const QString& path) {
    // Remembering is a convenience: a settings folder that cannot be written
    // is reported once, and the puzzle opens all the same.
    try {
        WriteSetting("CurrentPuzzle", path);
        AddToHistory(path);
    } catch (const std::exception& e) {
        // Static, so the warning appears once per run of the program, whichever call fails.
        static bool told = false;
        if (told)
            return;
        told = true;
        MessageRequest r;
        r.title = QStringLiteral("Quadrel 7");
        r.text = QStringLiteral("Quadrel cannot remember the puzzle for the next start: %1").arg(QString::fromUtf8(e.what()));
        // A SettingsError's detail, when it has one, is appended after a blank line.
        if (const auto* settings = dynamic_cast<const SettingsError*>(&e); settings && !settings->detail().isEmpty())
            r.text += QStringLiteral("\n\n") + settings->detail();
        r.icon = MessageIcon::Warning;
        dialogs().showMessage(r);
    }
}

void MainWindow::toggleClueMode() {
    if (!needsPuzzle())
        return;
    QAction* a = action(Command::EditClues);
    // The parked x here is measured from the MDI area's width, not its viewport's as in
    // placeChildWindows.
    const int parked = mdi_->width() - 2 * FrameThickness();
    if (!clueMode()) {
        // Opening clue mode parks the tool panel, shows the editor and lists, and fits their
        // heights before the mode changes.
        park(toolPanel_, parked);
        editor_->FormShow(editState_->sliding());
        lists_->FormShow(editState_->sliding());
        fitChildHeights();
        // Clicks on the grid select entries while the clues are written.
        editState_->setMode(EditMode::Clues);
        a->setText(QStringLiteral("Edit Grid..."));
        a->setIconText(a->text());
        a->setStatusTip(QStringLiteral("Open grid construction / edit window."));
        a->setIcon(toolbarIcon(QStringLiteral("edit-grid")));
    } else {
        // Leaving clue mode closes the editor's tools, minimises editor and lists to the parked x,
        // and shows the tool panel again in fill mode.
        editor_->CloseEditorTools();
        editor_->minimiseTo(parked);
        lists_->minimiseTo(parked);
        toolPanel_->FormShow();
        editState_->setMode(EditMode::Fill);
        a->setText(QStringLiteral("Edit Clues..."));
        a->setIconText(a->text());
        a->setStatusTip(QStringLiteral("Open puzzle clue edit windows."));
        a->setIcon(toolbarIcon(QStringLiteral("edit-clues")));
    }
    // The tooltip always repeats the new status tip.
    a->setToolTip(a->statusTip());
    // The hint shown is the button's new one, not the one it had when clicked.
    statusPanels_->setPanelText(0, a->statusTip());
    restoreFocus();
}

void MainWindow::restoreFocus() {
    // Before startUp grid_ is null and nothing gets focus.
    if (clueMode() && !editor_->isMinimised())
        editor_->focusClue();
    else if (grid_)
        grid_->setFocus();
}

HelpViewer* MainWindow::helpViewer() {
    // Created on first use, as a child of the window.
    if (!help_)
        help_ = new HelpViewer(this);
    return help_;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A false answer from maybeSave cancels the close and leaves everything open.
    if (!fileCommands_->maybeSave()) {
        event->ignore();
        return;
    }
    // The help viewer, when it was ever made, is closed along with the window.
    if (help_)
        help_->close();
    event->accept();
}

} // namespace quadrel
