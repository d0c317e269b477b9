#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

namespace quadrel {

// Which colour a release on the colour palette sets.
enum class PaletteTarget { Blank, Filled, Highlight };
// Left button: blank squares; another button with exactly Ctrl held: the
// highlight; another button otherwise (Shift+Ctrl too): filled squares.
PaletteTarget paletteTarget(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// What a square of the grid sample shows, counted from 1 (column k, row r).
enum class SampleSquare { Filled, Blank, Highlight };
SampleSquare sampleSquare(int k, int r);

// The sixteen standard colours in two rows of eight. A press marks a cell;
// the release then chooses its colour for the squares the button names.
class ColourPalette : public QWidget {
    Q_OBJECT

public:
    explicit ColourPalette(QWidget* parent = nullptr);

Q_SIGNALS:
    // `colour` as the settings name it ("clRed").
    void colourChosen(quadrel::PaletteTarget target, const QString& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect cellRect(int cell) const;
    int cellAt(QPoint pos) const;

    int selected_ = -1;
};

// A corner of a grid in the chosen colours, with letters in the grid font:
// squares of the grid window's size, borders in the filled colour.
class GridSample : public QWidget {
    Q_OBJECT

public:
    explicit GridSample(QWidget* parent = nullptr);

    void setColours(const QColor& filled, const QColor& blank, const QColor& highlight);
    void setLetterFont(const QFont& font, const QColor& colour);
    // The side of a square in pixels.
    void setCellSize(int cellSize);
    int cellSize() const { return cellSize_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int cellSize_;
    QColor filled_ = Qt::black;
    QColor blank_ = Qt::white;
    QColor highlight_ = Qt::yellow;
    QFont font_;
    QColor fontColour_ = Qt::black;
};

} // namespace quadrel
