/*
 * Builds the grid construction panel that sits beside a puzzle's grid: a byline box, the
 * statistics box with its letter box, and a scan list above a history list in a vertical splitter.
 * The panel holds a GridView reference and works through its document. The byline box writes the
 * byline to the document and follows its signals; statistics and scans read its record; and a
 * clicked scan line sets its selection. results_ keeps the ScanResult behind each list row, so it
 * is cleared or replaced wherever the list is, and scanAllShown_ tells the scan delegate how to
 * style lines. FormShow resets the panel each time it is shown.
 */
#include "tool_panel.h"

#include "child_windows.h"
#include "cp1252.h"
#include "cp1252_validator.h"
#include "grid_view.h"
#include "grid_statistics.h"
#include "letter_box.h"
#include "puzzle_history.h"
#include "puzzle_record.h"
#include "screen_metrics.h"
#include "settings.h"
#include "wait.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace quadrel {

namespace {

const QColor kGrey(128, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kSilver(192, 192, 192);
// The statistics box is kPanelWidth - 8 wide, which leaves room for the 4-pixel margins on each
// side.
constexpr int kPanelWidth = 356;

// Names a caption label and its value label; showStatistics finds value labels, and the captions
// it colours, by these object names.
struct StatRow {
    const char* caption;
    const char* captionName;
    const char* valueName;
};
// Rows appear top to bottom in this order.
const StatRow kStatRows[] = {
    {"Total black squares:", "Label1", "BkSqLbl"},  {"Total across words:", "Label2", "AcrLbl"},
    {"Total down words:", "Label3", "DwnLbl"},      {"= Total words:", "Label4", "WdsLbl"},
    {"Total 3-letter words:", "Label5", "Ltr3Lbl"}, {"Total 2-letter words:", "Label6", "Ltr2Lbl"},
    {"Unkeyed squares:", "Label10", "UnkLbl"},      {"Words ending in S:", "Label11", "EndSLbl"},
    {"Average word length:", "Label12", "AvgLbl"},  {"Symmetry", "Label14", "SymLbl"},
};

// Text for the screen: an empty square shows as a middle dot.
QString shownWord(const QByteArray& word) {
    QString text = decodeCp1252(word);
    text.replace(QChar(0), QChar(0x00B7));
    return text;
}

// Capitals as the scan box shows them; sharp s stays one letter, as in the grid.
QString upperCaseLetters(const QString& text) {
    QString out;
    for (QChar ch : text)
        out.append(ch == QChar(0x00DF) ? ch : ch.toUpper());
    return out;
}

// Sets the text colour through the palette, which the label's own painting uses.
void setColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// Result lines: "Scan All" heads bold, entries under them regular, repeats
// bold red; "Scan For" results regular.
class ScanDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the panel's scanAllShown_ and reads it at each paint, so lines are
    // restyled without replacing the delegate.
    ScanDelegate(const bool& scanAll, QObject* parent) : QStyledItemDelegate(parent), scanAll_(scanAll) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        QFont f = option.font;
        f.setBold(scanAll_);
        QColor colour = Qt::black;
        // Lines are styled from their text. A trailing space is a repeat: red, and bold after Scan
        // All. A leading space alone is a similar entry: regular. Any other line is a head, which
        // is bold after Scan All, or a Scan For result, which is regular.
        if (!text.endsWith(u' ')) {
            if (text.startsWith(u' '))
                f.setBold(false);
        } else {
            colour = Qt::red;
        }
        // The delegate paints the selection itself, with white text on the highlight colour.
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
        p->setFont(f);
        p->setPen(selected ? QColor(Qt::white) : colour);
        p->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        // Every row has the same height, which setUniformItemSizes in buildScan relies on.
        return {option.rect.width(), ScaleByPixelsPerInch(QFontMetrics(option.font).height() + 1)};
    }

private:
    const bool& scanAll_;
};

// History lines: the puzzle's file name without folder and extension.
class HistoryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The full path is in the UserRole data, and four characters are dropped for the
        // extension. A path ending in "Puzzle7.abc" shows "Puzzle7", and a name of four characters
        // or fewer shows nothing.
        const QString name = QFileInfo(index.data(Qt::UserRole).toString()).fileName();
        const QString text = name.left(qMax<qsizetype>(0, name.size() - 4));
        if (option.state & QStyle::State_Selected)
            p->fillRect(option.rect, kSilver);
        p->setFont(option.font);
        p->setPen(Qt::black);
        // The clip keeps a long name inside its row, and clipping is switched off again so that it
        // does not carry over to the next item painted.
        p->setClipRect(option.rect);
        p->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        p->setClipping(false);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width(), ScaleByPixelsPerInch(16)};
    }
};

} // namespace

