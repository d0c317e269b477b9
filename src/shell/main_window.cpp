#include "main_window.h"

#include "about_form.h"
#include "clue_editor_form.h"
#include "clue_lists_form.h"
#include "cp1252.h"
#include "dialog_seam.h"
#include "grid_form.h"
#include "grid_state.h"
#include "grid_statistics.h"
#include "help_viewer.h"
#include "launch_tool.h"
#include "output_form.h"
#include "puzzle_history.h"
#include "puzzle_file.h"
#include "puzzle_state.h"
#include "registry_store.h"
#include "screen_metrics.h"
#include "settings.h"
#include "shared_printer.h"
#include "child_windows.h"
#include "sound_seam.h"
#include "special_folders.h"
#include "status_panels.h"
#include "tool_panel_form.h"
#include "toolbar_icons.h"
#include "wait.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace quadrel {

namespace {

enum Tab { PuzzleTab, EditTab, OptionsTab, ExportTab, PrintTab, ToolsTab, HelpTab };

const char* const kTabCaptions[] = {"   Puzzle   ", "   Edit   ",  "   Options   ", "   Export   ",
                                    "   Print   ",  "   Tools   ", "   Help   "};

constexpr int kDefaultSizes[] = {11, 13, 15, 17, 19, 21, 23};

const QString kSymmetryHints[] = {QStringLiteral("Grid symmetry is OFF."), QStringLiteral("DIAGONAL symmetry."),
                                  QStringLiteral("HORIZONTAL symmetry.")};
const QString kSymmetryIcons[] = {QStringLiteral("symmetry-off"), QStringLiteral("symmetry-diagonal"),
                                  QStringLiteral("symmetry-horizontal")};

QString withoutExtension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.left(name.size() - 4);
}

bool hasPuzzleExtension(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("xwd"), Qt::CaseInsensitive) == 0;
}

} // namespace

TRoz7MainForm::TRoz7MainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Roz7MainForm"));
    setWindowTitle(QStringLiteral("Quadrel 7"));
    setMinimumSize(800, 600);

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
    connect(tabs_, &QTabBar::currentChanged, toolbars_, &QStackedWidget::setCurrentIndex);

    mdi_ = new QMdiArea;
    mdi_->setObjectName(QStringLiteral("ClientArea"));
    mdi_->setBackground(QColor(0xAB, 0xAB, 0xAB));
    setCentralWidget(mdi_);

    statusPanels_ = new StatusPanels;
    statusPanels_->setObjectName(QStringLiteral("MsgBar"));
    setStatusBar(statusPanels_);

    createCommands();
    selectTab(PuzzleTab);

    // No puzzle is open until a command loads one.
    Puzzle().GridSize = 31;
    setCurrentPuzzleFile(QString());
    setEditedHook([this](bool flag) { statusPanels_->setPanelText(2, flag ? QStringLiteral("EDITED") : QString()); });
}

TRoz7MainForm::~TRoz7MainForm() { setEditedHook({}); }

QToolBar* TRoz7MainForm::toolbarFor(int tab) { return toolbarList_.at(tab); }

QAction* TRoz7MainForm::addCommand(int tab, const QString& name, const QString& caption, const QString& hint,
                                   const QString& icon) {
    auto* a = new QAction(toolbarIcon(icon), caption, this);
    a->setIconText(caption); // toolbars would drop the "..." otherwise
    a->setObjectName(name);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    toolbarFor(tab)->addAction(a);
    actions_.insert(name, a);
    return a;
}

void TRoz7MainForm::addNotAvailable(int tab, const QString& name, const QString& caption, const QString& hint,
                                    const QString& icon) {
    QAction* a = addCommand(tab, name, caption, hint, icon);
    QString command = caption;
    command.remove(QStringLiteral("..."));
    connect(a, &QAction::triggered, this, [command] { tellNotAvailable(command); });
}

