/*
 * Shows the puzzle's entries as two side-by-side lists, across and down, split by a QSplitter
 * under a heading panel, inside an MDI sub-window. Each item stores its line as record bytes; the
 * delegate draws from those bytes and refreshLines compares them. The lines come from
 * NumberEntries in entry order. Record changes either rebuild the lists or rewrite only the
 * changed lines, and document selection changes select the matching line. A mouse release in
 * either list turns the chosen line back into a document selection, which the grid follows. Every
 * update is skipped while the window is minimised, and FormShow rebuilds everything.
 */
#include "clue_lists.h"

#include "clue_text.h"
#include "colour_names.h"
#include "grid_view.h"
#include "child_windows.h"
#include "screen_metrics.h"
#include "quadrel_error.h"
#include "settings.h"

#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace quadrel {

namespace {

// These bytes are what refreshLines compares and what entryOfListLine reads back. The item's
// visible text is only displayText of them.
constexpr int kLineRole = Qt::UserRole; // the line as record bytes
constexpr int kHeadingIndent = 18;
constexpr int kSplitterWidth = 6;
// The selected line, as a caption gradient would colour it.
const QColor kSelectedLine(0xB9, 0xD1, 0xEA);

// Draws a line as the number right-aligned in a column as wide as "000", then
// the rest; the number text's spaces already align the numbers in the default
// font, this keeps them aligned in any font.
class ClueLineDelegate : public QStyledItemDelegate {
public:
    // The delegate holds a reference to the widget's item height, so setListFont changes reach
    // sizeHint without replacing the delegates. Each delegate is a child of a list that this
    // widget owns.
    ClueLineDelegate(const int& itemHeight, QObject* parent)
        : QStyledItemDelegate(parent)
        , itemHeight_(itemHeight) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The font and text colour are taken from the list widget, where setListFont sets them,
        // and from the option only when the view is not a list widget.
        const auto* list = qobject_cast<const QListWidget*>(option.widget);
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? kSelectedLine : option.palette.color(QPalette::Base));
        painter->setFont(list ? list->font() : option.font);
        painter->setPen(list ? list->palette().color(QPalette::Text) : option.palette.color(QPalette::Text));
        const Parts parts = split(index);
        const QFontMetrics metrics = painter->fontMetrics();
        // The number column is as wide as "000" in the current font, after a 2-pixel inset. The
        // rest of the line starts right after that column.
        const int numberWidth = metrics.horizontalAdvance(QStringLiteral("000"));
        QRect r = option.rect.adjusted(2, 0, 0, 0);
        painter->drawText(QRect(r.left(), r.top(), numberWidth, r.height()),
                          Qt::AlignRight | Qt::AlignVCenter, parts.number);
        r.setLeft(r.left() + numberWidth);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts.rest);
        painter->restore();
    }

    // The width is the inset plus the number column plus the rest plus a 4-pixel margin. The
    // height is always the shared item height, which keeps the lists' uniform item sizes true.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* list = qobject_cast<const QListWidget*>(option.widget);
        const QFontMetrics metrics(list ? list->font() : option.font);
        const Parts parts = split(index);
        return {2 + metrics.horizontalAdvance(QStringLiteral("000")) + metrics.horizontalAdvance(parts.rest) +
                    4,
                itemHeight_};
    }

private:
    struct Parts {
        QString number;
        QString rest;
    };
    // Leading spaces are skipped, and the run of digits after them is the number. Everything after
    // the number, including its separating space, is the rest. For example, "  12 Clue" gives "12"
    // and " Clue". A line without digits gives an empty number.
    static Parts split(const QModelIndex& index) {
        const QString line = quadrel::displayText(index.data(kLineRole).toByteArray());
        qsizetype i = 0;
        while (i < line.size() && line[i] == u' ')
            ++i;
        const qsizetype numberStart = i;
        while (i < line.size() && line[i].isDigit())
            ++i;
        return {line.mid(numberStart, i - numberStart), line.mid(i)};
    }

    const int& itemHeight_;
};

} // namespace

