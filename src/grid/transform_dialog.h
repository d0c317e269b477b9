#pragma once

#include "grid_transform.h"
#include "puzzle_record.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QFrame;
class QPushButton;

namespace quadrel {

// "Transform": previews of the grid flipped, inverted and turned, one check
// box each; "Transform" closes with OK and the ticked transform, "Close"
// changes nothing. The dialog only chooses; the caller applies the choice.
class TransformDialog : public QDialog {
    Q_OBJECT

public:
    explicit TransformDialog(const PuzzleRecord& record, QWidget* parent = nullptr);

    // The transform ticked when "Transform" was pressed; none when no box was.
    std::optional<TransformKind> chosen() const { return chosen_; }
    // The side of a preview square in pixels.
    int previewSquare() const { return s_; }
    QColor previewColour(TransformKind kind) const { return colours_[index(kind)]; }

    // A mouse press on one of the check boxes, before it toggles itself.
    void ChkBtnMouseDown(QCheckBox* pressed);
    void applyTransform();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* PaintFlip;
    QWidget* PaintInvert;
    QWidget* PaintTurn;
    QCheckBox* FlipChk;
    QCheckBox* InvertChk;
    QCheckBox* TurnChk;
    QPushButton* TransBtn;
    QPushButton* CancelBtn;
    QFrame* Bevel1;
    static int index(TransformKind kind) { return int(kind) - 1; }
    void paintPreview(QWidget* box, TransformKind kind);
    TransformKind kindOf(const QObject* object) const;

    const PuzzleRecord& record_;
    int s_ = 1;
    std::array<QColor, 3> colours_;
    std::optional<TransformKind> chosen_;
};

} // namespace quadrel
