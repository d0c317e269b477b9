/*
 * Edits the clue of one grid entry at a time and writes each change into the puzzle record through
 * the document, so edits join the puzzle's undo history. `walk_` moves between entries, and
 * `finishWalk` turns each walk outcome into a shown entry, an end-of-clues notice, a word-limit
 * warning or an empty box. Signals from the grid view, the document and the settings announcer
 * keep the box and labels in step with the highlight, with undo and with a replaced record. A
 * validator, the paste path and the bank path all keep clue text within Windows-1252. `FormShow`
 * loads the settings and starts the walk before any navigation.
 */
#include "clue_editor.h"

#include "special_characters_palette.h"
#include "clue_bank_bar.h"
#include "clue_database_window.h"
#include "clue_icons.h"
#include "clue_text.h"
#include "colour_names.h"
#include "cp1252.h"
#include "dialog_seam.h"
#include "grid_editing.h"
#include "grid_view.h"
#include "child_windows.h"
#include "puzzle_state.h"
#include "screen_metrics.h"
#include "quadrel_error.h"
#include "settings.h"
#include "sound_seam.h"
#include "speed_clue.h"
#include "wait.h"

#include <QAction>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QValidator>

#include <functional>

namespace quadrel {

namespace {

// The left inset of the labels and edit box, and the inset on each side of the edit box; the
// toolbar sits at half of it.
constexpr int kMargin = 8;
constexpr int kEditTop = 28;
// How long a notice stays before its timer hides it, unless a newer notice has replaced the text
// by then.
constexpr int kNoticeMilliseconds = 2500;
const QColor kNavy(0, 0, 128);

// Lets into the clue only what the record can hold: tabs and line breaks of
// pasted text become spaces; a text with a character outside Windows-1252 is
// refused whole, and the editor says why.
class ClueTextValidator : public QValidator {
public:
    // `refused` gets the first unstorable character; the editor passes it on as a red notice.
    ClueTextValidator(std::function<void(const QString&)> refused, QObject* parent)
        : QValidator(parent)
        , refused_(std::move(refused)) {}

    // Changes the text in place. Every character below 0x20 becomes a space, so "a<tab>b" passes
    // as "a b". The text is then checked whole, and any unstorable character makes it Invalid. It
    // never answers Intermediate, so QLineEdit either takes the whole edit or keeps the old text.
    State validate(QString& input, int&) const override {
        for (QChar& ch : input) {
            if (ch.unicode() < 0x20)
                ch = u' ';
        }
        const QString bad = firstUnstorableCharacter(input);
        if (bad.isEmpty())
            return Acceptable;
        refused_(bad);
        return Invalid;
    }

private:
    std::function<void(const QString&)> refused_;
};

// A navy 8-point Arial label owned by `parent`, named so that it can be found by object name.
QLabel* label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(8);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kNavy);
    l->setPalette(p);
    return l;
}

// Copies the palette, changes one role and sets it back, so the widget's other colours stay as
// they were.
void setTextColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

} // namespace

