/*
 * Lets the user choose one of three grid transforms without applying it. Each preview is a bare
 * widget whose paint events the dialog intercepts in its event filter, and each check box's mouse
 * presses pass through the same filter. A press unticks the other boxes and turns the outline of
 * that box's preview blue. Transform records the ticked kind and accepts; Close rejects. Previews
 * are drawn straight from the record through transformSource.
 */
#include "transform_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace quadrel {

namespace {

constexpr int kPreviewSize = 128;
// This is the outline colour of the preview whose box was last pressed; the others stay black.
const QColor kChosenColour(0, 0, 255);

} // namespace

TransformDialog::TransformDialog(const PuzzleRecord& record, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , record_(record) {
    setObjectName(QStringLiteral("TransGridForm"));
    setWindowTitle(QStringLiteral("Transform"));
    colours_.fill(Qt::black);
    // The max guards against a side of 0. Example, side 15: 128/15 rounds to 9, so s_ is 8 and the
    // preview spans 14·8+9 = 121 pixels, inside the 128-pixel box.
    const int n = std::max(1, record_.side());
    s_ = int(std::lround(double(kPreviewSize) / n)) - 1;

    auto* previews = new QGridLayout;
    previews->setHorizontalSpacing(16);
    const auto makePreview = [&](const char* name, const char* caption, int column, QCheckBox*& check) {
        auto* box = new QWidget;
        box->setObjectName(QLatin1String(name));
        box->setFixedSize(kPreviewSize, kPreviewSize);
        // The filter lets paintPreview draw these boxes.
        box->installEventFilter(this);
        check = new QCheckBox(QString::fromLatin1(caption));
        check->setObjectName(QString::fromLatin1(caption) + QStringLiteral("Chk"));
        // The filter sees each press before the box toggles itself.
        check->installEventFilter(this);
        previews->addWidget(box, 0, column, Qt::AlignHCenter);
        previews->addWidget(check, 1, column, Qt::AlignHCenter);
        return box;
    };
    PaintFlip = makePreview("PaintFlip", "Flip", 0, FlipChk);
    PaintInvert = makePreview("PaintInvert", "Invert", 1, InvertChk);
    PaintTurn = makePreview("PaintTurn", "Turn", 2, TurnChk);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::VLine);
    Bevel1->setFrameShadow(QFrame::Sunken);

    TransBtn = new QPushButton(QStringLiteral("Transform"));
    TransBtn->setObjectName(QStringLiteral("TransBtn"));
    TransBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Close"));
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(TransBtn, &QPushButton::clicked, this, &TransformDialog::applyTransform);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(TransBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(16);
    layout->addLayout(previews);
    layout->addWidget(Bevel1);
    layout->addLayout(buttons);
}

TransformKind TransformDialog::kindOf(const QObject* object) const {
    if (object == PaintInvert || object == InvertChk)
        return TransformKind::Invert;
    if (object == PaintTurn || object == TurnChk)
        return TransformKind::Turn;
    // Flip is also returned for any other object.
    return TransformKind::Flip;
}

void TransformDialog::ChkBtnMouseDown(QCheckBox* pressed) {
    colours_.fill(Qt::black);
    // The other two boxes are unticked here. The pressed box toggles itself afterwards, because
    // eventFilter passes the press on.
    for (QCheckBox* box : {FlipChk, InvertChk, TurnChk}) {
        if (box != pressed)
            box->setChecked(false);
    }
    colours_[index(kindOf(pressed))] = kChosenColour;
    for (QWidget* preview : {PaintFlip, PaintInvert, PaintTurn})
        preview->update();
}

void TransformDialog::applyTransform() {
    // If several boxes are ticked, Flip wins over Invert and Invert over Turn.
    if (FlipChk->isChecked())
        chosen_ = TransformKind::Flip;
    else if (InvertChk->isChecked())
        chosen_ = TransformKind::Invert;
    else if (TurnChk->isChecked())
        chosen_ = TransformKind::Turn;
    else
        chosen_.reset();
    accept();
}

void TransformDialog::paintPreview(QWidget* box, TransformKind kind) {
    QPainter painter(box);
    painter.fillRect(box->rect(), palette().color(QPalette::Window));
    const int n = record_.side();
    const QColor p = colours_[index(kind)];
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            // Preview square (i,j), column i and row j, shows the record square that
            // transformSource maps to it, so the preview shows the grid after the transform.
            const Square from = transformSource(n, {i, j}, kind);
            const bool black = record_.square(from.column, from.row) == BlackSquare;
            // From (s(i-1), s(j-1)) to s(i-1) + s + 1, end exclusive: neighbours share their outline.
            const QRect r(s_ * (i - 1), s_ * (j - 1), s_ + 1, s_ + 1);
            // The square is filled with the outline colour first; a white interior inset by one
            // pixel is painted over it for non-black squares.
            painter.fillRect(r, p);
            if (!black)
                painter.fillRect(r.adjusted(1, 1, -1, -1), Qt::white);
        }
    }
    // The divider's height is set to the preview grid's height whenever the Turn preview paints.
    if (kind == TransformKind::Turn)
        Bevel1->setFixedHeight(std::max(1, (n - 1) * s_ + 1));
}

bool TransformDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && (watched == PaintFlip || watched == PaintInvert || watched == PaintTurn)) {
        paintPreview(static_cast<QWidget*>(watched), kindOf(watched));
        // Returning true skips the widget's own paint handling; presses are never swallowed.
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == FlipChk || watched == InvertChk || watched == TurnChk))
        ChkBtnMouseDown(static_cast<QCheckBox*>(watched));
    return QDialog::eventFilter(watched, event);
}

} // namespace quadrel
