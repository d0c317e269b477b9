/*
 * Checks the transform dialog built from a puzzle record: how big its preview squares are, that
 * only one transform box stays ticked, how each preview is coloured and drawn, and what the dialog
 * reports as chosen after OK. Boxes, buttons and preview widgets are found by object name through
 * child, and clicks go through QTest or QAbstractButton so the dialog's own handlers run.
 */
#include "test_support.h"
#include "transform_dialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using namespace quadrel;
using quadrel::test::child;
using quadrel::test::openGrid;

namespace {

// Grabs the painted widget and reads the centre pixel of a 1-based square s pixels wide, with
// alpha masked off; with s = 8, square [1, 15] is read at (4, 116).
QRgb previewPixel(QWidget* box, Square square, int s) {
    const QImage image = box->grab().toImage();
    return image.pixel(s * (square.column - 1) + s / 2, s * (square.row - 1) + s / 2) & 0xFFFFFF;
}

} // namespace

TEST(TransGridForm, PreviewSquaresShrinkWithTheGrid) {
    // Pairs are grid side and preview square size; each product stays at or below 121 pixels (121,
    // 120, 115).
    for (const auto& [n, s] : {std::pair{11, 11}, {15, 8}, {23, 5}}) {
        const PuzzleRecord r = openGrid(n);
        const TransformDialog form(r);
        EXPECT_EQ(form.previewSquare(), s) << n;
    }
}

TEST(TransGridForm, OneBoxAtATimeAndTheLastPressedPreviewIsBlue) {
    PuzzleRecord r = openGrid(15);
    r.setSquare(1, 1, BlackSquare);
    TransformDialog form(r);
    form.show();
    const int s = form.previewSquare();
    const QColor black(Qt::black);
    const QColor blue(0, 0, 255);

    QTest::mouseClick(child<QCheckBox>(&form, "FlipChk"), Qt::LeftButton);
    EXPECT_TRUE(child<QCheckBox>(&form, "FlipChk")->isChecked());
    EXPECT_EQ(form.previewColour(TransformKind::Flip), blue);
    // The Flip preview draws [1, 1] at [1, 15], in its colour; Turn puts it at [15, 1].
    EXPECT_EQ(previewPixel(child<QWidget>(&form, "PaintFlip"), {1, 15}, s), 0x0000FFu);
    // The source square [1, 1] is left white in the flipped preview.
    EXPECT_EQ(previewPixel(child<QWidget>(&form, "PaintFlip"), {1, 1}, s), 0xFFFFFFu);
    // Turn is not the last pressed, so its moved square is drawn black, not blue.
    EXPECT_EQ(previewPixel(child<QWidget>(&form, "PaintTurn"), {15, 1}, s), 0x000000u);
    // Invert leaves [1, 1] where it is.
    EXPECT_EQ(previewPixel(child<QWidget>(&form, "PaintInvert"), {1, 1}, s), 0x000000u);

    // Ticking Invert unticks Flip and moves the blue to Invert's preview.
    QTest::mouseClick(child<QCheckBox>(&form, "InvertChk"), Qt::LeftButton);
    EXPECT_FALSE(child<QCheckBox>(&form, "FlipChk")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&form, "InvertChk")->isChecked());
    EXPECT_EQ(form.previewColour(TransformKind::Flip), black);
    EXPECT_EQ(form.previewColour(TransformKind::Invert), blue);

    QTest::mouseClick(child<QCheckBox>(&form, "InvertChk"), Qt::LeftButton); // unticked, and still blue
    EXPECT_FALSE(child<QCheckBox>(&form, "InvertChk")->isChecked());
    EXPECT_EQ(form.previewColour(TransformKind::Invert), blue);

    child<QPushButton>(&form, "TransBtn")->click(); // nothing ticked: OK without a transform
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.chosen().has_value());
}

TEST(TransGridForm, TheTickedBoxIsTheChoice) {
    const PuzzleRecord r = openGrid(11);
    TransformDialog form(r);
    child<QCheckBox>(&form, "TurnChk")->setChecked(true);
    child<QPushButton>(&form, "TransBtn")->click();
    EXPECT_EQ(form.chosen(), TransformKind::Turn);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Transform"));
    EXPECT_EQ(child<QPushButton>(&form, "CancelBtn")->text(), QStringLiteral("Close"));
}