// The height is fixed to the design height, so only the width can change. The box stays disabled
// and the count and bank controls stay hidden until settings are loaded and an entry is shown.
ClueEditor::ClueEditor(GridView& grid, QWidget* parent)
    : QWidget(parent)
    , document_(grid.document())
    , record_(document_.record())
    , grid_(grid)
    , walk_(record_) {
    setObjectName(QStringLiteral("Roz7AutoForm"));
    setWindowTitle(QStringLiteral("Dovazovu"));
    resize(kDesignWidth, kDesignHeight);
    setFixedHeight(kDesignHeight);

    ClueLbl = label(this, "ClueLbl");
    CountLbl = label(this, "CountLbl");
    NumLbl = label(this, "NumLbl");
    NoticeLbl = label(this, "NoticeLbl");
    setTextColour(NoticeLbl, QPalette::WindowText, Qt::red);
    // Stays hidden until `showNotice` sets a text.
    NoticeLbl->hide();

    CtBtn = new QToolButton(this);
    CtBtn->setObjectName(QStringLiteral("CtBtn"));
    CtBtn->setAutoRaise(true);
    CtBtn->setText(QStringLiteral("+"));
    CtBtn->setFixedSize(16, 16);
    CtBtn->setStatusTip(QStringLiteral("Add the letter count to the clue (Ctrl+N)."));
    CtBtn->setAccessibleName(QStringLiteral("Add the letter count to the clue"));
    // Does nothing while counts are off, because `appendLetterCount` returns early.
    connect(CtBtn, &QToolButton::clicked, this, [this] { appendLetterCount(); });

    DefEdit = new QLineEdit(this);
    DefEdit->setObjectName(QStringLiteral("DefEdit"));
    // This caps characters; `storeClue` also cuts the encoded bytes to the same capacity.
    DefEdit->setMaxLength(kClueCapacity);
    // Parented to the edit box, so it is deleted with it.
    DefEdit->setValidator(new ClueTextValidator([this](const QString& ch) { refuse(ch); }, DefEdit));
    setTextColour(DefEdit, QPalette::Base, Qt::white);
    // `eventFilter` handles ShortcutOverride, KeyPress and FocusOut for this box.
    DefEdit->installEventFilter(this);
    // Every change is written to the record, whether typed, pasted, set by `ShowEntry` or picked
    // from the bank. Places that set the text without storing it block the box's signals.
    connect(DefEdit, &QLineEdit::textChanged, this, [this] { storeClue(); });

    ToolBar1 = clueToolBar(this, "ToolBar1");
    PrevBtn = addClueButton(ToolBar1, "PrevBtn", ClueIcon::Previous, QStringLiteral("Previous definition."));
    NextBtn = addClueButton(ToolBar1, "NextBtn", ClueIcon::Next, QStringLiteral("Next definition."));
    BlankBtn = addClueButton(ToolBar1, "BlankBtn", ClueIcon::NextBlank, QStringLiteral("Next undefined word."));
    ToolBar1->addSeparator();
    InsertBtn = addClueButton(ToolBar1, "InsertBtn", ClueIcon::Paste, QStringLiteral("Paste."));
    CharsBtn = addClueButton(ToolBar1, "CharsBtn", ClueIcon::SpecialCharacters,
                      QStringLiteral("Insert special character."));
    connect(PrevBtn, &QAction::triggered, this, [this] { previousEntry(); });
    connect(NextBtn, &QAction::triggered, this, [this] { nextEntry(); });
    connect(BlankBtn, &QAction::triggered, this, [this] { nextEntryWithoutClue(); });
    connect(InsertBtn, &QAction::triggered, this, [this] { insertClipboardText(); });
    connect(CharsBtn, &QAction::triggered, this, [this] { togglePalette(); });

    // The bank bar reaches the editor only through these callbacks. `word` is empty while the box
    // is disabled, so the bar never sees the word of a stale entry.
    ClueBankBar::Editor bankEditor;
    bankEditor.word = [this] { return DefEdit->isEnabled() ? entryWord() : QString(); };
    bankEditor.shownWord = [this] { return ClueLbl->text(); };
    bankEditor.clue = [this] { return DefEdit->text(); };
    bankEditor.useClue = [this](const QString& text) { return useBankClue(text); };
    bankEditor.focusClue = [this] { focusClue(); };
    bankBar_ = new ClueBankBar(document_, std::move(bankEditor), this, this);
    ClueBar = bankBar_;
    // Opening the database can change the bar's size, so the row is laid out again.
    connect(bankBar_, &ClueBankBar::databaseOpened, this, [this] { placeControls(); });
    // `LoadEditorSettings` shows the bar once the BankDataFile setting names a file.
    ClueBar->hide();

    CountLbl->hide();
    CtBtn->hide();
    DefEdit->setEnabled(false);
    placeControls();

    connect(&grid_, &GridView::entryChosen, this, &ClueEditor::GoToGridEntry);
    connect(&document_, &PuzzleDocument::cluesChanged, this, &ClueEditor::followRecord);
    connect(&document_, &PuzzleDocument::recordReplaced, this, [this] { RestartWalk(); });
    // A minimised editor skips the reload. Otherwise the settings are reread inside `runCommand`
    // and the widget is repainted.
    connect(&settingsAnnouncer(), &SettingsAnnouncer::settingsChanged, this, [this] {
        if (!isMinimised()) {
            runCommand([this] {
                LoadEditorSettings();
                update();
            });
        }
    });
}