// The build functions create BylineEd, Panel2, Panel3 and the other members, so the connections
// below must come after them.
ToolPanel::ToolPanel(GridView& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    setObjectName(QStringLiteral("ToolPanelForm"));
    setWindowTitle(QStringLiteral("Grid Construction / Editing"));
    setFixedWidth(kPanelWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildStatistics());
    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(buildScan());
    Splitter1->addWidget(buildHistory());
    // The scan pane takes any extra height when the panel grows, and the history pane keeps its
    // size.
    Splitter1->setStretchFactor(0, 1);
    layout->addWidget(Splitter1, 1);
    // The stored height is the history pane's, and FormShow gives it back to the splitter.
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] {
        try {
            WriteSetting("HeightScanList", Panel3->height());
        } catch (const SettingsError&) {
            // Only a remembered height: not worth a message on every move.
        }
    });
    // textEdited fires only on typing, not on setText, so followByline's setText does not write
    // back into the document.
    connect(BylineEd, &QLineEdit::textEdited, this, &ToolPanel::storeByline);
    connect(&grid_.document(), &PuzzleDocument::bylineChanged, this, &ToolPanel::followByline);
    connect(&grid_.document(), &PuzzleDocument::recordReplaced, this, &ToolPanel::followByline);
}

QWidget* ToolPanel::buildStatistics() {
    auto* top = new QWidget;
    top->setObjectName(QStringLiteral("TopPanel"));
    auto* layout = new QVBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bylineRow = new QHBoxLayout;
    bylineRow->addWidget(new QLabel(QStringLiteral("Byline:")));
    BylineEd = new QLineEdit;
    BylineEd->setObjectName(QStringLiteral("BylineEd"));
    // No length limit while typing: blanks at the ends do not count against
    // the byline's 60 characters, as the text is trimmed before it is cut.
    BylineEd->setValidator(new Cp1252Validator(BylineEd));
    new LeaveUndoToThePuzzle(BylineEd);
    bylineRow->addWidget(BylineEd, 1);
    layout->addLayout(bylineRow);

    Bevel2 = new QFrame;
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // This height matches the 192-pixel Fader strip.
    Bevel2->setFixedSize(kPanelWidth - 8, 192);
    auto* inner = new QHBoxLayout(Bevel2);
    inner->setContentsMargins(10, 6, 6, 6);
    auto* values = new QGridLayout;
    values->setVerticalSpacing(1);
    values->setHorizontalSpacing(6);
    int row = 0;
    for (const StatRow& r : kStatRows) {
        auto* caption = new QLabel(QString::fromLatin1(r.caption));
        caption->setObjectName(QString::fromLatin1(r.captionName));
        auto* value = new QLabel(QStringLiteral("0"));
        value->setObjectName(QString::fromLatin1(r.valueName));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(28);
        values->addWidget(caption, row, 0);
        values->addWidget(value, row, 1);
        ++row;
    }
    // The stretch row below the last value keeps the rows packed at the top.
    values->setRowStretch(row, 1);
    inner->addLayout(values);
    inner->addSpacing(10);
    LtrBox = new LetterBox;
    inner->addWidget(LtrBox, 0, Qt::AlignTop);

    // The Fader is a child of Bevel2 outside any layout: a 4-pixel strip at the left edge that
    // RefreshStatistics sweeps across the box.
    Fader = new QWidget(Bevel2);
    Fader->setObjectName(QStringLiteral("Fader"));
    Fader->setAutoFillBackground(true);
    Fader->setGeometry(0, 0, 4, 192);
    layout->addWidget(Bevel2);
    return top;
}

