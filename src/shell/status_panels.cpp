/*
 * Draws the main window's status bar by hand as four panels side by side: the first three are
 * shares of the bar's width and the last has a fixed width. Texts and the fill-trouble count are
 * stored here, and each triggers a repaint only when it changes. A press from the start of the
 * edited panel rightwards, while that panel has text, is taken over: the signal goes out and the
 * edited menu, if set, opens above the bar.
 */
#include "status_panels.h"

#include "screen_metrics.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace quadrel {

namespace {
const QColor kPanelColour(0xD7, 0xE4, 0xF2); // light caption blue
const QColor kEditedColour(0x00, 0x66, 0xCC);
constexpr int kEndPanelWidth = 50;
} // namespace

StatusPanels::StatusPanels(QWidget* parent) : QStatusBar(parent) {
    setSizeGripEnabled(false);
    setFixedHeight(22);
}

std::array<int, 3> StatusPanels::panelWidths(int barWidth) {
    // The products are made in 64 bits so that a huge width cannot overflow int; e.g. a width of
    // 800 gives 320, 400 and 80.
    return {roundHalfEven(4LL * barWidth, 10), roundHalfEven(5LL * barWidth, 10), roundHalfEven(1LL * barWidth, 10)};
}

void StatusPanels::setPanelText(int index, const QString& text) {
    // at() throws std::out_of_range for an index outside 0 to 3 before anything changes.
    if (texts_.at(size_t(index)) == text)
        return;
    texts_[size_t(index)] = text;
    update();
}

void StatusPanels::setFillTrouble(int entries) {
    if (fillTrouble_ == entries)
        return;
    fillTrouble_ = entries;
    update();
}

QString StatusPanels::fillTroubleText() const {
    if (fillTrouble_ == 0)
        return {};
    return fillTrouble_ == 1 ? QStringLiteral("1 entry without a fill")
                             : QStringLiteral("%1 entries without a fill").arg(fillTrouble_);
}

QRect StatusPanels::panelRect(int index) const {
    const std::array<int, 3> w = panelWidths(width());
    int left = 0;
    // Each panel starts where the earlier ones end; at a width of 800, panel 2 starts at 720 and
    // is 80 wide. An index past 3 still sums only the first three widths and takes the end panel's
    // width.
    for (int i = 0; i < index && i < 3; ++i)
        left += w[size_t(i)];
    const int panelWidth = index < 3 ? w[size_t(index)] : kEndPanelWidth;
    return QRect(left, 0, panelWidth, height());
}

void StatusPanels::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The text indent is the width of one M in the bar's font.
    const int indent = fontMetrics().horizontalAdvance(u'M');
    for (int i = 0; i < 4; ++i) {
        const QRect r = panelRect(i);
        const bool edited = i == 2 && !texts_[2].isEmpty();
        // One pixel is left free at the right for the separator drawn below.
        p.fillRect(r.adjusted(0, 0, -1, 0), edited ? kEditedColour : kPanelColour);
        QFont f = font();
        f.setBold(edited);
        p.setFont(f);
        p.setPen(edited ? Qt::white : Qt::black);
        p.drawText(r.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, texts_[size_t(i)]);
        if (i == 1 && fillTrouble_ > 0) {
            p.setPen(QColor(200, 0, 0));
            p.drawText(r.adjusted(0, 0, -indent, 0), Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine,
                       fillTroubleText());
        }
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(r.right(), r.top() + 2, r.right(), r.bottom() - 2);
    }
}

void StatusPanels::mousePressEvent(QMouseEvent* event) {
    const std::array<int, 3> w = panelWidths(width());
    // Any point right of the first two panels counts, the end panel included; with no edited text
    // the press goes to QStatusBar as usual.
    if (event->position().x() > w[0] + w[1] && !texts_[2].isEmpty()) {
        const QPoint at = mapToGlobal(QPoint(w[0] + w[1], 0));
        // Sent before the menu pops up, so slots on a direct connection can change the menu first.
        Q_EMIT editedMenuRequested(at);
        if (editedMenu_)
            editedMenu_->popup(at - QPoint(0, editedMenu_->sizeHint().height()));
        return;
    }
    QStatusBar::mousePressEvent(event);
}

} // namespace quadrel
