#pragma once

#include <QFontMetrics>
#include <QWidget>

#include <array>

namespace quadrel {

// How often each letter A..Z and the query mark occur, four letters a row:
// "A-" and the count right-aligned where "M-99" would end. A count too wide
// for that (a 23 x 23 grid can hold a letter 529 times) starts just after
// its dash instead, and the box is wide enough for it.
class LetterBox : public QWidget {
    Q_OBJECT

public:
    explicit LetterBox(QWidget* parent = nullptr);

    void setCounts(const std::array<int, 26>& letters, int queries);

    // Row height and column width for a box of this size.
    static int rowHeight(int boxHeight);
    static int columnWidth(int boxWidth);

    // Where the count text of a cell in `column` (0..3) begins.
    static int countLeft(const QFontMetrics& fm, int column, const QString& label, const QString& count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<int, 26> letters_{};
    int queries_ = 0;
};

} // namespace quadrel