// The palette is made without a parent in `togglePalette`, so the editor deletes its frame itself
// while the palette still exists.
ClueEditor::~ClueEditor() {
    if (palette_)
        delete frameOf(palette_);
}

// Starts hidden; `FormShow` shows the frame when the editor is needed.
QMdiSubWindow* ClueEditor::addToArea(QMdiArea& area) {
    QMdiSubWindow* sub = addToolChild(area, this);
    // The frame keeps the editor's height: only its width can change.
    sub->adjustSize();
    sub->setFixedHeight(sub->height());
    sub->hide();
    return sub;
}

bool ClueEditor::isMinimised() const {
    return isParked(this);
}

bool ClueEditor::isNormalState() const {
    return !isMinimised() && !frameOf(this)->isMaximized();
}

void ClueEditor::minimiseTo(int left) {
    park(this, left);
}

// ---- showing ----

void ClueEditor::FormShow(bool slide) {
    // Settings are loaded before placing, because fonts and count visibility change sizes. The
    // walk is restarted, then aimed at the entry the grid highlights. With no usable highlight the
    // goal is empty, and the walk just takes the next entry.
    showFrameNormal(this);
    bankBar_->reset();
    LoadEditorSettings();
    PlaceEditor(slide);
    placeControls();
    walk_.restart(threading_);
    const WalkGoal goal = goalAtGridHighlight();
    finishWalk(threading_ ? walk_.ThreadNext(goal) : walk_.WalkNext(goal));
    // Puts the cursor after the last character without selecting anything.
    DefEdit->end(false);
}

// Reads EntryCounts, Threading, the AutoFont font and colour, and BankDataFile. Threading chooses
// `ThreadNext` and `ThreadPrev` over `WalkNext` and `WalkPrev` in every walk.
void ClueEditor::LoadEditorSettings() {
    showCounts_ = ReadSetting(QStringLiteral("EntryCounts"), false);
    threading_ = ReadSetting(QStringLiteral("Threading"), false);
    const FontSetting clue = fontSetting(QStringLiteral("AutoFont"));
    DefEdit->setFont(clue.font);
    setTextColour(DefEdit, QPalette::Text, clue.colour);
    const QString bank = ReadSetting(QStringLiteral("BankDataFile"), "");
    // An empty setting leaves the bar as it is; it is never hidden here.
    if (!bank.isEmpty())
        ClueBar->show();
    CountLbl->setVisible(showCounts_);
    CtBtn->setVisible(showCounts_);
    // Counts switched on show the current entry's at once, not from the next one on.
    followRecord();
    placeControls();
}

// Aligns the top with the grid's frame and gives the editor the client width to the right of the
// grid. Example: client width 1000, grid frame width 400 and F 4 give width 1000 − 400 − 20 = 580,
// with edges passed as 412 and 992.
void ClueEditor::PlaceEditor(bool slide) {
    const int F = FrameThickness();
    QWidget* frame = frameOf(this);
    const QWidget* gridFrame = frameOf(&grid_);
    const int clientWidth = areaClientWidth(this);
    frame->move(frame->x(), gridFrame->y());
    frame->resize(clientWidth - gridFrame->width() - 5 * F, frame->height());
    slideTo(frame, gridFrame->width() + 3 * F, clientWidth - 2 * F, slide);
}