ClueLists::ClueLists(GridView& grid, QWidget* parent)
    : QWidget(parent)
    , document_(grid.document())
    , record_(document_.record())
    , grid_(grid) {
    setObjectName(QStringLiteral("ClueListsForm"));
    setWindowTitle(QStringLiteral("Definitions"));

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(41);
    QFont heading(QStringLiteral("Arial"));
    heading.setPointSize(8);
    heading.setBold(true);
    AcrLbl = new QLabel(QStringLiteral("ACROSS"), Panel1);
    AcrLbl->setObjectName(QStringLiteral("AcrLbl"));
    DwnLbl = new QLabel(QStringLiteral("    DOWN"), Panel1);
    DwnLbl->setObjectName(QStringLiteral("DwnLbl"));
    for (QLabel* label : {AcrLbl, DwnLbl}) {
        label->setFont(heading);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(p);
        label->adjustSize();
    }
    // Only the across heading is placed here. The down heading takes the same y and follows the
    // splitter in placeDownHeading.
    AcrLbl->move(kHeadingIndent, (Panel1->height() - AcrLbl->height()) / 2 + 4);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(kSplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setOpaqueResize(true);
    AcrList = new QListWidget(Splitter1);
    AcrList->setObjectName(QStringLiteral("AcrList"));
    DwnList = new QListWidget(Splitter1);
    DwnList->setObjectName(QStringLiteral("DwnList"));
    for (QListWidget* list : {AcrList, DwnList}) {
        // With children not collapsible, dragging the splitter can narrow either list to one pixel
        // but never hide it.
        list->setMinimumWidth(1);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        // Filtering the viewports sends the lists' mouse releases to eventFilter.
        list->setItemDelegate(new ClueLineDelegate(itemHeight_, list));
        list->viewport()->installEventFilter(this);
    }
    // Like a list docked at the left: resizing the window widens the down list.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    connect(Splitter1, &QSplitter::splitterMoved, this, [this] { placeDownHeading(); });
    connect(&document_, &PuzzleDocument::cluesChanged, this, &ClueLists::refreshLines);
    connect(&document_, &PuzzleDocument::recordReplaced, this, &ClueLists::refreshLines);
    // While minimised the selection is ignored; FormShow selects the line when the window comes
    // back.
    connect(&document_, &PuzzleDocument::selectionChanged, this, [this](const Selection& selection) {
        if (!isMinimised())
            selectEntryOf(selection);
    });
    connect(&settingsAnnouncer(), &SettingsAnnouncer::settingsChanged, this, [this] {
        if (!isMinimised()) {
            runCommand([this] {
                LoadListSettings();
                update();
            });
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Splitter1, 1);
    // The settings are read when the window is shown.
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(11);
    // This default font sets the item height before the settings are first read on showing.
    setListFont(f, Qt::black);
}

QMdiSubWindow* ClueLists::addToArea(QMdiArea& area) {
    QMdiSubWindow* sub =
        area.addSubWindow(this, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    new HideWhenMinimised(sub);
    sub->hide();
    return sub;
}

bool ClueLists::isMinimised() const {
    return isParked(this);
}

void ClueLists::minimiseTo(int left) {
    park(this, left);
}

// The steps run in order: placing, then the font and item height, then the lines, then row 0 of
// the across list. The document's selection then overrides that row when it is active and on a
// white square.
void ClueLists::FormShow(bool slide) {
    showFrameNormal(this);
    PlaceLists(slide);
    LoadListSettings();
    BuildLists();
    if (AcrList->count() > 0)
        AcrList->setCurrentRow(0);
    selectEntryOf(document_.selection());
}

void ClueLists::LoadListSettings() {
    const FontSetting lines = fontSetting(QStringLiteral("DefsFont"));
    setListFont(lines.font, lines.colour);
}

void ClueLists::setListFont(const QFont& font, const QColor& colour) {
    // size x 1.7, rounded, and two pixels between lines, at this screen's resolution
    itemHeight_ = ScaleByPixelsPerInch(roundHalfEven(17LL * std::max(1, font.pointSize()), 10) + 2);
    for (QListWidget* list : {AcrList, DwnList}) {
        list->setFont(font);
        QPalette p = list->palette();
        p.setColor(QPalette::Text, colour);
        list->setPalette(p);
        // The items measure themselves again with the new font and height.
        list->doItemsLayout();
        list->viewport()->update();
    }
}

void ClueLists::PlaceLists(bool slide) {
    const int F = FrameThickness();
    QWidget* frame = frameOf(this);
    const QWidget* gridFrame = frameOf(&grid_);
    const int clientWidth = areaClientWidth(this);
    const int margins = frame->width() - width();
    // The frame gets the area's client width, less the grid frame and five frame thicknesses.
    frame->resize(clientWidth - gridFrame->width() - 5 * F, frame->height());
    const int inner = frame->width() - margins;
    // The inner width, less the handle, is split in half, with any extra pixel going to the
    // rounded across share. For example, an inner width of 401 leaves 395, giving 198 across
    // (197.5 rounded half-even) and 197 down.
    const int across = roundHalfEven(inner - kSplitterWidth, 2);
    Splitter1->setSizes({across, std::max(1, inner - kSplitterWidth - across)});
    placeDownHeading();
    if (above_)
        frame->move(frame->x(), above_->y() + above_->height() + 2 * F);
    slideTo(frame, gridFrame->width() + 3 * F, clientWidth - 2 * F, slide);
}

void ClueLists::placeDownHeading() {
    const int handle = Splitter1->sizes().value(0);
    // The down heading sits at the across list's width from the splitter's left edge, plus the
    // heading indent. It is called on every splitter move and resize.
    DwnLbl->move(Splitter1->x() + handle + kHeadingIndent, AcrLbl->y());
}

void ClueLists::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeDownHeading();
}

void ClueLists::appendLine(QListWidget* list, const QByteArray& line) {
    auto* item = new QListWidgetItem(displayText(line), list);
    item->setData(kLineRole, line);
}

void ClueLists::refreshLines() {
    if (isMinimised())
        return; // rebuilt when shown
    // A record without a grid leaves both lists empty.
    if (record_.side() <= 0) {
        BuildLists();
        return;
    }
    const std::vector<Entry> entries = NumberEntries(record_);
    const auto count = [&](Direction d) {
        return std::count_if(entries.begin(), entries.end(), [d](const Entry& e) { return e.direction == d; });
    };
    // When an entry count differs, the lists are rebuilt. Each list keeps its selected row number
    // if that row still exists, even though it may now hold a different entry.
    if (count(Direction::Across) != AcrList->count() || count(Direction::Down) != DwnList->count()) {
        const int across = selectedRow(Direction::Across);
        const int down = selectedRow(Direction::Down);
        BuildLists();
        if (across >= 0 && across < AcrList->count())
            AcrList->setCurrentRow(across);
        if (down >= 0 && down < DwnList->count())
            DwnList->setCurrentRow(down);
        return;
    }
    // The same entries: only the lines that changed, so selection and scrolling stay.
    int row[2] = {0, 0};
    for (const Entry& e : entries) {
        // The bool indexes the counters, 0 for across and 1 for down. This relies on NumberEntries
        // giving the same order that BuildLists used.
        QListWidgetItem* item = listOf(e.direction)->item(row[e.direction == Direction::Down]++);
        const QByteArray line = listLine(e.number, e.clue, e.word);
        if (item->data(kLineRole).toByteArray() != line) {
            item->setData(kLineRole, line);
            item->setText(displayText(line));
        }
    }
}

void ClueLists::BuildLists() {
    AcrList->clear();
    DwnList->clear();
    if (record_.side() <= 0)
        return;
    for (const Entry& e : NumberEntries(record_))
        appendLine(listOf(e.direction), listLine(e.number, e.clue, e.word));
}

QList<QByteArray> ClueLists::lines(Direction d) const {
    QList<QByteArray> out;
    const QListWidget* list = listOf(d);
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->data(kLineRole).toByteArray());
    return out;
}

int ClueLists::selectedRow(Direction d) const {
    const QList<QListWidgetItem*> selected = listOf(d)->selectedItems();
    // Returns -1 when nothing is selected.
    return selected.isEmpty() ? -1 : listOf(d)->row(selected.first());
}

void ClueLists::selectEntryOf(const Selection& selection) {
    // An inactive selection or a black square leaves both lists as they are.
    if (!selection.isActive() || !record_.isWhite(selection.square.column, selection.square.row))
        return;
    const Direction d = *selection.direction;
    const Square first = runStart(record_, selection.square, d);
    listOf(d == Direction::Across ? Direction::Down : Direction::Across)->clearSelection();
    QListWidget* list = listOf(d);
    // The lists hold the entries in entry order, a list per direction.
    int row = 0;
    for (const Entry& e : NumberEntries(record_)) {
        if (e.direction != d)
            continue;
        if (e.column == first.column && e.row == first.row) {
            if (row < list->count()) {
                list->setCurrentRow(row);
                list->scrollToItem(list->item(row));
                return;
            }
            break;
        }
        ++row;
    }
    list->clearSelection();
}

void ClueLists::takeSelectedLine(QListWidget* list) {
    const Direction d = list == AcrList ? Direction::Across : Direction::Down;
    listOf(d == Direction::Across ? Direction::Down : Direction::Across)->clearSelection();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    // With no line selected, the document's selection is left unchanged.
    if (selected.isEmpty())
        return;
    const QByteArray line = selected.first()->data(kLineRole).toByteArray();
    Selection selection = document_.selection();
    // If the line names no entry, only the direction changes, and the highlighted square stays.
    if (const std::optional<Entry> entry = entryOfListLine(record_, line, d)) {
        // An entry past the clue limit stays where it is, and so does the grid.
        if (takeEntry_ && !takeEntry_(*entry))
            return;
        selection.square = {entry->column, entry->row};
    }
    selection.direction = d == Direction::Across ? Direction::Across : Direction::Down;
    document_.setSelection(selection);
}

bool ClueLists::eventFilter(QObject* watched, QEvent* event) {
    // On release, the list has already selected the clicked line on the press, so the selection
    // read here is the one just clicked. The event is always passed on, never consumed.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == AcrList->viewport())
            takeSelectedLine(AcrList);
        else if (watched == DwnList->viewport())
            takeSelectedLine(DwnList);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quadrel
