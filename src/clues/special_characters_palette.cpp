/*
 * A fixed-size table of Windows-1252 characters from which one is picked into a clue. A click, or
 * Enter or Space on the current cell, maps the cell through specialCharacterCell, passes the
 * decoded text to the insert callback given at construction, and closes the palette's frame. The
 * cell texts come from the same mapping, so the text shown and the text inserted agree. addToArea
 * puts the palette off screen in an MDI area until it is placed.
 */
#include "special_characters_palette.h"

#include "clue_text.h"
#include "child_windows.h"
#include "screen_metrics.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFontMetrics>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quadrel {

namespace {

// Row 2 from column 5 on.
constexpr unsigned char kSymbols[] = {161, 133, 150, 151, 169, 145, 146, 147, 148, 174, 154, 138, 131,
                                      140, 156, 159, 153, 165, 163, 162, 186, 181, 167, 134, 135, 166};
static_assert(sizeof kSymbols == SpecialCharactersPalette::kColumns - 5);

} // namespace

// Outside the table the result is empty, and CharGridSelectCell ignores it.
QByteArray specialCharacterCell(int column, int row) {
    if (column < 0 || column >= SpecialCharactersPalette::kColumns || row < 0 || row >= SpecialCharactersPalette::kRows)
        return {};
    // Rows 0 and 1, and columns 0 to 3 of later rows, hold byte 188 + column + 32 × row. For
    // example, column 3 of row 1 gives 223 and column 0 of row 2 gives 252.
    if (row < 2 || column < 4)
        return QByteArray(1, char(188 + column + 32 * row));
    if (column == 4)
        return "___";
    // The static_assert gives kSymbols one byte for each column from 5 on, so this index stays in
    // range.
    return QByteArray(1, char(kSymbols[column - 5]));
}

SpecialCharactersPalette::SpecialCharactersPalette(std::function<void(const QString&)> insert, QWidget* parent)
    : QWidget(parent)
    , insert_(std::move(insert)) {
    setObjectName(QStringLiteral("CharMapForm"));
    setWindowTitle(QStringLiteral("Special Characters"));
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    CharGrid = new QTableWidget(kRows, kColumns, this);
    CharGrid->setObjectName(QStringLiteral("CharGrid"));
    CharGrid->horizontalHeader()->hide();
    CharGrid->verticalHeader()->hide();
    CharGrid->setShowGrid(true);
    CharGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CharGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CharGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CharGrid->setSelectionMode(QAbstractItemView::NoSelection);
    CharGrid->setTabKeyNavigation(false);
    CharGrid->setTextElideMode(Qt::ElideNone);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(15);
    CharGrid->setFont(f);
    QPalette gp = CharGrid->palette();
    gp.setColor(QPalette::Text, Qt::black);
    CharGrid->setPalette(gp);

    const int cell = ScaleByScreenHeight(19);
    // A minimum section size of 1 lets the scaled cell size go below the header's usual minimum.
    CharGrid->horizontalHeader()->setMinimumSectionSize(1);
    CharGrid->verticalHeader()->setMinimumSectionSize(1);
    CharGrid->horizontalHeader()->setDefaultSectionSize(cell);
    CharGrid->verticalHeader()->setDefaultSectionSize(cell);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const QString text = displayText(specialCharacterCell(c, r));
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsEnabled);
            // The fill-in blank is three characters wide: a smaller size keeps it in its cell.
            QFont cellFont = f;
            // The shrinking stops at 6 pixels even if the text still does not fit. Any cell whose
            // font changed gets the tooltip.
            while (QFontMetrics(cellFont).horizontalAdvance(text) > cell - 4 && cellFont.pixelSize() > 6)
                cellFont.setPixelSize(cellFont.pixelSize() - 1);
            if (cellFont != f) {
                item->setFont(cellFont);
                item->setToolTip(QStringLiteral("Fill-in blank ___"));
            }
            CharGrid->setItem(r, c, item);
        }
    }
    const int frame = CharGrid->frameWidth();
    // The size is exactly the cells plus the frame on both sides, so no scroll bar is ever needed;
    // the widget then takes the same fixed size.
    CharGrid->setFixedSize(2 * frame + kColumns * cell, 2 * frame + kRows * cell);
    // cellClicked gives the row first, while the palette's own methods take the column first.
    connect(CharGrid, &QTableWidget::cellClicked, this,
            [this](int row, int column) { CharGridSelectCell(column, row); });
    CharGrid->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CharGrid);
    setFixedSize(CharGrid->size());
}

QMdiSubWindow* SpecialCharactersPalette::addToArea(QMdiArea& area) {
    // A caption and no border icons. (The fixed-size dialog hint would bring
    // back the system menu and the close button in an MDI frame.)
    QMdiSubWindow* sub = area.addSubWindow(this, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Closing the sub-window deletes it, and the palette inside it with it.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Off the screen until the editor places it.
    sub->move(screenMetrics().screenWidth, 0);
    return sub;
}

void SpecialCharactersPalette::CharGridSelectCell(int column, int row) {
    const QByteArray text = specialCharacterCell(column, row);
    if (text.isEmpty())
        return;
    // The decoded text is what gets inserted; closing is the last step.
    insert_(displayText(text));
    closePalette();
}

void SpecialCharactersPalette::closePalette() {
    // The frame is either the MDI sub-window or the palette itself, and both delete themselves on
    // close.
    frameOf(this)->close();
}

// The keyboard picks the current cell with Enter or Space; the arrow keys only move.
bool SpecialCharactersPalette::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CharGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            CharGrid->currentIndex().isValid()) {
            CharGridSelectCell(CharGrid->currentColumn(), CharGrid->currentRow());
            // The key is consumed so that the table does not also act on it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quadrel
