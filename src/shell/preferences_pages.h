#pragma once

#include "preferences_page.h"

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace quadrel {

class GridSample;

// New puzzle size, history limit, what the clipboard copies, and switches.
class GeneralPreferences : public PreferencesPage {
    Q_OBJECT

public:
    explicit GeneralPreferences(PreferencesModel& model, QWidget* parent = nullptr);
};

// Grid colours from the palette, the grid font, and the desktop choice, with
// a sample of the grid.
class ViewPreferences : public PreferencesPage {
    Q_OBJECT

public:
    explicit ViewPreferences(PreferencesModel& model, QWidget* parent = nullptr);

    void setSampleCellSize(int cellSize);
    int sampleCellSize() const;

protected:
    void showValues() override;

private:
    GridSample* sample_;
    QFrame* blankSwatch_;
    QFrame* filledSwatch_;
    QFrame* highlightSwatch_;
    QCheckBox* keepDesktop_;
    QCheckBox* defaultDesktop_;
    QLabel* keepTick_;
    QLabel* defaultTick_;
};

// The constructor's name and address for the manuscript, and the paper size.
class PrintPreferences : public PreferencesPage {
    Q_OBJECT

public:
    explicit PrintPreferences(PreferencesModel& model, QWidget* parent = nullptr);
};

// Command lines of the companion tools, each with a Browse button.
class ToolsPreferences : public PreferencesPage {
    Q_OBJECT

public:
    explicit ToolsPreferences(PreferencesModel& model, QWidget* parent = nullptr);

private:
    void browse(QLineEdit* edit, const QString& title);
};

// The clue editor's and the clue listings' fonts, each with a sample.
class FontsPreferences : public PreferencesPage {
    Q_OBJECT

public:
    explicit FontsPreferences(PreferencesModel& model, QWidget* parent = nullptr);

    // The height of a listing sample line, as the clue lists measure theirs.
    int listingsItemHeight() const { return listItemHeight_; }

protected:
    void showValues() override;

private:
    QLineEdit* editorSample_;
    QListWidget* listingsSample_;
    int listItemHeight_ = 0;
};

// The grid language.
class LanguagePreferences : public PreferencesPage {
    Q_OBJECT

public:
    explicit LanguagePreferences(PreferencesModel& model, QWidget* parent = nullptr);
};

} // namespace quadrel