// The number label is right-aligned on the clue label's row, and the edit box spans the width
// between margins. The toolbar sits near the bottom, the bank bar to its right and the notice
// right-aligned and centred on that row. The count is placed last.
void ClueEditor::placeControls() {
    ClueLbl->move(kMargin, clueLabelTop_);
    NumLbl->adjustSize();
    NumLbl->move(width() - kMargin - NumLbl->width(), clueLabelTop_);
    DefEdit->setGeometry(kMargin, kEditTop, width() - 2 * kMargin, DefEdit->sizeHint().height());
    ToolBar1->adjustSize();
    const int barTop = height() - ToolBar1->height() - ScaleByScreenHeight(clueLabelTop_);
    ToolBar1->move(kMargin / 2, barTop);
    ClueBar->adjustSize();
    ClueBar->move(ToolBar1->x() + ToolBar1->width() + kMargin, barTop);
    NoticeLbl->adjustSize();
    NoticeLbl->move(width() - kMargin - NoticeLbl->width(),
                    barTop + (ToolBar1->height() - NoticeLbl->height()) / 2);
    placeCount();
}

// Must follow every change of the clue label's text. The count sits 8 px after the label and the +
// button 2 px after the count, centred on the label's height.
void ClueEditor::placeCount() {
    ClueLbl->adjustSize();
    CountLbl->adjustSize();
    CountLbl->move(ClueLbl->x() + ClueLbl->width() + 8, ClueLbl->y());
    CtBtn->move(CountLbl->x() + CountLbl->width() + 2,
                ClueLbl->y() + (ClueLbl->height() - CtBtn->height()) / 2);
}

void ClueEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

// Shows `walk_.state`, which the caller has already set. `shown_` keeps it as the entry the box
// edits, so a word-limit refusal can fall back to it.
void ClueEditor::ShowEntry(Direction direction) {
    const WalkState& s = walk_.state;
    const bool shown = !isMinimised();
    DefEdit->setEnabled(true);
    // A hidden editor must not take the keys meant for the grid window.
    if (shown && isVisible())
        focusClue();
    // The decoded bytes of the entry's slot. Setting them fires `textChanged` only when the text
    // differs.
    DefEdit->setText(decodeCp1252(record_.clue(s.slot)));
    // Also when the text did not change: the entry may not have recorded its slot yet.
    storeClue();
    DefEdit->end(false);
    // The count is the byte length of the entry's letters: an entry of CAT shows "(3)".
    const QByteArray word = EntryText(record_, s.column, s.row, direction);
    ClueLbl->setText(displayText(word));
    if (shown) {
        // A minimised editor leaves the grid's selection alone.
        document_.setSelection({{s.column, s.row}, direction});
    }
    if (shown)
        bankBar_->entryShown();
    else
        bankBar_->updateAddBtn();
    if (showCounts_)
        CountLbl->setText(QStringLiteral("(%1)").arg(word.size()));
    placeCount();
    // For example, entry 12 going down reads "12  Down".
    NumLbl->setText(QString::number(s.number) +
                    (direction == Direction::Down ? QStringLiteral("  Down") : QStringLiteral("  Across")));
    NumLbl->adjustSize();
    NumLbl->move(width() - kMargin - NumLbl->width(), clueLabelTop_);
    shown_ = s;
}

// An entry whose slot is past `kMaxClueEntries` is refused with the warning, and the walk state is
// left untouched.
bool ClueEditor::ShowEntryAt(const Entry& entry) {
    if (entry.slot > kMaxClueEntries) {
        wordLimitWarning();
        return false;
    }
    walk_.state = walkStateOf(entry);
    ShowEntry(walk_.state.direction);
    return true;
}

void ClueEditor::showNoEntry() {
    // Blocked so that clearing the box does not store an empty clue. `shown_` then holds a state
    // without an entry.
    const QSignalBlocker block(DefEdit);
    DefEdit->clear();
    DefEdit->setEnabled(false);
    ClueLbl->clear();
    CountLbl->clear();
    NumLbl->clear();
    shown_ = walk_.state;
}

// ---- storing ----