void TRoz7MainForm::createCommands() {
    // Puzzle
    QAction* open = addCommand(PuzzleTab, "OpenPuzzleBtn", "Open...",
                               "Open an existing puzzle for editing or other options.", "open");
    connect(open, &QAction::triggered, this, &TRoz7MainForm::OpenPuzzleBtnClick);

    QAction* create = addCommand(PuzzleTab, "CreateNewBtn", "Create New...",
                                 "Construct a new puzzle in a size from the drop down menu. ", "create-new");
    connect(create, &QAction::triggered, this, [this] { ConstructNewItem(0); });
    auto* sizes = new QMenu(this);
    sizes->setObjectName(QStringLiteral("SizesMenu"));
    for (int size : kDefaultSizes) {
        QAction* item = sizes->addAction(QStringLiteral("%1\u00D7").arg(size));
        item->setObjectName(QStringLiteral("New%1").arg(size));
        actions_.insert(item->objectName(), item);
        connect(item, &QAction::triggered, this, [this, size] { ConstructNewItem(size); });
    }
    create->setMenu(sizes);
    if (auto* button = qobject_cast<QToolButton*>(toolbarFor(PuzzleTab)->widgetForAction(create)))
        button->setPopupMode(QToolButton::MenuButtonPopup);

    addNotAvailable(PuzzleTab, "ImportBtn", "Import...", "Import a crossword puzzle in another format.", "import");
    QAction* save = addCommand(PuzzleTab, "SaveBtn", "Save", "Save the current puzzle (Ctrl+S).", "save");
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(save); // the shortcut works whichever tab is shown
    connect(save, &QAction::triggered, this, &TRoz7MainForm::SaveBtnClick);
    QAction* saveAs = addCommand(PuzzleTab, "SaveAsBtn", "Save As...",
                                 "Copy current puzzle and save under a different name.", "save-as");
    connect(saveAs, &QAction::triggered, this, &TRoz7MainForm::SaveAsBtnClick);
    QAction* copyGrid = addCommand(PuzzleTab, "CopyGridAsBtn", "Copy Grid...",
                                   "Copy current puzzle blank grid and save under a different name.", "copy-grid");
    connect(copyGrid, &QAction::triggered, this, &TRoz7MainForm::CopyGridAsBtnClick);
    QAction* exit = addCommand(PuzzleTab, "CloseBtn", "Exit", "Close Quadrel 7 and exit to desktop.", "exit");
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // Edit
    modeGroup_ = new QActionGroup(this);
    modeGroup_->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    QAction* squares = addCommand(EditTab, "SquaresBtn", "Design Grid",
                                  "Design the puzzle grid by placing or removing black squares.", "design-grid");
    QAction* letters = addCommand(EditTab, "LettersBtn", "Fill Grid", "Construct the puzzle by filling in the grid.",
                                  "fill-grid");
    for (QAction* a : {squares, letters}) {
        a->setCheckable(true);
        modeGroup_->addAction(a);
    }
    connect(squares, &QAction::triggered, this, &TRoz7MainForm::SquaresBtnClick);
    connect(letters, &QAction::triggered, this, &TRoz7MainForm::LettersBtnClick);
    QAction* symmetry = addCommand(EditTab, "SymmetryBtn", "Symmetry", kSymmetryHints[1], kSymmetryIcons[1]);
    connect(symmetry, &QAction::triggered, this, &TRoz7MainForm::SymmetryBtnClick);
    QAction* autoclue =
        addCommand(EditTab, "AutoclueBtn", "Edit Clues...", "Open puzzle clue edit windows.", "edit-clues");
    connect(autoclue, &QAction::triggered, this, &TRoz7MainForm::AutoclueBtnClick);
    addNotAvailable(EditTab, "CloneBtn", "Clone...", "Use an existing diagram from the Library.", "clone");
    QAction* mouse = addCommand(EditTab, "MouseBtn", "Mouse",
                                "Assign mouse buttons to select Across or Down entries in grid.", "mouse-normal");
    connect(mouse, &QAction::triggered, this, &TRoz7MainForm::MouseBtnClick);

    // Options
    QAction* revert =
        addCommand(OptionsTab, "RevertBtn", "Revert to Saved", "Return to last saved version of crossword.", "revert");
    connect(revert, &QAction::triggered, this, &TRoz7MainForm::RevertBtnClick);
    addNotAvailable(OptionsTab, "TransformBtn", "Transform Grid...", "Alter grid design by transposition.",
                    "transform");
    QAction* guides = addCommand(OptionsTab, "ShowGuidesBtn", "Show Guidelines",
                                 "Visually mark puzzle center row and column.", "show-guidelines");
    connect(guides, &QAction::triggered, this, &TRoz7MainForm::ShowGuidesBtnClick);
    addNotAvailable(OptionsTab, "ReconcileBtn", "Reconcile Clues", "Match clues after redesigning grid.", "reconcile");
    addNotAvailable(OptionsTab, "PrefsBtn", "Preferences...", "Quadrel settings and options.", "preferences");

    // Export
    addNotAvailable(ExportTab, "MetaBtn", "Metafiles...", "Output crossword as Windows Metafile graphics. ",
                    "metafiles");
    addNotAvailable(ExportTab, "EPSBtn", "EPS Files...", "Output crossword as Encapsulated PostScript graphics.",
                    "eps");
    addNotAvailable(ExportTab, "XMLBtn", "XML File...", "Output crossword as application interchange XML file.",
                    "xml");
    addNotAvailable(ExportTab, "WebBtn", "Web Files...", "Generate files needed to deploy crossword to a website.",
                    "web");
    addNotAvailable(ExportTab, "ClipbdBtn", "Clipboard", "Copy grids and clues to the Windows clipboard.",
                    "clipboard");
    addNotAvailable(ExportTab, "PlayerBtn", "Puzzle Player...", "Generate standalone game verson of current puzzle.",
                    "player");

    // Print
    addNotAvailable(PrintTab, "PrintBtn", "Printer...", "Print out crossword puzzles.", "printer");
    QAction* setup =
        addCommand(PrintTab, "PrnSetupBtn", "Printer Setup...", "Select and configure the printer.", "printer-setup");
    connect(setup, &QAction::triggered, this, &TRoz7MainForm::PrnSetupBtnClick);
    addNotAvailable(PrintTab, "RTFMsBtn", "RTF Manuscript...", "Output RTF formatted manuscript.", "rtf");
    addNotAvailable(PrintTab, "ToPDFBtn", "Print to PDF...", "Output puzzle in PDF formats.", "pdf");

    // Tools
    QAction* dict = addCommand(ToolsTab, "DictBtn", "Dictionary...", "Open dictionary application.", "dictionary");
    connect(dict, &QAction::triggered, this, &TRoz7MainForm::DictBtnClick);
    QAction* thes = addCommand(ToolsTab, "ThesBtn", "Thesaurus...", "Open thesaurus application.", "thesaurus");
    connect(thes, &QAction::triggered, this, &TRoz7MainForm::ThesBtnClick);
    addNotAvailable(ToolsTab, "CluebankBtn", "Veverivo...", "Open Quadrel Veverivo (Ctrl+B)", "veverivo");
    actions_["CluebankBtn"]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    addAction(actions_["CluebankBtn"]);
    addNotAvailable(ToolsTab, "ScratchBtn", "Scratchpad...", "Open Quadrel Scratchpad.", "scratchpad");
    addNotAvailable(ToolsTab, "MailBtn", "Postrider...", "Open Quadrel Postrider.", "postrider");
    QAction* specs = addCommand(ToolsTab, "GridSpecsBtn", "Specifications",
                                "Update grid Specifications and Analysis information (Ctrl+U).", "specifications");
    specs->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    addAction(specs);
    connect(specs, &QAction::triggered, this, &TRoz7MainForm::GridSpecsBtnClick);

    // Help
    QAction* contents = addCommand(HelpTab, "HelpContents", "Help Contents...", "Contents page of the on-screen Help.",
                                   "help-contents");
    connect(contents, &QAction::triggered, this, [this] { helpViewer()->showContents(); });
    QAction* index = addCommand(HelpTab, "HelpKeywordIndex", "Keyword Index...", "Index page of the on-screen Help.",
                                "keyword-index");
    connect(index, &QAction::triggered, this, [this] { helpViewer()->showIndex(QString()); });
    QAction* about = addCommand(HelpTab, "AboutBtn", "About Quadrel...", "About Quadrel 7.", "about");
    connect(about, &QAction::triggered, this, [this] {
        TRoz7AboutForm form(this);
        form.exec();
    });

    // The status bar's menu while "EDITED" is shown.
    auto* pop = new QMenu(this);
    pop->setObjectName(QStringLiteral("StatBarPop"));
    connect(pop->addAction(QStringLiteral("Save")), &QAction::triggered, this, &TRoz7MainForm::SaveBtnClick);
    connect(pop->addAction(QStringLiteral("Revert to Last Saved")), &QAction::triggered, this,
            &TRoz7MainForm::RevertBtnClick);
    statusPanels_->setEditedMenu(pop);
}

