#pragma once

#include <QWidget>

#include <array>

namespace quadrel {

// How often each letter A..Z and the query mark occur, four letters a row:
// "A-" and the count right-aligned where "M-99" would end.
class LetterBox : public QWidget {
    Q_OBJECT

public:
    explicit LetterBox(QWidget* parent = nullptr);

    void setCounts(const std::array<int, 26>& letters, int queries);

    // Row height and column width for a box of this size.
    static int rowHeight(int boxHeight);
    static int columnWidth(int boxWidth);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<int, 26> letters_{};
    int queries_ = 0;
};

} // namespace quadrel