QWidget* ToolPanel::buildScan() {
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* layout = new QVBoxLayout(Panel2);
    layout->setContentsMargins(0, 6, 0, 0);
    auto* buttons = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Scan grid:"));
    label->setObjectName(QStringLiteral("Label13"));
    buttons->addWidget(label);
    auto* scanBtn = new QPushButton(QStringLiteral("Scan For"));
    scanBtn->setObjectName(QStringLiteral("ScanBtn"));
    auto* allBtn = new QPushButton(QStringLiteral("Scan All"));
    allBtn->setObjectName(QStringLiteral("AllBtn"));
    buttons->addWidget(scanBtn);
    buttons->addWidget(allBtn);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    ScanEdit = new QLineEdit;
    ScanEdit->setObjectName(QStringLiteral("ScanEdit"));
    ScanEdit->setMaxLength(kClueCapacity);
    ScanEdit->installEventFilter(this);
    layout->addWidget(ScanEdit);

    ScanList = new QListWidget;
    ScanList->setObjectName(QStringLiteral("ScanList"));
    QFont listFont(QStringLiteral("Tahoma"));
    listFont.setPointSize(8);
    ScanList->setFont(listFont);
    ScanList->setItemDelegate(new ScanDelegate(scanAllShown_, ScanList));
    // This is valid because ScanDelegate gives every row the same height.
    ScanList->setUniformItemSizes(true);
    layout->addWidget(ScanList, 1);

    // The message label is a child of Panel2 outside its layout; ShowScanMessage places it over
    // the list.
    ErrPanel = new QLabel(Panel2);
    ErrPanel->setObjectName(QStringLiteral("ErrPanel"));
    QFont errFont(QStringLiteral("Tahoma"));
    errFont.setPointSize(9);
    ErrPanel->setFont(errFont);
    ErrPanel->setAutoFillBackground(true);
    ErrPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    ErrPanel->setAlignment(Qt::AlignCenter);
    setColour(ErrPanel, Qt::red);
    ErrPanel->hide();

    // Beside the buttons, where it covers no result line; its room is kept
    // while it is hidden, so the list does not move when it appears.
    ExImg = new QLabel(Panel2);
    ExImg->setObjectName(QStringLiteral("ExImg"));
    ExImg->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    ExImg->setToolTip(QStringLiteral("An entry occurs twice in the grid."));
    ExImg->setFixedSize(32, 32);
    QSizePolicy keepRoom = ExImg->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    ExImg->setSizePolicy(keepRoom);
    buttons->addWidget(ExImg);
    ExImg->hide();

    connect(scanBtn, &QPushButton::clicked, this, &ToolPanel::scanForText);
    connect(allBtn, &QPushButton::clicked, this, &ToolPanel::scanAllEntries);
    // Uppercases what is typed without moving the caret. setText moves the cursor to the end, so
    // the position is put back. setText emits textChanged but not textEdited, so this handler does
    // not run again.
    connect(ScanEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = upperCaseLetters(text);
        if (upper != text) {
            const int at = ScanEdit->cursorPosition();
            ScanEdit->setText(upper);
            ScanEdit->setCursorPosition(at);
        }
    });
    // Any change to the text, typed or set, drops the results, so the list never shows results for
    // other text.
    connect(ScanEdit, &QLineEdit::textChanged, this, &ToolPanel::scanTextEdited);
    connect(ScanEdit, &QLineEdit::returnPressed, this, &ToolPanel::scanForText);
    // The row number indexes results_, which holds one result per list row.
    connect(ScanList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showScanResult(ScanList->row(item)); });
    return Panel2;
}

QWidget* ToolPanel::buildHistory() {
    Panel3 = new QWidget;
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* layout = new QVBoxLayout(Panel3);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("History:")));
    HistList = new QListWidget;
    HistList->setObjectName(QStringLiteral("HistList"));
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(12);
    HistList->setFont(f);
    QPalette p = HistList->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    HistList->setPalette(p);
    HistList->setItemDelegate(new HistoryDelegate(HistList));
    layout->addWidget(HistList, 1);
    // The signal sends the full path from the UserRole data, not the shortened name the delegate
    // shows.
    connect(HistList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT historyActivated(item->data(Qt::UserRole).toString()); });
    return Panel3;
}

QMdiSubWindow* ToolPanel::addToArea(QMdiArea& area) { return addToolChild(area, this); }

// Returns null when no child has the name; showStatistics passes only names set up from kStatRows.
QLabel* ToolPanel::valueLabel(const char* name) const {
    return findChild<QLabel*>(QString::fromLatin1(name));
}

QString ToolPanel::bylineText() const { return BylineEd->text(); }

bool ToolPanel::eventFilter(QObject* watched, QEvent* event) {
    return QWidget::eventFilter(watched, event);
}

void ToolPanel::storeByline() {
    grid_.document().setByline(bylineBytes(BylineEd->text()));
}