int TRoz7MainForm::currentTab() const { return tabs_->currentIndex(); }

void TRoz7MainForm::selectTab(int index) {
    tabs_->setCurrentIndex(index);
    toolbars_->setCurrentIndex(index);
}

bool TRoz7MainForm::event(QEvent* event) {
    if (event->type() == QEvent::StatusTip) {
        statusPanels_->setPanelText(0, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TRoz7MainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    statusPanels_->update();
}

void TRoz7MainForm::refreshToolButtons() {
    actions_["DictBtn"]->setEnabled(!ReadSetting("DictPath", "").isEmpty());
    actions_["ThesBtn"]->setEnabled(!ReadSetting("ThesPath", "").isEmpty());
}

void TRoz7MainForm::startUp(const QStringList& puzzleArguments) {
    // The children come first: whatever fails later, every command finds them.
    grid_ = new TRoz7GridForm;
    gridWindow_ = grid_->addToArea(*mdi_);
    toolPanel_ = new TToolPanelForm(*grid_);
    toolWindow_ = toolPanel_->addToArea(*mdi_);
    lists_ = new TClueListsForm(*grid_);
    listsWindow_ = lists_->addToArea(*mdi_);
    editor_ = new TRoz7AutoForm(*grid_, *lists_);
    editorWindow_ = editor_->addToArea(*mdi_);
    connect(toolPanel_, &TToolPanelForm::symmetryFound, this, &TRoz7MainForm::setSymmetryButton);
    connect(toolPanel_, &TToolPanelForm::historyActivated, this, &TRoz7MainForm::HistListDblClick);

    PruneHistory();
    refreshToolButtons();
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, screenMetrics().screenWidth,
                                                                  screenMetrics().screenHeight);
    if (ReadSetting("UserDesktop", false)) {
        setGeometry(ReadSetting("UserLeft", 12), ReadSetting("UserTop", 12),
                    ReadSetting("UserWidth", screen.width() - 24), ReadSetting("UserHeight", screen.height() - 24));
    } else {
        setGeometry(screen.left() + 1, screen.top() + 1, screen.width() - 2, screen.height() - 2);
    }
    SlideOn() = ReadSetting("SlideOn", true);
    statusPanels_->setFixedHeight(ScaleByScreenHeight(22));

    placeChildWindows();

    if (!puzzleArguments.isEmpty()) {
        const QString path = QFileInfo(puzzleArguments.first()).absoluteFilePath();
        try {
            LoadPuzzle(path);
            setCurrentPuzzleFile(path);
            ShowLoadedPuzzle();
        } catch (const std::exception& e) {
            // No puzzle is open: nothing may later be saved over that file.
            setCurrentPuzzleFile(QString());
            reportError(e);
        }
    } else if (ReadSetting("OpenLastEdit", 0) == 1) {
        const QString last = ReadSetting("CurrentPuzzle", "");
        if (!last.isEmpty() && QFile::exists(last)) {
            try {
                LoadPuzzle(last);
                setCurrentPuzzleFile(last);
                ShowLoadedPuzzle();
            } catch (const std::exception&) {
                setCurrentPuzzleFile(QString());
            }
        } else {
            OpenMostRecent();
        }
    }
}

void TRoz7MainForm::OpenMostRecent() {
    const QStringList lines = readHistory();
    if (lines.isEmpty())
        return;
    try {
        LoadPuzzle(lines.first());
    } catch (const std::exception&) {
        return; // nothing is open; the puzzle stays in the history
    }
    setCurrentPuzzleFile(lines.first());
    ShowLoadedPuzzle();
}

void TRoz7MainForm::HistListDblClick(const QString& path) {
    if (PuzzleEdited() && !QuerySaveChanges())
        return;
    if (QFileInfo::exists(path)) {
        openPuzzleFile(path);
        return;
    }
    QStringList lines = readHistory();
    lines.removeAll(path);
    writeHistory(lines);
    toolPanel_->fillHistory();
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.instruction = QStringLiteral("Access Error");
    r.text = QStringLiteral("Selected \"%1\" crossword cannot be found and has been removed from the History List.")
                 .arg(withoutExtension(path));
    r.icon = MessageIcon::Information;
    dialogs().showMessage(r);
}

void TRoz7MainForm::placeChildWindows() {
    const int f = FrameThickness();
    gridWindow_->move(f, f);
    const int parked = mdi_->viewport()->width() - 2 * f;
    toolWindow_->move(parked, f);
    toolWindow_->hide();
    editorWindow_->move(parked, f);
    editorWindow_->hide();
    listsWindow_->move(parked, f + editorWindow_->height() + f);
    listsWindow_->hide();
    fitChildHeights();
    mdi_->viewport()->installEventFilter(this);
}

void TRoz7MainForm::fitChildHeights() {
    // The tall children reach down to the status bar whatever the window's size.
    const int f = FrameThickness();
    const int client = mdi_->viewport()->height();
    toolWindow_->resize(toolWindow_->width(), qMax(200, client - toolWindow_->y() - f));
    listsWindow_->resize(listsWindow_->width(), qMax(150, client - listsWindow_->y() - f));
}

bool TRoz7MainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize && toolWindow_)
        fitChildHeights();
    return QMainWindow::eventFilter(watched, event);
}

