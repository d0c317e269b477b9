/*
 * Draws the clue editor's button pictures with QPainter and builds the icon-only toolbars and
 * buttons that carry them. Each picture is drawn by draw in 24-unit coordinates, sharing the arrow
 * and cylinder helpers. render paints it into a pixmap at a given scale, and clueIcon puts a
 * scale-1 and a scale-2 copy into one QIcon, so Qt can choose the sharper copy on high-density
 * screens. addClueButton puts such an icon on a bar made by clueToolBar, fixes the button at 32
 * pixels, and sends the hint to the status tip and the accessible name instead of a tooltip.
 */
#include "clue_icons.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>

namespace quadrel {

namespace {

const QColor kInk(0x27, 0x38, 0x4a);
const QColor kBlue(0x2f, 0x74, 0xc0);
const QColor kBlueDark(0x1d, 0x4f, 0x86);
const QColor kAmber(0xf2, 0xa7, 0x1b);
const QColor kAmberDark(0xa8, 0x6f, 0x00);
const QColor kGreen(0x3a, 0x9a, 0x5b);
const QColor kTeal(0x1b, 0x96, 0x9f);
const QColor kTealDark(0x0f, 0x68, 0x70);
const QColor kSteelLight(0xe3, 0xe8, 0xee);
const QColor kWood(0xc9, 0x8a, 0x4b);
const QColor kWoodDark(0x8a, 0x55, 0x23);

// An arrow along the middle line, pointing right; mirrored for left.
void arrow(QPainter& p, bool right, qreal from, qreal to) {
    QPainterPath path;
    path.moveTo(from, 9);
    path.lineTo(to - 7, 9);
    path.lineTo(to - 7, 4);
    path.lineTo(to, 12);
    path.lineTo(to - 7, 20);
    path.lineTo(to - 7, 15);
    path.lineTo(from, 15);
    path.closeSubpath();
    // Saving first keeps the mirror transform, pen and brush from leaking into whatever the caller
    // draws next.
    p.save();
    if (!right) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(kBlueDark, 1));
    p.setBrush(kBlue);
    p.drawPath(path);
    p.restore();
}

// The cap is one fifth of the height, so a 19-unit-high cylinder gets ellipses 3.8 units high. The
// outline goes down the left side, round the lower half of the bottom ellipse, and up the right
// side. The lighter top ellipse is then drawn over the top of the body.
void cylinder(QPainter& p, const QRectF& r) {
    const qreal cap = r.height() / 5;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + cap / 2);
    body.lineTo(r.left(), r.bottom() - cap / 2);
    body.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    body.lineTo(r.right(), r.top() + cap / 2);
    body.arcTo(QRectF(r.left(), r.top(), r.width(), cap), 0, -180);
    p.setPen(QPen(kTealDark, 1));
    p.setBrush(kTeal);
    p.drawPath(body);
    p.setBrush(kTeal.lighter(150));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
    p.setBrush(Qt::NoBrush);
    // Unlike QPainterPath::arcTo, which takes degrees, drawArc takes sixteenths of a degree. This
    // line is therefore a lower half-ellipse, drawn a third of the way down as a band line.
    p.drawArc(QRectF(r.left(), r.top() + r.height() / 3, r.width(), cap), 180 * 16, 180 * 16);
}

void draw(QPainter& p, ClueIcon which) {
    switch (which) {
    case ClueIcon::Previous:
        arrow(p, false, 3, 21);
        break;
    case ClueIcon::Next:
        arrow(p, true, 3, 21);
        break;
    case ClueIcon::NextBlank:
        // The half-unit coordinates put one-pixel lines on pixel centres, so they stay crisp at
        // scale 1. A shorter arrow, from 1 to 13, points at the white sheet on the right.
        p.setPen(QPen(kAmberDark, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14.5, 6.5, 8, 11));
        arrow(p, true, 1, 13);
        break;
    case ClueIcon::Paste: {
        p.setPen(QPen(kWoodDark, 1));
        p.setBrush(kWood);
        p.drawRoundedRect(QRectF(3.5, 3.5, 14, 18), 1.5, 1.5);
        p.setBrush(kSteelLight);
        p.drawRect(QRectF(7.5, 1.5, 6, 4));
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(10.5, 9.5, 11, 13));
        // The loop runs for y = 13, 16 and 19, giving three text lines on the sheet.
        for (int y = 13; y <= 19; y += 3)
            p.drawLine(QPointF(12.5, y + 0.5), QPointF(19.5, y + 0.5));
        break;
    }
    case ClueIcon::SpecialCharacters: {
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
        QFont f(QStringLiteral("Times New Roman"));
        f.setPixelSize(17);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kBlueDark);
        p.drawText(QRectF(1, 1, 22, 22), Qt::AlignCenter, QStringLiteral("\u00FC"));
        break;
    }
    case ClueIcon::ClueDatabase:
        cylinder(p, QRectF(4.5, 2.5, 15, 19));
        break;
    case ClueIcon::AddToDatabase:
        cylinder(p, QRectF(2.5, 2.5, 14, 18));
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawRect(QRectF(16, 12, 3, 11));
        p.drawRect(QRectF(12, 16, 11, 3));
        break;
    case ClueIcon::SpeedClue: {
        QPainterPath bolt;
        bolt.moveTo(14, 1.5);
        bolt.lineTo(5, 13.5);
        bolt.lineTo(11, 13.5);
        bolt.lineTo(8, 22.5);
        bolt.lineTo(19, 9.5);
        bolt.lineTo(13, 9.5);
        bolt.closeSubpath();
        p.setPen(QPen(kAmberDark, 1));
        p.setBrush(kAmber);
        p.drawPath(bolt);
        break;
    }
    }
}

// The painter is scaled so that draw works in 24 units at any scale. The device pixel ratio keeps
// the pixmap's logical size at 24 x 24, whatever its real size.
QPixmap render(ClueIcon which, int scale) {
    QPixmap pixmap(24 * scale, 24 * scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    draw(p, which);
    // Painting is ended before the pixmap is changed and returned.
    p.end();
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

QIcon clueIcon(ClueIcon which) {
    QIcon icon;
    icon.addPixmap(render(which, 1));
    icon.addPixmap(render(which, 2));
    return icon;
}

QToolBar* clueToolBar(QWidget* parent, const char* name) {
    auto* bar = new QToolBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setIconSize(QSize(24, 24));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return bar;
}

QAction* addClueButton(QToolBar* bar, const char* name, ClueIcon icon, const QString& hint) {
    constexpr int kButtonSize = 32;
    QAction* a = bar->addAction(clueIcon(icon), QString());
    a->setObjectName(QLatin1String(name));
    a->setStatusTip(hint);
    if (QWidget* w = bar->widgetForAction(a)) {
        w->setFixedSize(kButtonSize, kButtonSize);
        w->setToolTip(QString());
        // A picture alone says nothing to a screen reader: the hint names it.
        QString accessible = hint;
        // A hint such as "Next clue." becomes the name "Next clue".
        if (accessible.endsWith(u'.'))
            accessible.chop(1);
        w->setAccessibleName(accessible);
    }
    return a;
}

} // namespace quadrel