// The byline is compared as stored bytes, so text that only differs by blanks still being typed at
// its ends is left alone. setText here does not emit textEdited, so storeByline is not called
// back.
void ToolPanel::followByline() {
    // Undo, or a puzzle loaded: the box shows the byline unless it already
    // stands for it (blanks still being typed at its ends).
    const QByteArray stored = grid_.document().record().Byline.bytes();
    if (bylineBytes(BylineEd->text()) != stored) {
        BylineEd->setText(decodeCp1252(stored));
        BylineEd->setCursorPosition(0);
    }
}

// The edit state receives the grid's symmetry, and focus goes back to the grid.
void ToolPanel::ComputeStatistics() {
    const Symmetry symmetry = showStatistics();
    grid_.editState().setSymmetry(symmetry);
    grid_.setFocus();
}

Symmetry ToolPanel::showStatistics() {
    const GridStatistics s = quadrel::ComputeStatistics(grid_.document().record());
    auto set = [this](const char* name, const QString& text) { valueLabel(name)->setText(text); };
    set("BkSqLbl", QString::number(s.blackSquares));
    set("AcrLbl", QString::number(s.across));
    set("DwnLbl", QString::number(s.down));
    set("WdsLbl", QString::number(s.words()));
    set("Ltr3Lbl", QString::number(s.threeLetter));
    set("Ltr2Lbl", QString::number(s.twoLetter));
    set("UnkLbl", QString::number(s.unkeyed));
    set("EndSLbl", QString::number(s.endingInS));
    // The average uses integer division: 390 letters in 78 entries shows 5. A grid with no entries
    // shows a dash.
    const std::optional<int> average = s.averageLength();
    set("AvgLbl", average ? QString::number(*average) : QStringLiteral("\u2013"));

    // The 2-letter and unkeyed rows, caption and value together, are greyed when their count is
    // zero and black otherwise.
    const QColor twoColour = s.twoLetter == 0 ? kGrey : QColor(Qt::black);
    setColour(valueLabel("Label6"), twoColour);
    setColour(valueLabel("Ltr2Lbl"), twoColour);
    const QColor unkeyedColour = s.unkeyed == 0 ? kGrey : QColor(Qt::black);
    setColour(valueLabel("Label10"), unkeyedColour);
    setColour(valueLabel("UnkLbl"), unkeyedColour);

    const Symmetry symmetry = s.symmetry();
    QLabel* sym = valueLabel("SymLbl");
    // Either symmetry shows OK in navy; neither shows NO in red.
    sym->setText(symmetry == Symmetry::None ? QStringLiteral("NO") : QStringLiteral("OK"));
    setColour(sym, symmetry == Symmetry::None ? QColor(Qt::red) : kNavy);

    LtrBox->setCounts(s.letters, s.queries);
    return symmetry;
}

// Hides the statistics box behind the Fader while it is recomputed. The strip grows by 19 pixels
// every 2 ms, lit in the Light colour, until it reaches Bevel2's width less 8. With Bevel2 at 348
// pixels it stops at 4 + 19 * 18 = 346. It then shrinks by the same steps and returns to a 4-pixel
// strip in the Button colour.
void ToolPanel::RefreshStatistics() {
    QPalette p = Fader->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Light));
    Fader->setPalette(p);
    Fader->raise();
    do {
        Fader->resize(Fader->width() + 19, Fader->height());
        WaitMilliseconds(2);
    } while (Fader->width() < Bevel2->width() - 8);
    ComputeStatistics();
    do {
        Fader->resize(Fader->width() - 19, Fader->height());
        WaitMilliseconds(2);
    } while (Fader->width() >= 4);
    // The last shrinking step can take the width below 4, so the strip's width is restored here.
    Fader->resize(4, Fader->height());
    p.setColor(QPalette::Window, palette().color(QPalette::Button));
    Fader->setPalette(p);
}

void ToolPanel::placeBesideGrid() {
    QWidget* frame = frameOf(this);
    // A panel that is not in an MDI area is not moved.
    if (!areaOf(this))
        return;
    const int f = FrameThickness();
    const int clientWidth = areaClientWidth(this);
    // The panel's frame is aligned with the top of the grid's frame. At the first x, the frame's
    // right edge lies 2 * f inside the area's right edge.
    frame->move(frame->x(), frameOf(&grid_)->y());
    slideTo(frame, clientWidth - frame->width() - 2 * f, clientWidth - 2 * f, grid_.editState().sliding());
}