bool TRoz7MainForm::clueMode() const { return editor_ && !editor_->isMinimised(); }

bool TRoz7MainForm::gridModeShown() const { return !CurrentPuzzleFile().isEmpty() && !isParked(toolPanel_); }

bool TRoz7MainForm::needsPuzzle() {
    if (!CurrentPuzzleFile().isEmpty())
        return true;
    FlashNoPuzzle();
    return false;
}

void TRoz7MainForm::showNotice(const QString& text) {
    statusPanels_->setPanelText(1, text);
    WaitMilliseconds(1000);
    statusPanels_->setPanelText(1, QString());
}

void TRoz7MainForm::FlashNoPuzzle() { showNotice(QStringLiteral("No Puzzle Currently Opened!")); }

void TRoz7MainForm::reportError(const std::exception& error) {
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.text = QString::fromStdString(error.what());
    if (const auto* settings = dynamic_cast<const SettingsError*>(&error); settings && !settings->detail().isEmpty())
        r.text += QStringLiteral("\n\n") + settings->detail();
    r.icon = MessageIcon::Error;
    dialogs().showMessage(r);
}

void TRoz7MainForm::UpdateStatusLine() { statusPanels_->setPanelText(1, statusLineText(Puzzle())); }

void TRoz7MainForm::setSymmetryButton(int mode) {
    QAction* a = actions_["SymmetryBtn"];
    a->setIcon(toolbarIcon(kSymmetryIcons[mode]));
    a->setStatusTip(kSymmetryHints[mode]);
    a->setToolTip(kSymmetryHints[mode]);
    statusPanels_->setPanelText(0, kSymmetryHints[mode]);
}

