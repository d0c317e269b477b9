/*
 * A toolbar of clue-bank actions for the clue editor, working on the bank that sessionBank shares
 * and on the PuzzleDocument it was given. It reads the editor only through the Editor callbacks.
 * openDatabase builds one ClueDatabaseWindow and holds it in a QPointer, which reads null once the
 * window has deleted itself. entryShown and updateAddBtn keep that window and AddBtn in step with
 * the current entry. addClue writes to the bank and speedClue writes to the record; each shows a
 * ClueBankError in an error box.
 */
#include "clue_bank_bar.h"

#include "child_windows.h"
#include "clue_bank.h"
#include "clue_database_window.h"
#include "clue_icons.h"
#include "cp1252.h"
#include "dialog_seam.h"
#include "puzzle_document.h"
#include "screen_metrics.h"
#include "speed_clue.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace quadrel {

namespace {

// One error box with the given title, for bank failures the bar catches.
void tellError(const QString& title, const QString& text) {
    MessageRequest r;
    r.title = title;
    r.text = text;
    r.icon = MessageIcon::Error;
    dialogs().showMessage(r);
}

} // namespace

ClueBankBar::ClueBankBar(PuzzleDocument& document, Editor editor, QWidget* anchor, QWidget* parent)
    : QToolBar(parent)
    , document_(document)
    , editor_(std::move(editor))
    , anchor_(anchor) {
    setObjectName(QStringLiteral("ClueBar"));
    setIconSize(QSize(24, 24));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    CluesBtn = addClueButton(this, "CluesBtn", ClueIcon::ClueDatabase, QStringLiteral("Open clue database"));
    AddBtn = addClueButton(this, "AddBtn", ClueIcon::AddToDatabase, QStringLiteral("Add definition to clue database."));
    addSeparator();
    RoboBtn = addClueButton(this, "RoboBtn", ClueIcon::SpeedClue, QStringLiteral("Speed clue."));
    AddBtn->setEnabled(false);
    connect(CluesBtn, &QAction::triggered, this, &ClueBankBar::openDatabase);
    connect(AddBtn, &QAction::triggered, this, &ClueBankBar::addClue);
    connect(RoboBtn, &QAction::triggered, this, &ClueBankBar::speedClue);
}

ClueBankBar::~ClueBankBar() { closeDatabase(); }

void ClueBankBar::closeDatabase() {
    // Deleting the MDI frame deletes the window inside it; the QPointer then reads null, so the
    // next openDatabase builds a new window.
    if (bankForm_)
        delete frameOf(bankForm_);
    AddBtn->setEnabled(false);
    AddBtn->setStatusTip(QString());
}

void ClueBankBar::entryShown() {
    if (bankForm_)
        bankForm_->showWord(editor_.shownWord());
    updateAddBtn();
}

void ClueBankBar::updateAddBtn() {
    const QString clue = editor_.clue().trimmed();
    const QString word = editor_.word();
    bool can = false;
    // The bar must be visible, and the clue and word must not be empty. A word holding '?' or a
    // NUL character is unfinished.
    if (isVisibleTo(parentWidget()) && !clue.isEmpty() && !word.isEmpty() && !word.contains(u'?') &&
        !word.contains(QChar(0))) {
        // The quiet lookup never makes a bank file just to set a button, and it shows no error of
        // its own.
        if (ClueBank* bank = sessionBank(false, true)) {
            try {
                can = !bank->contains(word, clue);
            } catch (const ClueBankError&) {
                can = true; // pressing it says what is wrong with the bank
            }
        }
    }
    AddBtn->setEnabled(can);
    AddBtn->setStatusTip(can ? QStringLiteral("Add definition to clue database.") : QString());
}

void ClueBankBar::openDatabase() {
    // With create set, a missing bank is made in the data folder. sessionBank has already reported
    // a failed open, so this method just returns.
    ClueBank* bank = sessionBank(true);
    if (!bank)
        return;
    show();
    // Only the first call builds the window. When the editor's frame is not parked, the new window
    // goes just below it, one frame thickness lower.
    if (!bankForm_) {
        bankForm_ = new ClueDatabaseWindow(*bank);
        bankForm_->setUseClue(editor_.useClue);
        connect(bankForm_, &ClueDatabaseWindow::bankChanged, this, &ClueBankBar::updateAddBtn);
        if (QMdiArea* area = areaOf(anchor_)) {
            QMdiSubWindow* sub = bankForm_->addToArea(*area);
            const QWidget* frame = frameOf(anchor_);
            if (!isParked(anchor_))
                sub->move(frame->x(), frame->y() + frame->height() + FrameThickness());
        }
    }
    frameOf(bankForm_)->show();
    frameOf(bankForm_)->raise();
    // Without a current entry, the window keeps the search it already showed.
    if (!editor_.word().isEmpty())
        bankForm_->showWord(editor_.shownWord());
    bankForm_->focusAnswer();
    Q_EMIT databaseOpened();
}

void ClueBankBar::reset() {
    CluesBtn->setStatusTip(QStringLiteral("Open clue database"));
    AddBtn->setEnabled(false);
    AddBtn->setStatusTip(QString());
}

void ClueBankBar::addClue() {
    ClueBank* bank = sessionBank(false);
    const QString clue = editor_.clue().trimmed();
    const QString word = editor_.word();
    if (!bank || clue.isEmpty() || word.isEmpty())
        return;
    // The source is the file name, then the byline in parentheses, as "grid.xwd (the byline)".
    // Either part may be missing, and then no blank separates them.
    QString source = document_.isOpen() ? QFileInfo(document_.path()).fileName() : QString();
    const QString byline = decodeCp1252(document_.record().Byline.bytes()).trimmed();
    if (!byline.isEmpty())
        source += (source.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("(%1)").arg(byline);
    try {
        // A clue already in the bank only raises its count. A failure leaves the bank as it was
        // and is reported.
        bank->add(word, clue, source);
    } catch (const ClueBankError& e) {
        tellError(QStringLiteral("Clue database"), e.message());
    }
    // After a successful add, contains is true, so AddBtn turns off; an open window runs its
    // search again to show the new count or line.
    updateAddBtn();
    if (bankForm_)
        bankForm_->search();
    editor_.focusClue();
}

void ClueBankBar::speedClue() {
    ClueBank* bank = sessionBank(false);
    if (!bank)
        return;
    SpeedClue done;
    try {
        // Nothing in the document changes until speedClue returns, so a bank error part way
        // through leaves the puzzle as it was.
        done = quadrel::speedClue(document_.record(), *bank);
    } catch (const ClueBankError& e) {
        tellError(QStringLiteral("Speed clue"), e.message());
        return;
    }
    // The record is replaced only when a clue was filled. The breakTypingRun calls on both sides
    // keep this change apart from any run of typing around it.
    if (done.filled > 0) {
        document_.breakTypingRun();
        document_.replaceRecord(done.record, QStringLiteral("Speed Clue"));
        document_.breakTypingRun();
    }
    // The report is shown even when nothing was filled, so the user learns why.
    MessageRequest r;
    r.title = QStringLiteral("Speed clue");
    r.icon = MessageIcon::Information;
    r.text = speedClueReport(done);
    dialogs().showMessage(r);
}

} // namespace quadrel
