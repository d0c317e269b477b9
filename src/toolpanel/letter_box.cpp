#include "letter_box.h"

#include "screen_metrics.h"

#include <QPainter>

namespace quadrel {

namespace {
const QColor kMaroon(128, 0, 0);
const QColor kGrey(128, 128, 128);
} // namespace

LetterBox::LetterBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LtrBox"));
    setFixedSize(144, 174);
    QFont f = font();
    f.setPointSize(8);
    setFont(f);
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
    const int w = columnWidth(width());
    const int countEnd = fm.horizontalAdvance(QStringLiteral("M-99"));
    auto cell = [&](const QString& label, int count, int column, int row) {
        p.setPen(count == 0 ? kGrey : kMaroon);
        const int y = h * row;
        p.drawText(QPoint(w * column, y + fm.ascent()), label);
        const QString number = QString::number(count);
        p.drawText(QPoint(countEnd + w * column - fm.horizontalAdvance(number), y + fm.ascent()), number);
    };
    for (int k = 0; k < 26; ++k)
        cell(QString(QChar(u'A' + k)) + u'-', letters_[size_t(k)], k % 4, k / 4);
    cell(QStringLiteral("?-"), queries_, 3, 6);
}

} // namespace quadrel