void TRoz7MainForm::setEditMode(int mode) {
    EditMode() = mode;
    actions_["SquaresBtn"]->setChecked(mode == 1);
    actions_["LettersBtn"]->setChecked(mode == 2);
}

void TRoz7MainForm::ShowLoadedPuzzle() {
    selectTab(EditTab);
    UpdateStatusLine();
    setEditMode(2);
    setSymmetryButton(1);
    WriteSetting("CurrentPuzzle", CurrentPuzzleFile());
    grid_->FormShow();
    grid_->SymmetryMode = 1;
    if (!clueMode()) {
        toolPanel_->FormShow();
    } else {
        editor_->FormShow(SlideOn());
        lists_->FormShow(SlideOn());
        editor_->SelectInLists();
        fitChildHeights();
    }
    AddToHistory(CurrentPuzzleFile());
    toolPanel_->fillHistory();
    mdi_->setActiveSubWindow(gridWindow_);
    grid_->setFocus();
}

bool TRoz7MainForm::saveCurrentPuzzle() {
    try {
        SavePuzzle(CurrentPuzzleFile());
        return true;
    } catch (const std::exception& e) {
        reportError(e);
        return false;
    }
}

bool TRoz7MainForm::QuerySaveChanges() {
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.instruction = QStringLiteral("Attention");
    r.text = QStringLiteral("Puzzle has changed. Save current changes?");
    r.icon = MessageIcon::Question;
    r.buttons = MessageButton::Yes | MessageButton::No | MessageButton::Cancel;
    r.defaultButton = MessageButton::Yes;
    switch (dialogs().showMessage(r)) {
    case MessageButton::Yes:
        // A failed save keeps the changes and stops the command.
        if (!saveCurrentPuzzle())
            return false;
        SetEdited(false);
        return true;
    case MessageButton::No:
        SetEdited(false);
        return true;
    default:
        return false;
    }
}

