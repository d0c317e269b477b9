#pragma once

#include <QByteArray>
#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QTableWidget;

namespace quadrel {


// The text of a palette cell (column 0..30, row 0..2) in Windows-1252: the
// accented letters from 188 up in rows 0 and 1 and the start of row 2, then
// the fill-in blank "___", punctuation and symbols.
QByteArray specialCharacterCell(int column, int row);

// The special characters palette: 31 x 3 cells of characters a keyboard does
// not easily give. Picking a cell puts its text into the clue editor's clue in
// place of the selection and closes the palette; closing frees it.
class SpecialCharactersPalette : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = 31;
    static constexpr int kRows = 3;

    // `insert` puts a picked text into the clue (and gives the clue the keys).
    explicit SpecialCharactersPalette(std::function<void(const QString&)> insert, QWidget* parent = nullptr);

    // Puts the palette into an MDI area in a fixed tool frame and returns its
    // sub-window, which is freed on close.
    QMdiSubWindow* addToArea(QMdiArea& area);
    // Inserts the cell's text into the clue, gives the editor the focus back
    // and closes the palette.
    void CharGridSelectCell(int column, int row);
    // Closes the palette's frame, which frees it.
    void closePalette();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget* CharGrid;
    std::function<void(const QString&)> insert_;
};

} // namespace quadrel
