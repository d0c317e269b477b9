/*
 * Draws two widgets for choosing grid colours. ColourPalette paints one swatch per standard colour
 * name in cells of eight per row. A press stores the cell under the pointer in selected_. The
 * release then emits colourChosen with that cell's name and a target that paletteTarget picks from
 * the released button and modifiers. GridSample paints a corner of a grid from three colours and a
 * letter font, asking sampleSquare what each square shows; each setter stores its values and
 * schedules a repaint.
 */
#include "colour_palette.h"

#include "colour_names.h"
#include "screen_metrics.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace quadrel {

namespace {

constexpr int kPaletteColumns = 8;
constexpr int kPaletteRows = 2;
constexpr int kPaletteCell = 22;

} // namespace

PaletteTarget paletteTarget(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (button == Qt::LeftButton)
        return PaletteTarget::Blank;
    // Only these four modifiers count, so any other flag is ignored: the right button with Ctrl
    // and the keypad flag still gives Highlight.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return held == Qt::ControlModifier ? PaletteTarget::Highlight : PaletteTarget::Filled;
}

SampleSquare sampleSquare(int k, int r) {
    // A fixed pattern, and the Filled test runs first. So (4, 3) is Filled although row 3 up to
    // column 3 is Highlight, and a square in neither test, such as (9, 1), is Blank.
    if ((k == 4 && r < 4) || (k == 5 && r == 1) || (k == 1 && r == 6) || (k < 3 && r == 7) || (k == 6 && r == 5) ||
        (k == 4 && r == 8))
        return SampleSquare::Filled;
    if (k < 4 && r == 3)
        return SampleSquare::Highlight;
    return SampleSquare::Blank;
}

// ---- ColourPalette ----

ColourPalette::ColourPalette(QWidget* parent)
    : QWidget(parent) {
    // One pixel more each way holds the right and bottom border lines of the last cells: 8 × 22 +
    // 1 = 177 by 2 × 22 + 1 = 45.
    setFixedSize(kPaletteColumns * kPaletteCell + 1, kPaletteRows * kPaletteCell + 1);
    // The right button chooses a colour here.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QRect ColourPalette::cellRect(int cell) const {
    return QRect((cell % kPaletteColumns) * kPaletteCell, (cell / kPaletteColumns) * kPaletteCell, kPaletteCell,
                 kPaletteCell);
}

int ColourPalette::cellAt(QPoint pos) const {
    if (!rect().contains(pos))
        return -1;
    // Row times columns plus column: (30, 25) is row 1, column 1, cell 9. A point on the bottom
    // edge, y = 44, gives row 2 and a cell of 16 or more, which the next line rejects.
    const int cell = (pos.y() / kPaletteCell) * kPaletteColumns + pos.x() / kPaletteCell;
    return cell < kPaletteColumns * kPaletteRows ? cell : -1;
}

void ColourPalette::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QStringList& names = standardColourNames();
    for (int i = 0; i < names.size(); ++i) {
        const QRect r = cellRect(i);
        p.fillRect(r, palette().color(QPalette::Window));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.setBrush(colourFromName(names[i]));
        p.drawRect(r.adjusted(2, 2, -3, -3));
        if (i == selected_) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
    }
}

void ColourPalette::mousePressEvent(QMouseEvent* event) {
    const int cell = cellAt(event->position().toPoint());
    if (cell >= 0) {
        selected_ = cell;
        update();
    }
}

void ColourPalette::mouseReleaseEvent(QMouseEvent* event) {
    // value() gives an empty string for -1, so a release before any cell was pressed emits
    // nothing. selected_ is kept after a release, so a later press outside the cells leaves the
    // earlier cell chosen on release.
    const QString colour = standardColourNames().value(selected_);
    if (!colour.isEmpty())
        Q_EMIT colourChosen(paletteTarget(event->button(), event->modifiers()), colour);
}

// ---- GridSample ----

GridSample::GridSample(QWidget* parent)
    : QWidget(parent)
    , cellSize_(ReferenceCellSize()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GridSample::setColours(const QColor& filled, const QColor& blank, const QColor& highlight) {
    filled_ = filled;
    blank_ = blank;
    highlight_ = highlight;
    update();
}

void GridSample::setLetterFont(const QFont& font, const QColor& colour) {
    font_ = font;
    fontColour_ = colour;
    update();
}

void GridSample::setCellSize(int cellSize) {
    // At least 1, so the divisions by the square size in paintEvent never divide by zero.
    cellSize_ = std::max(1, cellSize);
    update();
}

void GridSample::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int c = cellSize_;
    const int w = width();
    const int h = height();
    painter.setPen(filled_);
    painter.setBrush(blank_);
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setFont(font_);
    const QFontMetrics metrics = painter.fontMetrics();
    // One row and column beyond the whole ones, so a square cut off at the edge is still drawn:
    // with h = 50 and c = 22, r runs from 1 to 3.
    for (int r = 1; r <= h / c + 1; ++r) {
        for (int k = 1; k <= w / c + 1; ++k) {
            const int x = (k - 1) * c;
            const int y = (r - 1) * c;
            const SampleSquare kind = sampleSquare(k, r);
            painter.setPen(filled_);
            painter.setBrush(kind == SampleSquare::Filled ? filled_ : kind == SampleSquare::Highlight ? highlight_ : blank_);
            // c + 1 pixels a side: neighbours share their border line.
            painter.drawRect(x, y, c, c);
            if (kind == SampleSquare::Filled)
                continue;
            // The letter's code is k + r + 63: the top-left square (1, 1) gives 65, 'A', and
            // squares with the same k + r share a letter.
            const QString letter(QChar(k + r + 63));
            const int left = x + (c - metrics.horizontalAdvance(letter)) / 2;
            const int top = y + (c - metrics.height()) / 2;
            painter.setPen(fontColour_);
            // As in the grid window, a letter stays inside its square.
            painter.save();
            // The clip is the square's inside, one pixel in from its border line.
            painter.setClipRect(x + 1, y + 1, c - 1, c - 1);
            painter.drawText(left, top + metrics.ascent(), letter);
            painter.restore();
        }
    }
}

} // namespace quadrel
