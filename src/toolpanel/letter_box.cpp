/*
 * Paints the letter counts of the statistics box. setCounts stores the counts of A..Z and the
 * query mark and schedules a repaint; paintEvent draws each one as a label and a number. Columns
 * come from columnWidth of the 144-pixel layout and rows from rowHeight of the real height, while
 * countLeft places each number. The constructor sizes the widget so that a three-digit count in
 * the last column still fits.
 */
#include "letter_box.h"

#include "screen_metrics.h"

#include <QPainter>

namespace quadrel {

namespace {
const QColor kMaroon(128, 0, 0);
const QColor kGrey(128, 128, 128);
// The size the layout of the cells is computed for.
constexpr int kWidth = 144;
constexpr int kHeight = 174;
} // namespace

LetterBox::LetterBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LtrBox"));
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
    // Room in the last column for the widest count after the widest letter.
    const QFontMetrics fm(f);
    // The box grows past 144 pixels only when this font puts a three-digit count in the last
    // column beyond that width.
    const int widest = countLeft(fm, 3, QStringLiteral("W-"), QStringLiteral("999")) + fm.horizontalAdvance("999");
    setFixedSize(qMax(kWidth, widest + 1), kHeight);
}

int LetterBox::countLeft(const QFontMetrics& fm, int column, const QString& label, const QString& count) {
    // Columns always use the 144-pixel layout, 144 / 4 + 3 = 39 pixels each, so a widened box
    // moves no cell: column 3 starts at 117.
    const int cellLeft = columnWidth(kWidth) * column;
    const int aligned = cellLeft + fm.horizontalAdvance(QStringLiteral("M-99")) - fm.horizontalAdvance(count);
    const int afterDash = cellLeft + fm.horizontalAdvance(label) + qMax(1, fm.horizontalAdvance(u' ') / 2);
    return qMax(aligned, afterDash);
}

void LetterBox::setCounts(const std::array<int, 26>& letters, int queries) {
    letters_ = letters;
    queries_ = queries;
    update();
}

int LetterBox::rowHeight(int boxHeight) { return roundHalfEven(boxHeight * 2LL, 13); }

int LetterBox::columnWidth(int boxWidth) { return boxWidth / 4 + 3; }

void LetterBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    const QFontMetrics fm(font());
    const int h = rowHeight(height());
    const int w = columnWidth(kWidth);
    auto cell = [&](const QString& label, int count, int column, int row) {
        // A count of zero is greyed.
        p.setPen(count == 0 ? kGrey : kMaroon);
        const int y = h * row;
        p.drawText(QPoint(w * column, y + fm.ascent()), label);
        const QString number = QString::number(count);
        p.drawText(QPoint(countLeft(fm, column, label, number), y + fm.ascent()), number);
    };
    // Letter k goes to column k % 4, row k / 4. Y and Z take columns 0 and 1 of row 6, and the
    // query mark takes column 3.
    for (int k = 0; k < 26; ++k)
        cell(QString(QChar(u'A' + k)) + u'-', letters_[size_t(k)], k % 4, k / 4);
    cell(QStringLiteral("?-"), queries_, 3, 6);
}

} // namespace quadrel