void ToolPanel::FormShow() {
    showFrameNormal(this);
    ComputeStatistics();
    placeBesideGrid();
    // Without a stored height, the history pane gets a third of the height below the top of the
    // scan pane.
    const int fallback = (height() - Panel2->y() - Splitter1->handleWidth()) / 3;
    const int historyHeight = ReadSetting("HeightScanList", fallback);
    const int total = Splitter1->height();
    // A stored height as tall as the splitter would leave the scan pane no room, so it is then
    // ignored.
    if (total > historyHeight)
        Splitter1->setSizes({total - historyHeight, historyHeight});
    BylineEd->setText(decodeCp1252(grid_.document().record().Byline.bytes()));
    // The cursor is placed at 0 so that the start of a long byline shows.
    BylineEd->setCursorPosition(0);
    fillHistory();
    // Clearing fires textChanged only when there was text, so the list and results are also
    // cleared directly.
    ScanEdit->clear();
    ScanList->clear();
    results_.clear();
    ExImg->hide();
}

void ToolPanel::fillHistory() {
    HistList->clear();
    for (const QString& path : readHistory()) {
        // Both the item text and the UserRole data hold the full path; the delegate shows only the
        // file name.
        auto* item = new QListWidgetItem(path, HistList);
        item->setData(Qt::UserRole, path);
    }
    // No history line starts out current or selected.
    HistList->setCurrentRow(-1);
    HistList->clearSelection();
}

void ToolPanel::scanTextEdited() {
    ExImg->hide();
    ScanList->clear();
    results_.clear();
}

void ToolPanel::showResults(std::vector<ScanResult> results) {
    ScanList->clear();
    results_ = std::move(results);
    // All lines in one insertion: Scan All can list over 12,000 of them, and
    // every insertion is laid out and announced (to screen readers) apart.
    QStringList lines;
    lines.reserve(qsizetype(results_.size()));
    for (const ScanResult& r : results_)
        lines.append(shownWord(r.lineText()));
    ScanList->addItems(lines);
}

void ToolPanel::scanForText() {
    ExImg->hide();
    ScanList->clear();
    results_.clear();
    // This is cleared before the results are shown, so the delegate paints them as plain Scan For
    // lines.
    scanAllShown_ = false;
    const QString text = ScanEdit->text();
    if (text.isEmpty()) {
        ShowScanMessage(QStringLiteral("Nothing to Scan For"));
        return;
    }
    // Text the code page cannot hold occurs in no entry.
    const std::optional<QByteArray> bytes = encodeCp1252(text);
    // When the text cannot be encoded, results_ stays empty and the not-found message follows.
    if (bytes)
        showResults(scanFor(grid_.document().record(), *bytes));
    if (results_.empty())
        ShowScanMessage(QStringLiteral("Scan Entry Not Found"));
}

void ToolPanel::scanAllEntries() {
    ExImg->hide();
    // Clearing the scan text empties the list through scanTextEdited, so it must come before
    // showResults.
    ScanEdit->clear();
    scanAllShown_ = true;
    showResults(scanAll(grid_.document().record()));
    // The warning icon shows when any repeat is among the lines.
    for (const ScanResult& r : results_) {
        if (r.kind == ScanResult::Kind::Repeat)
            ExImg->show();
    }
    if (results_.empty())
        ShowScanMessage(QStringLiteral("No Matches Found"));
}

void ToolPanel::showScanResult(int line) {
    // A row outside results_ is ignored.
    if (line < 0 || line >= int(results_.size()))
        return;
    const ScanResult& r = results_[size_t(line)];
    grid_.document().setSelection({{r.column, r.row}, r.direction});
}

// The message box is sized to its text plus 16 by 8 pixels and centred on the list. ScanList and
// ErrPanel are both placed in Panel2, so the list's geometry serves as ErrPanel's coordinates. A
// 120 x 25 box over a 340 x 200 list sits 110 pixels right of and 87 pixels below the list's
// top-left corner. The message shows for one second.
void ToolPanel::ShowScanMessage(const QString& text) {
    ErrPanel->setText(text);
    ErrPanel->adjustSize();
    ErrPanel->resize(ErrPanel->width() + 16, ErrPanel->height() + 8);
    const QRect list = ScanList->geometry();
    ErrPanel->move(list.left() + (list.width() - ErrPanel->width()) / 2,
                   list.top() + (list.height() - ErrPanel->height()) / 2);
    ErrPanel->raise();
    ErrPanel->show();
    WaitMilliseconds(1000);
    ErrPanel->hide();
}

} // namespace quadrel
