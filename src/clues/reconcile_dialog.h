#pragma once

#include "reconcile.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace quadrel {

// "Reconciled": the stored puzzle's entries with their clues on the left, the
// current puzzle's entries with the clues they would receive on the right.
// "Apply" closes with OK; the caller then applies the comparison.
class ReconcileDialog : public QDialog {
    Q_OBJECT

public:
    ReconcileDialog(const PuzzleRecord& stored, const PuzzleRecord& current, QWidget* parent = nullptr);

    const ReconcileComparison& comparison() const { return comparison_; }

    void applyMatches() { accept(); }

    static constexpr int kDesignWidth = 678;
    static constexpr int kDesignHeight = 485;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* OrgList;
    QSplitter* Splitter1;
    QPlainTextEdit* NewList;
    QWidget* Panel2;
    QPushButton* ApplyBtn;
    QPushButton* CancelBtn;
    void Splitter1Moved();

    ReconcileComparison comparison_;
};

} // namespace quadrel