void ClueEditor::storeClue() {
    // Compares against the clue in the slot the square has recorded for this direction, and writes
    // only a real difference. Because of that, the unconditional call from `ShowEntry` changes
    // nothing when the text is already there.
    const WalkState& s = walk_.state;
    if (!s.hasEntry() || !record_.inGrid(s.column, s.row))
        return;
    const std::optional<QByteArray> encoded = encodeCp1252(DefEdit->text());
    if (!encoded)
        return; // kept out by the validator
    // Windows-1252 has one byte per character, so this cut matches the box's character limit.
    const QByteArray text = encoded->left(kClueCapacity);
    const SlotPair& slots = record_.slots(s.column, s.row);
    const int recorded = s.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot;
    if (text == record_.clue(recorded))
        return;
    document_.setClue({s.column, s.row}, s.direction, s.slot, text);
    bankBar_->updateAddBtn();
}

void ClueEditor::followRecord() {
    // Undo, or another window: the box shows what the entry's slot holds now.
    const WalkState& s = walk_.state;
    // The box text is replaced only when its encoding differs from the record, with signals
    // blocked so that it is not written back. A text that cannot be encoded compares as an empty
    // byte array.
    if (!s.hasEntry() || !record_.inGrid(s.column, s.row) || !DefEdit->isEnabled())
        return;
    const SlotPair& slots = record_.slots(s.column, s.row);
    const int recorded = s.direction == Direction::Across ? slots.AcrossSlot : slots.DownSlot;
    const QString text = decodeCp1252(record_.clue(recorded));
    if (encodeCp1252(DefEdit->text()).value_or(QByteArray()) != record_.clue(recorded)) {
        const QSignalBlocker block(DefEdit);
        DefEdit->setText(text);
    }
    const QByteArray word = EntryText(record_, s.column, s.row, s.direction);
    ClueLbl->setText(displayText(word));
    if (showCounts_)
        CountLbl->setText(QStringLiteral("(%1)").arg(word.size()));
    placeCount();
    bankBar_->updateAddBtn();
}

// Chooses where to insert. If the box has lost focus, for example to a palette click, and its text
// is unchanged since then, the saved selection or cursor is used. Otherwise the live selection is
// used, and failing that the cursor.
void ClueEditor::insertBeforeSelection(const QString& text) {
    const QString current = DefEdit->text();
    int start = DefEdit->cursorPosition();
    int length = 0;
    if (!DefEdit->hasFocus() && savedSelection_.text == current) {
        start = savedSelection_.length > 0 ? savedSelection_.start : savedSelection_.cursor;
        length = savedSelection_.length;
    } else if (DefEdit->hasSelectedText()) {
        start = DefEdit->selectionStart();
        length = DefEdit->selectionLength();
    }
    int cursor = 0;
    const QString result = clueWithInsertion(current, start, length, text, &cursor);
    // The result is exactly as long as current plus inserted text only when nothing was cut. The
    // selection is then re-inserted after the new text: "abcd" with "cd" selected and "___" gives
    // "ab___cd".
    if (result.size() == current.size() + text.size()) {
        // Nothing cut: an ordinary edit, which the user can undo.
        const QString selected = current.mid(start, length);
        DefEdit->setSelection(start, length);
        DefEdit->insert(text + selected);
    } else {
        DefEdit->setText(result);
        DefEdit->setCursorPosition(cursor);
    }
    if (!isMinimised() && isVisible())
        focusClue();
}

void ClueEditor::focusClue() {
    // Activates the editor's MDI sub-window first, so that the focus lands in the active child.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    DefEdit->setFocus();
}

void ClueEditor::refuse(const QString& character) {
    showNotice(QStringLiteral("\u201C%1\u201D cannot be stored in a clue.").arg(character));
}

// The timer hides the label only if the label still shows this text. Example: notice A at 0 ms and
// notice B at 1000 ms; A's timer at 2500 ms leaves B, and B hides at 3500 ms.
void ClueEditor::showNotice(const QString& text) {
    NoticeLbl->setText(text);
    NoticeLbl->adjustSize();
    placeControls();
    NoticeLbl->show();
    NoticeLbl->raise();
    QTimer::singleShot(kNoticeMilliseconds, NoticeLbl, [label = NoticeLbl, shown = NoticeLbl->text()] {
        if (label->text() == shown)
            label->hide();
    });
}