QString TRoz7MainForm::puzzleDialogFolder() {
    const QString current = QDir::currentPath();
    if (QDir(current) != QDir(QCoreApplication::applicationDirPath()))
        return current;
    const QString folder = GetSpecialFolder(kFolderDocuments) + QStringLiteral("/Quadrel/Puzzles");
    QDir().mkpath(folder);
    return folder;
}

QString TRoz7MainForm::chooseNewPuzzleFile(const QString& title) {
    FileRequest f;
    f.title = title;
    f.directory = puzzleDialogFolder();
    f.fileName = QStringLiteral("untitled.xwd");
    f.defaultSuffix = QStringLiteral("xwd");
    f.filter = QStringLiteral("Quadrel Crossword Puzzle (*.xwd)");
    f.confirmOverwrite = true;
    const QString chosen = dialogs().saveFileName(f);
    if (chosen.isEmpty())
        return {};
    if (!hasPuzzleExtension(chosen)) {
        ShowAttention(QStringLiteral("Not a valid Quadrel puzzle."));
        return {};
    }
    return QFileInfo(chosen).absoluteFilePath();
}

void TRoz7MainForm::ConstructNewItem(int size) {
    if (size == 0) {
        const int index = ReadSetting("DefNewGridSize", 2);
        size = index >= 0 && index < 7 ? kDefaultSizes[index] : 15;
    }
    if (PuzzleEdited() && !QuerySaveChanges())
        return;
    const QString path = chooseNewPuzzleFile(QStringLiteral("New %1\u00D7 puzzle for constructing").arg(size));
    if (!path.isEmpty())
        startNewPuzzle(path, size, 'N');
}

