#pragma once

#include "registry_store.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QGroupBox>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace quadrel {

// Which colour a release on the colour palette sets.
enum class PaletteTarget { Blank, Filled, Highlight };
// Left button: blank squares; another button with exactly Ctrl held: the
// highlight; another button otherwise (Shift+Ctrl too): filled squares.
PaletteTarget paletteTarget(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

// What a square of the grid sample shows, counted from 1 (column k, row r).
enum class SampleSquare { Filled, Blank, Highlight };
SampleSquare sampleSquare(int k, int r);

// A titled group of radio buttons, in columns filled top to bottom.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& title, const QStringList& items, int columns = 1, QWidget* parent = nullptr);
    // -1 when no item is chosen.
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;

private:
    QButtonGroup* group_;
};

// "Preferences": six pages of settings behind a toolbar. Show reads every
// value; Save writes them all at once and closes with OK; Cancel writes
// nothing. Backup writes the stored settings to a file and Restore brings a
// file back after showing what it changes. The caller applies saved values
// to the open windows.
class TPreferencesForm : public QDialog {
    Q_OBJECT

public:
    enum Page { GeneralPage, ViewPage, PrintPage, ToolsPage, FontsPage, LanguagePage };

    explicit TPreferencesForm(QWidget* parent = nullptr);

    // The side of a grid sample square, the grid window's nominal square.
    void setSampleCellSize(int cellSize);
    int sampleCellSize() const { return cellSize_; }

    // Event handlers, public so that tests can run them as a click would.
    void FormShow();
    void ToolBtnClick(int index);
    void FontBtnClick();
    void DefsFontBtnClick();
    void AutoFontBtnClick();
    void DeskChkClick();
    void DefDeskChkClick();
    void BrowseToolsBtnClick(QPushButton* button);
    void DefaultsBtnClick();
    void SaveBtnClick();
    void BackupBtnClick();
    void RestoreBtnClick();

    // The values Save writes, in the order it writes them.
    QList<RegistryEntry> valuesToSave() const;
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
    QFont gridFont() const { return gridFont_.font; }
    QColor gridFontColour() const;
    QFont listingsFont() const { return defsFont_.font; }
    QFont editorFont() const { return autoFont_.font; }
    int listingsItemHeight() const { return listItemHeight_; }

    QToolBar* PrefTools;
    QList<QToolButton*> PageBtns;
    QStackedWidget* PageControl;
    // General
    RadioGroup* NewPuzzleRadio;
    QSpinBox* RadioEd; // the history limit with its arrows
    RadioGroup* CopyClipRadio;
    QCheckBox* MessageChk;
    QCheckBox* PencilChk;
    QCheckBox* AllAcrossChk;
    QCheckBox* CountsChk;
    QCheckBox* LastEdChk;
    QCheckBox* SlideWinChk;
    // View
    QWidget* PrefGrid;
    QWidget* ColorGrid1;
    QFrame* Shape1; // blank squares
    QFrame* Shape2; // filled squares
    QFrame* Shape3; // highlight
    QPushButton* FontBtn;
    QCheckBox* DeskChk;
    QCheckBox* DefDeskChk;
    QLabel* ck1;
    QLabel* ck2;
    // Print
    QLineEdit* NameEd;
    QLineEdit* Add1Ed;
    QLineEdit* Add2Ed;
    QLineEdit* Add3Ed;
    QLineEdit* Add4Ed;
    RadioGroup* PapersRadio;
    // Tools
    QLineEdit* DictPathEd;
    QPushButton* DictPathBtn;
    QLineEdit* ThesPathEd;
    QPushButton* ThesPathBtn;
    QLineEdit* CluePathEd;
    QPushButton* CluePathBtn;
    QLineEdit* ScraPathEd;
    QPushButton* ScraPathBtn;
    QLineEdit* MailPathEd;
    QPushButton* MailPathBtn;
    QCheckBox* ToolTopChk;
    // Fonts
    QLineEdit* PrefAutoEd;
    QListWidget* PrefDefsEd;
    QPushButton* AutoFontBtn;
    QPushButton* DefsFontBtn;
    // Language
    RadioGroup* LangGroup;
    // Bottom row
    QPushButton* DefaultsBtn;
    QPushButton* CancelBtn;
    QPushButton* SaveBtn;
    QPushButton* BackupBtn;
    QPushButton* RestoreBtn;

    // A release on the palette at `cell` (0..15, row by row).
    void ColorGrid1MouseUp(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Draws the grid sample.
    void PrefGridPaint(QPainter& painter);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A font as edited: the sample's font and its colour's name.
    struct EditedFont {
        QFont font;
        QString colour;
    };

    QWidget* makeGeneralPage();
    QWidget* makeViewPage();
    QWidget* makePrintPage();
    QWidget* makeToolsPage();
    QWidget* makeFontsPage();
    QWidget* makeLanguagePage();
    void readAll();
    void readPrintPage();
    void readToolPaths();
    void showColours();
    void showGridFont();
    void showListingsFont();
    void showEditorFont();
    void setDesktopPair(bool keep, bool useDefault);
    // `prefix` names the font's settings ("DefsFont").
    bool chooseFont(EditedFont& font, const char* prefix, const QString& title);
    void warnUnreadable();

    // Reads a setting, by default with the catalogue's default; one that
    // cannot be read, or holds a value the catalogue does not accept, shows
    // its default and is listed for the user.
    int readNumber(const char* name, int defaultValue);
    int readNumber(const char* name);
    QString readText(const char* name, const QString& defaultValue);
    QString readText(const char* name);
    EditedFont readFont(const char* prefix, const QString& defaultName, int defaultSize);
    // The font's defaults, with its style and colour from the catalogue.
    static EditedFont defaultFont(const char* prefix, const QString& name, int size);

    int cellSize_;
    bool shown_ = false;
    bool restored_ = false;
    QString filled_ = QStringLiteral("clBlack");
    QString blank_ = QStringLiteral("clWhite");
    QString highlight_ = QStringLiteral("clYellow");
    EditedFont gridFont_;
    EditedFont defsFont_;
    EditedFont autoFont_;
    int listItemHeight_ = 0;
    // The name and address lines as they were read, to tell an empty box from
    // a value that was never stored.
    QList<bool> addressStored_;
    QStringList unreadable_;
};

} // namespace quadrel