// ---- keys ----

bool ClueEditor::editKey(QKeyEvent* event) {
    // Keypad and Shift are ignored, so Shift+Enter and Ctrl+Shift+N count too. Plain Enter moves
    // to the next entry; Ctrl+N, U and Y edit the clue.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier)
        return true;
    return mods == Qt::ControlModifier && (key == Qt::Key_N || key == Qt::Key_U || key == Qt::Key_Y);
}

bool ClueEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != DefEdit)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // These keys are the clue editor's, even where the main window has a shortcut on them.
        if (editKey(key)) {
            event->accept();
            return true;
        }
        // Undo and redo are the puzzle's, not the box's own: left unclaimed,
        // they reach the main window's commands.
        const QKeyCombination combo = key->keyCombination();
        if (combo == QKeyCombination(Qt::CTRL, Qt::Key_Z) || combo == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z))
            return true;
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // The paste goes through `pasteClipboard`, so unstorable characters are named rather than
        // making the validator refuse the whole paste.
        if (key->matches(QKeySequence::Paste)) {
            pasteClipboard();
            return true;
        }
        if (!editKey(key))
            break;
        switch (key->key()) {
        case Qt::Key_N:
            appendLetterCount();
            break;
        case Qt::Key_U:
            insertBeforeSelection(QStringLiteral("___"));
            break;
        case Qt::Key_Y:
            // Clearing is a step of its own, apart from the typing before it.
            document_.breakTypingRun();
            DefEdit->clear();
            document_.breakTypingRun();
            break;
        default:
            nextEntry();
            break;
        }
        return true;
    }
    case QEvent::FocusOut:
        // Before the edit box drops its selection: the palette inserts there.
        savedSelection_ = {DefEdit->text(), DefEdit->selectionStart(), DefEdit->selectionLength(),
                           DefEdit->cursorPosition()};
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Acts only while counts are shown and an entry exists. The count is the byte length of the
// entry's letters, inserted as " (n)".
void ClueEditor::appendLetterCount() {
    if (!showCounts_)
        return;
    const WalkState& s = walk_.state;
    if (!s.hasEntry())
        return;
    const int count = int(EntryText(record_, s.column, s.row, s.direction).size());
    const QString current = DefEdit->text();
    DefEdit->setCursorPosition(int(current.size()));
    insertBeforeSelection(QStringLiteral(" (%1)").arg(count));
    DefEdit->end(false);
}

void ClueEditor::insertClipboardText() {
    pasteClipboard();
    if (!isMinimised() && isVisible())
        focusClue();
}

void ClueEditor::pasteClipboard() {
    // What the code page holds goes in; the rest is named, not silently lost.
    const Cp1252Kept pasted = keepCp1252(QGuiApplication::clipboard()->text());
    DefEdit->insert(pasted.kept);
    if (!pasted.leftOut.isEmpty()) {
        QStringList quoted;
        for (QChar ch : pasted.leftOut)
            quoted.append(QStringLiteral("\u201C%1\u201D").arg(ch));
        // Example with two characters left out: "“x”, “y” cannot be stored in a clue and were left
        // out."
        showNotice(QStringLiteral("%1 cannot be stored in a clue and %2 left out.")
                       .arg(quoted.join(QStringLiteral(", ")),
                            pasted.leftOut.size() == 1 ? QStringLiteral("was") : QStringLiteral("were")));
    }
}

// ---- walking ----

WalkGoal ClueEditor::goalAtGridHighlight() const {
    // An empty goal comes back when the selection has no direction, sits on a black square, or its
    // run does not start an entry in that direction.
    if (!document_.selection().direction)
        return {};
    const Direction dir = *document_.selection().direction;
    const Square at = document_.selection().square;
    if (!record_.isWhite(at.column, at.row))
        return {};
    // The entry the highlighted squares belong to, also when typing began inside it.
    const Square start = runStart(record_, at, dir);
    const bool starts = dir == Direction::Across ? IsAcrossStart(record_, start.column, start.row)
                                 : IsDownStart(record_, start.column, start.row);
    if (!starts)
        return {};
    WalkGoal goal;
    goal.target = WalkTarget::Square;
    goal.square = start;
    goal.direction = dir;
    return goal;
}