void TRoz7MainForm::startNewPuzzle(const QString& path, int size, char mode) {
    // Built and written apart from the open puzzle, so a file that cannot be
    // written leaves the open puzzle and its file as they were.
    PuzzleRecord fresh = Puzzle(); // mode 'C' keeps its black squares
    try {
        NewPuzzle(size, mode, fresh);
        SavePuzzle(path, fresh);
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    std::memcpy(&Puzzle(), &fresh, sizeof fresh);
    setCurrentPuzzleFile(path);
    ShowLoadedPuzzle();
}

void TRoz7MainForm::openPuzzleFile(const QString& path) {
    try {
        LoadPuzzle(path);
    } catch (const PuzzleFileError& e) {
        const QString previous = CurrentPuzzleFile();
        if (!previous.isEmpty()) {
            // Back to the previous puzzle as saved, as after any other open.
            try {
                LoadPuzzle(previous);
            } catch (const PuzzleFileError&) {
                SetEdited(true); // the record no longer matches a file
            }
            grid_->HighlightDir = 0;
            grid_->FormPaint();
        }
        using Reason = PuzzleFileError::Reason;
        if (e.reason() == Reason::TooShort || e.reason() == Reason::NotAPuzzle)
            ShowAttention(QStringLiteral("Puzzle not in Quadrel format or is corrupt."));
        else
            ShowAttention(QString::fromStdString(e.what()));
        return;
    }
    setCurrentPuzzleFile(path);
    ShowLoadedPuzzle();
}

void TRoz7MainForm::OpenPuzzleBtnClick() {
    if (PuzzleEdited() && !QuerySaveChanges())
        return;
    FileRequest f;
    f.title = QStringLiteral("Open existing puzzle for editing");
    f.directory = puzzleDialogFolder();
    f.defaultSuffix = QStringLiteral("xwd");
    f.filter = QStringLiteral("Quadrel Crossword Puzzle (*.xwd)");
    const QString chosen = dialogs().openFileName(f);
    if (!chosen.isEmpty())
        openPuzzleFile(QFileInfo(chosen).absoluteFilePath());
}

void TRoz7MainForm::SaveBtnClick() {
    if (!needsPuzzle())
        return;
    const QString byline = toolPanel_->bylineText().trimmed();
    if (byline != decodeCp1252(Puzzle().Byline.bytes()))
        Puzzle().Byline.setBytes(encodeCp1252Lossy(byline.left(kBylineCapacity)));
    if (!saveCurrentPuzzle())
        return;
    auto* progress = new TXwdOutputForm(this);
    progress->setText(QStringLiteral("Saving current puzzle ..."));
    progress->showAndRun();
    delete progress;
    SetEdited(false);
}

void TRoz7MainForm::SaveAsBtnClick() {
    if (!needsPuzzle())
        return;
    const QString path = chooseNewPuzzleFile(QStringLiteral("Save the puzzle under a new name"));
    if (path.isEmpty())
        return;
    try {
        SavePuzzle(path);
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    setCurrentPuzzleFile(path);
    SetEdited(false);
    WriteSetting("CurrentPuzzle", path);
    grid_->setWindowTitle(withoutExtension(path));
    AddToHistory(path);
    toolPanel_->fillHistory();
}

void TRoz7MainForm::CopyGridAsBtnClick() {
    if (!needsPuzzle())
        return;
    if (PuzzleEdited() && !QuerySaveChanges())
        return;
    const QString path = chooseNewPuzzleFile(QStringLiteral("New puzzle on the grid of this one"));
    if (!path.isEmpty())
        startNewPuzzle(path, Puzzle().GridSize, 'C');
}

void TRoz7MainForm::RevertBtnClick() {
    if (!needsPuzzle())
        return;
    if (!PuzzleEdited()) {
        showNotice(QStringLiteral("The puzzle has no unsaved changes."));
        return;
    }
    if (SoundLevel() > 0)
        playSound(SoundLevel() == 1 ? SoundEffect::Wave1 : SoundEffect::Wave6);
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.instruction = QStringLiteral("Undo Everything");
    r.text = QStringLiteral("Discard all recent changes and return to last saved puzzle?");
    r.icon = MessageIcon::Question;
    r.buttons = MessageButton::Yes | MessageButton::No;
    r.defaultButton = MessageButton::No;
    if (dialogs().showMessage(r) != MessageButton::Yes)
        return;
    try {
        LoadPuzzle(CurrentPuzzleFile());
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    grid_->HighlightDir = 0;
    grid_->FormPaint();
    if (clueMode()) {
        lists_->BuildLists();
        editor_->RestartWalk();
    }
    GridSpecsBtnClick();
    SetEdited(false);
}

void TRoz7MainForm::SquaresBtnClick() {
    QAction* a = actions_["SquaresBtn"];
    if (!gridModeShown()) {
        a->setChecked(false);
        return;
    }
    if (grid_->HighlightDir != 0)
        grid_->PaintRun(grid_->CursorPos.x(), grid_->CursorPos.y(), Qt::white);
    EditMode() = 1;
    a->setChecked(true);
}

void TRoz7MainForm::LettersBtnClick() {
    QAction* a = actions_["LettersBtn"];
    if (!gridModeShown()) {
        a->setChecked(false);
        return;
    }
    EditMode() = 2;
    a->setChecked(true);
}

void TRoz7MainForm::SymmetryBtnClick() {
    if (!actions_["SquaresBtn"]->isChecked() || !grid_)
        return;
    const int next = (grid_->SymmetryMode + 1) % 3;
    grid_->SymmetryMode = next;
    setSymmetryButton(next);
}

void TRoz7MainForm::MouseBtnClick() {
    if (!grid_)
        return;
    grid_->SwapButtons = !grid_->SwapButtons;
    actions_["MouseBtn"]->setIcon(toolbarIcon(grid_->SwapButtons ? "mouse-swapped" : "mouse-normal"));
}

void TRoz7MainForm::ShowGuidesBtnClick() {
    if (!needsPuzzle())
        return;
    QAction* a = actions_["ShowGuidesBtn"];
    const bool show = a->text() == QLatin1String("Show Guidelines");
    a->setText(show ? QStringLiteral("Hide Guidelines") : QStringLiteral("Show Guidelines"));
    a->setIconText(a->text());
    grid_->ShowGuidelines = show;
    grid_->FormPaint();
}

void TRoz7MainForm::GridSpecsBtnClick() {
    if (!needsPuzzle())
        return;
    UpdateStatusLine();
    toolPanel_->RefreshStatistics();
}

void TRoz7MainForm::AutoclueBtnClick() {
    if (!needsPuzzle())
        return;
    QAction* a = actions_["AutoclueBtn"];
    const int parked = mdi_->width() - 2 * FrameThickness();
    if (!clueMode()) {
        park(toolPanel_, parked);
        editor_->FormShow(SlideOn());
        lists_->FormShow(SlideOn());
        editor_->SelectInLists();
        fitChildHeights();
        // Clicks on the grid select entries while the clues are written.
        setEditMode(0);
        a->setText(QStringLiteral("Edit Grid..."));
        a->setIconText(a->text());
        a->setStatusTip(QStringLiteral("Open grid construction / edit window."));
        a->setIcon(toolbarIcon(QStringLiteral("edit-grid")));
        editor_->focusClue();
    } else {
        editor_->CloseEditorTools();
        editor_->minimiseTo(parked);
        lists_->minimiseTo(parked);
        toolPanel_->FormShow();
        setEditMode(2);
        a->setText(QStringLiteral("Edit Clues..."));
        a->setIconText(a->text());
        a->setStatusTip(QStringLiteral("Open puzzle clue edit windows."));
        a->setIcon(toolbarIcon(QStringLiteral("edit-clues")));
        grid_->setFocus();
    }
    a->setToolTip(a->statusTip());
}

void TRoz7MainForm::PrnSetupBtnClick() {
    QPrintDialog dialog(&sharedPrinter(), this);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // This only chooses the printer; nothing is printed on OK.
    if (auto* box = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}

void TRoz7MainForm::DictBtnClick() {
    if (!LaunchTool(ReadSetting("DictPath", "")))
        ShowAttention(QStringLiteral("Dictionary path not properly configured in Tools section of Preferences."));
}

void TRoz7MainForm::ThesBtnClick() {
    if (!LaunchTool(ReadSetting("ThesPath", "")))
        ShowAttention(QStringLiteral("Thesaurus path not properly configured in Tools section of Preferences."));
}

HelpViewer* TRoz7MainForm::helpViewer() {
    if (!help_)
        help_ = new HelpViewer(this);
    return help_;
}

void TRoz7MainForm::closeEvent(QCloseEvent* event) {
    if (PuzzleEdited() && !QuerySaveChanges()) {
        event->ignore();
        return;
    }
    if (help_)
        help_->close();
    event->accept();
}

} // namespace quadrel
