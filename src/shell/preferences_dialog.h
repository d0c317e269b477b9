#pragma once

#include "preferences_model.h"

#include <QColor>
#include <QDialog>
#include <QFont>

class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace quadrel {

class FontsPreferences;
class ViewPreferences;

// "Preferences": six pages of settings behind a toolbar. Show reads every
// value; Save writes them all at once and closes with OK; Cancel writes
// nothing. Backup writes the stored settings to a file and Restore brings a
// file back after showing what it changes. The caller applies saved values
// to the open windows.
class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    // The toolbar's order, as the model numbers its pages.
    enum Page {
        GeneralPage = int(PreferencesModel::Page::General),
        ViewPage = int(PreferencesModel::Page::View),
        PrintPage = int(PreferencesModel::Page::Print),
        ToolsPage = int(PreferencesModel::Page::Tools),
        FontsPage = int(PreferencesModel::Page::Fonts),
        LanguagePage = int(PreferencesModel::Page::Language),
    };

    explicit PreferencesDialog(QWidget* parent = nullptr);

    // The side of a grid sample square, the grid window's nominal square.
    void setSampleCellSize(int cellSize);
    int sampleCellSize() const;

    // Event handlers, public so that tests can run them as a click would.
    void FormShow();
    void showPage(int index);
    void restoreDefaultsOfPage();
    void saveAndClose();
    void backupSettings();
    void restoreBackup();

    // The values Save writes, in the order it writes them.
    QList<RegistryEntry> valuesToSave() const { return model_.valuesToSave(); }
    // A backup was restored while the window was open: the stored settings
    // changed even if the window is then cancelled.
    bool restored() const { return restored_; }
    // "Keep Desktop" is ticked.
    bool keepDesktop() const;
    int currentPage() const;

    // The edited state that the samples carry.
    QColor filledColour() const;
    QColor blankColour() const;
    QColor highlightColour() const;
    QFont gridFont() const;
    QColor gridFontColour() const;
    QFont listingsFont() const;
    QFont editorFont() const;
    int listingsItemHeight() const;

    QList<QToolButton*> PageBtns;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QToolBar* PrefTools;
    QStackedWidget* PageControl;
    QPushButton* DefaultsBtn;
    QPushButton* CancelBtn;
    QPushButton* SaveBtn;
    QPushButton* BackupBtn;
    QPushButton* RestoreBtn;
    void readAll();
    void warnUnreadable();

    PreferencesModel model_;
    ViewPreferences* viewPage_;
    FontsPreferences* fontsPage_;
    bool shown_ = false;
    bool restored_ = false;
};

} // namespace quadrel