// `PassedEnd` shows the notice, then the entry the walk wrapped to. `WordLimit` puts back the
// state last shown. `AtFirst` plays a sound and shows the entry only when `showAtFirst` is set.
// `NoEntries` empties the box.
void ClueEditor::finishWalk(WalkOutcome outcome, bool showAtFirst) {
    switch (outcome) {
    case WalkOutcome::Found:
        ShowEntry(walk_.state.direction);
        break;
    case WalkOutcome::PassedEnd:
        endOfClues();
        ShowEntry(walk_.state.direction);
        break;
    case WalkOutcome::WordLimit:
        walk_.state = shown_;
        wordLimitWarning();
        // The selection goes back to the entry the editor keeps, so the grid
        // and the lists show what the clue box edits.
        if (!isMinimised() && shown_.hasEntry())
            document_.setSelection({{shown_.column, shown_.row}, shown_.direction});
        break;
    case WalkOutcome::AtFirst:
        if (soundLevel() > 0)
            playSound(SoundEffect::Wave4);
        if (showAtFirst)
            ShowEntry(walk_.state.direction);
        break;
    case WalkOutcome::NoEntries:
        showNoEntry();
        break;
    }
}

// `endNotice_` is true for the whole notice, so `nextEntry` ignores clicks while threading. Level
// 1 plays Wave4 and waits 500 ms, level 2 or more plays Wave5 without the wait, and level 0 only
// waits. The text stays until the next `ShowEntry` replaces it.
void ClueEditor::endOfClues() {
    endNotice_ = true;
    setTextColour(NumLbl, QPalette::WindowText, Qt::red);
    NumLbl->setText(QStringLiteral("NO MORE CLUES!"));
    NumLbl->adjustSize();
    NumLbl->move(width() - kMargin - NumLbl->width(), clueLabelTop_);
    WaitMilliseconds(5);
    if (soundLevel() == 1)
        playSound(SoundEffect::Wave4);
    else if (soundLevel() >= 2)
        playSound(SoundEffect::Wave5, true);
    if (soundLevel() < 2)
        WaitMilliseconds(500);
    setTextColour(NumLbl, QPalette::WindowText, kNavy);
    endNotice_ = false;
}

// A modal warning shown through the dialog seam, after a sound chosen by the sound level.
void ClueEditor::wordLimitWarning() {
    if (soundLevel() == 1)
        playSound(SoundEffect::Wave1);
    else if (soundLevel() >= 2)
        playSound(SoundEffect::Wave6);
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.text = QStringLiteral(
        "Maximum word limit has been exceeded! Quadrel does not permit more than 179 words in a "
        "puzzle. Please reconstruct grid accordingly.");
    r.icon = MessageIcon::Warning;
    r.buttons = MessageButton::Ok;
    r.defaultButton = MessageButton::Ok;
    dialogs().showMessage(r);
    // Typing goes on into the clue, never unnoticed into the grid.
    if (!isMinimised() && isVisible())
        focusClue();
}

void ClueEditor::nextEntry() {
    if (threading_) {
        // A click during the end-of-clues notice would start another walk.
        if (endNotice_)
            return;
        // An empty goal: the walk goes on from its current state.
        finishWalk(walk_.ThreadNext({}));
    } else {
        finishWalk(walk_.WalkNext({}));
    }
}

void ClueEditor::previousEntry() {
    // Without a shown entry there is nothing to step back from. Threading shows the entry when the
    // walk stays at the first one; plain walking does not.
    if (!walk_.state.hasEntry())
        return;
    if (threading_)
        finishWalk(walk_.ThreadPrev(), true);
    else
        finishWalk(walk_.WalkPrev(), false);
}

