#pragma once

#include <QStatusBar>

#include <array>

class QMenu;

namespace quadrel {

// The main window's four-panel status bar: the hint of the control under the
// mouse, the grid summary (or a short notice), "EDITED", and an empty end
// panel. Drawn by hand so the edited panel can stand out.
class StatusPanels : public QStatusBar {
    Q_OBJECT

public:
    explicit StatusPanels(QWidget* parent = nullptr);

    void setPanelText(int index, const QString& text);
    // Entries no word of the lists fits: counted in red at the right of the
    // grid summary (apart from its text, which the printed pages quote).
    void setFillTrouble(int entries);
    int fillTrouble() const { return fillTrouble_; }
    QString fillTroubleText() const;
    QString panelText(int index) const { return texts_.at(size_t(index)); }
    // Left edge and width of each panel at the current bar width.
    QRect panelRect(int index) const;
    // The menu offered by a click on the edited panel or beyond it.
    void setEditedMenu(QMenu* menu) { editedMenu_ = menu; }

    // Widths of the first three panels for a bar width: 40 %, 50 % and 10 %,
    // each rounded; the fourth is 50 pixels.
    static std::array<int, 3> panelWidths(int barWidth);

Q_SIGNALS:
    void editedMenuRequested(const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::array<QString, 4> texts_;
    int fillTrouble_ = 0;
    QMenu* editedMenu_ = nullptr;
};

} // namespace quadrel
