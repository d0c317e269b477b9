/*
 * The clue database window, plus the one bank that a session shares. gBank holds at most one open
 * ClueBank and reopens only when the setting names another path. sessionBank hands that bank to
 * the toolbar, which passes it to each window it builds. The window searches the bank from its two
 * boxes into a list of editable lines, each line carrying its bank id under kIdRole. It writes
 * back edits, deletions, harvests and imports, and writes exports. Each bank call runs inside
 * guarded, which turns a ClueBankError into a status line and a message box. bankChanged follows
 * each change so the toolbar can update AddBtn.
 */
#include "clue_database_window.h"

#include "bank_csv.h"
#include "child_windows.h"
#include "dialog_seam.h"
#include "progress_task.h"
#include "speed_clue.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressDialog>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <memory>

namespace quadrel {

namespace {

// The session's one open bank, made by sessionBank and dropped by closeSessionBank or when another
// path replaces it.
std::unique_ptr<ClueBank> gBank;
// Set through setRecentPuzzlesSource. While it is unset, RecentBtn is hidden and harvestRecent
// does nothing.
std::function<QStringList()> gRecentPuzzles;

void bankError(const QString& text) {
    MessageRequest r;
    r.title = QStringLiteral("Clue database");
    r.text = text;
    r.icon = MessageIcon::Error;
    dialogs().showMessage(r);
}

constexpr int kIdRole = Qt::UserRole;

QString counted(qsizetype n, const QString& thing) {
    // counted(1, "clue") gives "1 clue" and counted(3, "clue") gives "3 clues"; zero takes the
    // plural too.
    return QStringLiteral("%1 %2%3").arg(n).arg(thing, n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

ClueBank* sessionBank(bool create, bool quiet) {
    // An empty path means no bank is named and create was false, so there is nothing to open.
    const QString path = bankDataFile(create);
    if (path.isEmpty())
        return nullptr;
    if (gBank && gBank->path() == path)
        return gBank.get();
    // A quiet look (the AddBtn state) never makes a file or a folder.
    if (quiet && !QFileInfo::exists(path))
        return nullptr;
    // The old bank is closed before the new one opens, so a failed open leaves gBank empty rather
    // than holding the bank of the old path.
    gBank.reset();
    try {
        gBank = std::make_unique<ClueBank>(path);
    } catch (const ClueBankError& e) {
        // A quiet call fails silently: the caller only sets a button from the result.
        if (!quiet)
            bankError(e.message());
        return nullptr;
    }
    return gBank.get();
}

void closeSessionBank() { gBank.reset(); }

void setRecentPuzzlesSource(std::function<QStringList()> source) { gRecentPuzzles = std::move(source); }

ClueDatabaseWindow::ClueDatabaseWindow(ClueBank& bank, QWidget* parent) : QWidget(parent), bank_(bank) {
    setObjectName(QStringLiteral("ClueBankForm"));
    setObjectName(QStringLiteral("CluebankForm"));
    setWindowTitle(QStringLiteral("Veverivo"));
    // WA_DeleteOnClose: closing the window deletes it, which clears the toolbar's QPointer to it.
    setAttribute(Qt::WA_DeleteOnClose);

    AnswerEdit = new QLineEdit(this);
    AnswerEdit->setObjectName(QStringLiteral("AnswerEdit"));
    AnswerEdit->setPlaceholderText(QStringLiteral("Answer (? for any letter)"));
    WordsEdit = new QLineEdit(this);
    WordsEdit->setObjectName(QStringLiteral("WordsEdit"));
    WordsEdit->setPlaceholderText(QStringLiteral("Words in the clue"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(AnswerEdit, 1);
    boxes->addWidget(WordsEdit, 2);

    ClueList = new QTreeWidget(this);
    ClueList->setObjectName(QStringLiteral("ClueList"));
    ClueList->setHeaderLabels({QStringLiteral("Answer"), QStringLiteral("Clue"), QStringLiteral("Used"),
                               QStringLiteral("Source"), QStringLiteral("Date")});
    ClueList->setRootIsDecorated(false);
    ClueList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Editing starts with F2 or a slow second click, so a double click still picks.
    ClueList->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    ClueList->header()->resizeSection(AnswerColumn, 110);
    ClueList->header()->resizeSection(ClueColumn, 300);
    ClueList->header()->resizeSection(CountColumn, 45);
    ClueList->installEventFilter(this);

    UseBtn = new QPushButton(QStringLiteral("&Use"), this);

    UseBtn->setObjectName(QStringLiteral("UseBtn"));
    DeleteBtn = new QPushButton(QStringLiteral("&Delete"), this);
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    HarvestBtn = new QPushButton(QStringLiteral("&Harvest..."), this);
    HarvestBtn->setObjectName(QStringLiteral("HarvestBtn"));
    RecentBtn = new QPushButton(QStringLiteral("Harvest &Recent"), this);
    RecentBtn->setObjectName(QStringLiteral("RecentBtn"));
    RecentBtn->setToolTip(QStringLiteral("Add every clue of the recent puzzles"));
    // Decided once, here: a source set later does not show the button on a window that already
    // exists.
    RecentBtn->setVisible(bool(gRecentPuzzles));
    ImportBtn = new QPushButton(QStringLiteral("&Import..."), this);
    ImportBtn->setObjectName(QStringLiteral("ImportBtn"));
    ExportBtn = new QPushButton(QStringLiteral("E&xport..."), this);
    ExportBtn->setObjectName(QStringLiteral("ExportBtn"));
    UseBtn->setToolTip(QStringLiteral("Put the clue into the clue editor (Enter, double click)"));
    DeleteBtn->setToolTip(QStringLiteral("Remove the chosen clues from the bank (Delete)"));
    HarvestBtn->setToolTip(QStringLiteral("Add every clue of a folder of puzzles"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {UseBtn, DeleteBtn, HarvestBtn, RecentBtn, ImportBtn, ExportBtn}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    StatusLbl = new QLabel(this);
    StatusLbl->setObjectName(QStringLiteral("StatusLbl"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(ClueList, 1);
    layout->addLayout(buttons);
    layout->addWidget(StatusLbl);
    resize(620, 340);

    // These fire on textEdited, not textChanged, so showWord's setText triggers no search;
    // showWord then runs search once itself.
    connect(AnswerEdit, &QLineEdit::textEdited, this, [this] { search(); });
    connect(WordsEdit, &QLineEdit::textEdited, this, [this] { search(); });
    // Return in the answer box uses the current line, which after each search is the first, most
    // used clue.
    connect(AnswerEdit, &QLineEdit::returnPressed, this, [this] { useClue(ClueList->currentItem()); });
    // Not itemActivated: some desktops activate on a single click, which would
    // put a clue in while the user only looks.
    connect(ClueList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { useClue(item); });
    // itemChanged also fires while search fills the list; filling_ makes lineEdited ignore those
    // calls.
    connect(ClueList, &QTreeWidget::itemChanged, this, &ClueDatabaseWindow::lineEdited);
    connect(UseBtn, &QPushButton::clicked, this, [this] { useClue(ClueList->currentItem()); });
    connect(DeleteBtn, &QPushButton::clicked, this, &ClueDatabaseWindow::deleteSelected);
    connect(HarvestBtn, &QPushButton::clicked, this, &ClueDatabaseWindow::harvestFolder);
    connect(RecentBtn, &QPushButton::clicked, this, &ClueDatabaseWindow::harvestRecent);
    connect(ImportBtn, &QPushButton::clicked, this, &ClueDatabaseWindow::importCsv);
    connect(ExportBtn, &QPushButton::clicked, this, &ClueDatabaseWindow::exportCsv);
    // The first search, with both boxes empty, only shows the hint in the status line.
    search();
}

QMdiSubWindow* ClueDatabaseWindow::addToArea(QMdiArea& area) {
    QMdiSubWindow* sub = addToolChild(area, this);
    // Unlike the editor's own tools, the user closes this window when done with it.
    sub->setWindowFlags(sub->windowFlags() | Qt::WindowCloseButtonHint);
    // Room for the answer, the clue and how often it was used.
    sub->resize(qMax(sub->width(), 660), qMax(sub->height(), 380));
    return sub;
}


void ClueDatabaseWindow::showWord(const QString& word) {
    QString pattern;
    for (QChar ch : word)
        pattern += ch.isLetterOrNumber() ? ch : u'?';
    AnswerEdit->setText(pattern);
    WordsEdit->clear();
    search();
}

// Returns whether work finished. On a ClueBankError, the message goes both to the status line and
// to a message box. Other exceptions pass through.
bool ClueDatabaseWindow::guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const ClueBankError& e) {
        tell(e.message(), true);
        bankError(e.message());
        return false;
    }
}

void ClueDatabaseWindow::tell(const QString& text, bool error) {
    StatusLbl->setText(text);
    StatusLbl->setStyleSheet(error ? QStringLiteral("color: maroon") : QString());
}

// With words, byWords runs first and the answer pattern only filters what it returned, so the
// limit applies before the filter. With both boxes empty, found stays empty and the list is just
// cleared.
void ClueDatabaseWindow::search() {
    std::vector<BankClue> found;
    const QString answer = AnswerEdit->text().trimmed();
    const QString words = WordsEdit->text().trimmed();
    if (!guarded([&] {
            if (!words.isEmpty()) {
                found = bank_.byWords(words);
                // Both boxes: the answer narrows what the words found.
                if (!answer.isEmpty()) {
                    std::erase_if(found, [&](const BankClue& c) {
                        // bankAnswer upper-cases the typed pattern and drops blanks, so "c ?t"
                        // becomes "C?T". A clue matches when the lengths agree and each letter
                        // other than '?' matches at its place.
                        const QString p = bankAnswer(answer);
                        if (c.answer.size() != p.size())
                            return true;
                        for (int i = 0; i < p.size(); ++i)
                            if (p[i] != u'?' && p[i] != c.answer[i])
                                return true;
                        return false;
                    });
                }
            } else if (!answer.isEmpty()) {
                found = bank_.byAnswer(answer);
            }
        }))
        return;
    // Guards the items added below against lineEdited, which would otherwise write each new line
    // back to the bank.
    filling_ = true;
    ClueList->clear();
    QList<QTreeWidgetItem*> items;
    for (const BankClue& c : found) {
        auto* item = new QTreeWidgetItem({c.answer, c.clue, QString::number(c.count), c.source, c.date});
        item->setData(0, kIdRole, c.id);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setTextAlignment(CountColumn, Qt::AlignRight | Qt::AlignVCenter);
        items << item;
    }
    ClueList->addTopLevelItems(items);
    // The first line, the most used clue, becomes current, so Return, Use and a double click pick
    // it by default.
    if (!items.isEmpty())
        ClueList->setCurrentItem(items.front());
    filling_ = false;
    if (answer.isEmpty() && words.isEmpty())
        tell(QStringLiteral("Type an answer or words of a clue."), false);
    else
        tell(found.empty() ? QStringLiteral("No clues found.") : counted(qsizetype(found.size()), QStringLiteral("clue")) + u'.',
             false);
}

void ClueDatabaseWindow::useClue(QTreeWidgetItem* item) {
    if (!item)
        return;
    // As a bank written before control characters were kept as blanks may hold them.
    const QString clue = bankText(item->text(ClueColumn));
    // Cut or thinned out, the clue would say something else than the bank's.
    if (const QString problem = puzzleClueProblem(clue); !problem.isEmpty()) {
        tell(QStringLiteral("This clue cannot be used: %1. Shorten it here first (F2 edits it).").arg(problem), true);
        return;
    }
    // useClue_ is the editor's callback; it returns false when no entry is open to take the clue.
    if (!useClue_ || !useClue_(clue)) {
        tell(QStringLiteral("Open the clue editor on an entry to use a clue."), true);
        return;
    }
    tell(QStringLiteral("Clue used."), false);
}

void ClueDatabaseWindow::lineEdited(QTreeWidgetItem* item, int column) {
    // Only the answer and clue columns reach the bank. An edited count, source or date is replaced
    // when search rebuilds the list below.
    if (filling_ || (column != AnswerColumn && column != ClueColumn))
        return;
    const qint64 id = item->data(0, kIdRole).toLongLong();
    bool ok = false;
    guarded([&] { ok = bank_.edit(id, item->text(AnswerColumn), item->text(ClueColumn)); });
    if (!ok)
        tell(QStringLiteral("An answer and a clue cannot be empty."), true);
    // The line may have merged with a twin, or been refused: show the bank as it is.
    const QString text = StatusLbl->text();
    const bool error = !ok;
    search();
    if (error)
        tell(text, true);
    Q_EMIT bankChanged();
}

void ClueDatabaseWindow::deleteSelected() {
    const QList<QTreeWidgetItem*> chosen = ClueList->selectedItems();
    if (chosen.isEmpty())
        return;
    MessageRequest r;
    r.title = QStringLiteral("Clue database");
    // A single clue is named by its text; several are named by their count. No is the default, so
    // Return in the box keeps the clues.
    r.text = chosen.size() == 1 ? QStringLiteral("Delete the clue \"%1\"?").arg(chosen.front()->text(ClueColumn))
                                : QStringLiteral("Delete %1 clues?").arg(chosen.size());
    r.icon = MessageIcon::Question;
    r.buttons = MessageButton::Yes | MessageButton::No;
    r.defaultButton = MessageButton::No;
    if (dialogs().showMessage(r) != MessageButton::Yes)
        return;
    guarded([&] {
        // All removals run as one transaction: a failure part way through keeps every chosen clue.
        bank_.transaction([&] {
            for (QTreeWidgetItem* item : chosen)
                bank_.remove(item->data(0, kIdRole).toLongLong());
        });
    });
    search();
    Q_EMIT bankChanged();
}

void ClueDatabaseWindow::harvestFolder() {
    FileRequest request;
    request.title = QStringLiteral("Harvest clues: choose a puzzle in the folder");
    request.filter = QStringLiteral("Quadrel Crossword Puzzle (*.xwd)");
    const QString chosen = dialogs().openFileName(request);
    if (chosen.isEmpty())
        return;
    // Any puzzle picked stands for its folder: every .xwd file in that folder and its subfolders
    // is harvested, the picked file among them.
    harvestFiles(puzzleFilesIn(QFileInfo(chosen).absolutePath()));
}

void ClueDatabaseWindow::harvestRecent() {
    if (!gRecentPuzzles)
        return;
    QStringList files;
    // Recent paths that no longer name a file are dropped before harvesting.
    for (const QString& path : gRecentPuzzles())
        if (QFileInfo(path).isFile())
            files << path;
    harvestFiles(files);
}

void ClueDatabaseWindow::harvestFiles(const QStringList& files) {
    HarvestResult result;
    guarded([&] {
        // The window waits (and repaints) while a worker reads the puzzles;
        // nothing else uses the bank meanwhile.
        const std::optional<HarvestResult> done = runWithProgress<HarvestResult>(
            this, QStringLiteral("Harvest"), QStringLiteral("Harvesting clues..."),
            [this, files](QPromise<HarvestResult>& promise, const std::atomic<bool>& cancelled) {
                // The callback runs on the worker. It moves the progress range and value, and
                // returning false once cancelled is set makes harvest stop and keep what it has
                // added so far.
                promise.addResult(bank_.harvest(files, [&](int at, int total) {
                    promise.setProgressRange(0, total);
                    promise.setProgressValue(at);
                    return !cancelled;
                }));
            });
        // Without a result, or after a bank error, result keeps its zeros, and the status line
        // says "0 clues from 0 puzzles."
        if (done)
            result = *done;
    });
    search();
    tell(QStringLiteral("%1 from %2%3.")
             .arg(counted(result.clues, QStringLiteral("clue")), counted(result.puzzles, QStringLiteral("puzzle")),
                  result.cancelled ? QStringLiteral(" (cancelled)") : QString()),
         false);
    Q_EMIT bankChanged();
}

void ClueDatabaseWindow::importCsv() {
    FileRequest request;
    request.title = QStringLiteral("Import clues");
    request.filter = QStringLiteral("Comma-separated values (*.csv)");
    const QString path = dialogs().openFileName(request);
    if (path.isEmpty())
        return;
    // Progress counts in thousandths of the file: at 250 of 1000 bytes the bar shows 250, and an
    // empty file shows full at once. The dialog appears only if the work lasts over 300 ms.
    QProgressDialog progress(QStringLiteral("Importing clues..."), QStringLiteral("Cancel"), 0, 1000, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    BankImport done;
    const bool imported = guarded([&] {
        done = importBankCsv(bank_, path, [&](qint64 at, qint64 size) {
            progress.setValue(size > 0 ? int(at * 1000 / size) : 1000);
            return !progress.wasCanceled();
        });
    });
    // The dialog is closed before any error or result is shown.
    progress.reset();
    if (!imported)
        return;
    // A cancelled import runs no search and emits no bankChanged; the status line alone reports
    // it.
    if (done.cancelled) {
        tell(QStringLiteral("Import cancelled: the bank is as it was."), false);
        return;
    }
    search();
    tell(bankImportReport(done) + u'.', false);
    Q_EMIT bankChanged();
}

void ClueDatabaseWindow::exportCsv() {
    FileRequest request;
    request.title = QStringLiteral("Export clues");
    request.fileName = QStringLiteral("clues.csv");
    request.defaultSuffix = QStringLiteral("csv");
    request.filter = QStringLiteral("Comma-separated values (*.csv)");
    const QString path = dialogs().saveFileName(request);
    if (path.isEmpty())
        return;
    int n = 0;
    // The count is shown only when the export finished; guarded has already reported a failure.
    if (guarded([&] { n = exportBankCsv(bank_, path); }))
        tell(counted(n, QStringLiteral("clue")) + QStringLiteral(" exported."), false);
}

bool ClueDatabaseWindow::eventFilter(QObject* watched, QEvent* event) {
    // While a line is edited the keys go to its editor, not here.
    if (watched == ClueList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Delete and Return on the list are handled here and not passed on, so Return never starts
        // editing a line.
        if (key == Qt::Key_Delete) {
            deleteSelected();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            useClue(ClueList->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Puts the keys in the answer box, ready for a new pattern.
void ClueDatabaseWindow::focusAnswer() { AnswerEdit->setFocus(); }

} // namespace quadrel