// Walks on from the current state, without a restart, to the next entry with an undefined clue.
void ClueEditor::nextEntryWithoutClue() {
    WalkGoal goal;
    goal.target = WalkTarget::Undefined;
    finishWalk(walk_.WalkNext(goal));
}

void ClueEditor::GoToGridEntry() {
    const WalkGoal goal = goalAtGridHighlight();
    // A lone white square highlighted in the grid is no entry: the editor stays.
    if (goal.target != WalkTarget::Square)
        return;
    // Always a plain walk, even while threading, so that it lands on the highlighted entry.
    walk_.restart(false);
    finishWalk(walk_.WalkNext(goal));
}

// Runs when the document replaces its record. A minimised editor skips it and keeps its old state.
void ClueEditor::RestartWalk() {
    if (isMinimised())
        return;
    walk_.restart(threading_);
    finishWalk(threading_ ? walk_.ThreadNext({}) : walk_.WalkNext({}));
}

// ---- tools ----

bool ClueEditor::paletteOpen() const {
    // A parked palette counts as closed.
    return palette_ && !isParked(palette_);
}

SpecialCharactersPalette* ClueEditor::palette() const {
    return paletteOpen() ? palette_.data() : nullptr;
}

// The palette has no parent. Inside an MDI area it becomes a sub-window, and otherwise it becomes
// a floating tool window. Either way it is placed at the area's right edge, one frame thickness
// below the editor.
void ClueEditor::togglePalette() {
    if (paletteOpen()) {
        palette_->closePalette();
        palette_ = nullptr;
        return;
    }
    auto* p = new SpecialCharactersPalette([this](const QString& text) { insertBeforeSelection(text); });
    palette_ = p;
    const int F = FrameThickness();
    const QWidget* frame = frameOf(this);
    QWidget* paletteFrame = p;
    if (QMdiArea* area = areaOf(this))
        paletteFrame = p->addToArea(*area);
    else
        p->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    paletteFrame->adjustSize();
    paletteFrame->move(areaClientWidth(this) - paletteFrame->width() - 2 * F,
                       frame->y() + frame->height() + F);
    paletteFrame->show();
    paletteFrame->raise();
}

// The pointer is dropped even when the palette is parked rather than closed, and the bank database
// is closed as well.
void ClueEditor::CloseEditorTools() {
    if (paletteOpen())
        palette_->closePalette();
    palette_ = nullptr;
    bankBar_->closeDatabase();
}

// ---- the clue bar ----

ClueDatabaseWindow* ClueEditor::bankForm() const { return bankBar_->bankForm(); }

void ClueEditor::openClueDatabase() {
    // Opening may show the bar, which needs room in the row.
    bankBar_->openDatabase();
    placeControls(); // the bar may have just appeared
}

// The entry's letters, decoded, or empty when there is no entry or its square is off the grid.
QString ClueEditor::entryWord() const {
    const WalkState& s = walk_.state;
    if (!s.hasEntry() || !record_.inGrid(s.column, s.row))
        return {};
    return decodeCp1252(EntryText(record_, s.column, s.row, s.direction));
}

// Answers false while the box is disabled or has no entry. Characters are filtered one at a time,
// so unstorable ones are dropped rather than refusing the whole text. The typing run is broken on
// both sides, so the bank pick becomes one undo step. `setText` stores the clue through
// `storeClue`.
bool ClueEditor::useBankClue(const QString& text) {
    if (!DefEdit->isEnabled() || !walk_.state.hasEntry())
        return false;
    // Only the characters the puzzle can hold, as the validator would let through.
    QString clue;
    for (QChar ch : text)
        if (encodeCp1252(QString(ch)))
            clue += ch;
    document_.breakTypingRun();
    DefEdit->setText(clue.left(kClueCapacity));
    document_.breakTypingRun();
    DefEdit->end(false);
    return true;
}

// Passes the refused command's name on to `tellNotAvailable`.
void ClueEditor::notAvailable(const QString& command) { tellNotAvailable(command); }

} // namespace quadrel
