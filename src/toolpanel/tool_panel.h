#pragma once

#include "entry_scan.h"
#include "grid_statistics.h"

#include <QWidget>

#include <vector>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QSplitter;

namespace quadrel {

class LetterBox;
class GridView;

// "Grid Construction / Editing": the window beside the grid in grid mode with
// the grid's statistics and the byline, the entry scan, and the history of
// recent puzzles.
class ToolPanel : public QWidget {
    Q_OBJECT

public:
    explicit ToolPanel(GridView& grid, QWidget* parent = nullptr);

    QMdiSubWindow* addToArea(QMdiArea& area);

    // Shown for grid mode or a newly loaded puzzle: statistics, placement
    // beside the grid, byline, history, an empty scan.
    void FormShow();
    // Counts, symmetry and letters of the grid into the labels; sets the grid's
    // symmetry mode from the black squares and gives the grid the focus.
    void ComputeStatistics();
    // The values shown again for the record as it is now (after undo or
    // redo), leaving the symmetry button and the focus alone.
    Symmetry showStatistics();
    // ComputeStatistics with a short sweep across the values.
    void RefreshStatistics();
    // Marks the puzzle edited when the byline box differs from the record.
    // The byline typed goes into the puzzle (one undo step while typing).
    void storeByline();
    // The byline box's text.
    QString bylineText() const;

    // Reloads the history pane from the history file.
    void fillHistory();

    void scanForText();
    void scanAllEntries();
    // Highlights the entry of a result line in the grid.
    void showScanResult(int line);
    const std::vector<ScanResult>& scanResults() const { return results_; }
    // Shows a short message over the results for a second.
    void ShowScanMessage(const QString& text);

    QLabel* valueLabel(const char* name) const;
    QLineEdit* scanEdit() const { return ScanEdit; }
    QListWidget* scanList() const { return ScanList; }
    QListWidget* historyList() const { return HistList; }
    QLineEdit* bylineEdit() const { return BylineEd; }
    QLabel* repeatMark() const { return ExImg; }

Q_SIGNALS:
    // A history line was double-clicked.
    void historyActivated(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followByline();
    QWidget* buildStatistics();
    QWidget* buildScan();
    QWidget* buildHistory();
    void scanTextEdited();
    void showResults(std::vector<ScanResult> results);
    void placeBesideGrid();

    GridView& grid_;
    QLineEdit* BylineEd;
    QFrame* Bevel2;
    QWidget* Fader;
    LetterBox* LtrBox;
    QLineEdit* ScanEdit;
    QListWidget* ScanList;
    QLabel* ErrPanel;
    QLabel* ExImg;
    QWidget* Panel2;
    QWidget* Panel3;
    QSplitter* Splitter1;
    QListWidget* HistList;
    std::vector<ScanResult> results_;
    bool scanAllShown_ = false;
};

} // namespace quadrel
