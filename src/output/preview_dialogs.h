#pragma once

#include "page_composer.h"
#include "page_document.h"
#include "puzzle_record.h"

#include <QDialog>

class QBuffer;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace quadrel {

class PageView;

// What the print preview and the PDF preview share: the right-hand panel with
// the page choices, fonts, title and margins; composing from the puzzle, the
// settings and those choices; paging. The controls keep the names users and
// help pages know them by.
class PagePreviewDialog : public QDialog {
    Q_OBJECT

public:
    QSpinBox* CopyEd = nullptr; // print preview only
    QCheckBox* GrayChk = nullptr; // print preview only

    const PageDocument& document() const { return document_; }
    int pageCount() const { return int(document_.pages.size()); }
    // 1 for the first page.
    int currentPage() const { return current_ + 1; }
    void showPage(int page);

    void redrawPreview();
    void chooseManuscriptFont();
    void choosePuzzlePageFont();
    // Paging stops at the first and the last page.
    void turnPage(bool next);
    // Ten short steps of the progress bar, a pause, then hidden again.
    void ShowPrintProgress();

protected:
    PagePreviewDialog(PageDesign design, const PuzzleRecord& record, const QString& puzzlePath,
                    const QString& statisticsLine, QWidget* parent);

    // Composes the chosen pages afresh; the previous document is dropped.
    void compose();
    // The printer's margins for the print design.
    virtual PageMargins pageMargins() const { return {}; }
    // The document or the current page has changed.
    virtual void documentChanged() = 0;
    virtual void pageChanged() = 0;

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FormShow();

    QWidget* panel() const { return panel_; }
    void addActionButton(QPushButton* button);
    void addPrinterLabel(QLabel* label);

    const PageDesign design_;
    const PuzzleRecord& record_;
    const QString puzzlePath_;
    const QString statisticsLine_;
    PageDocument document_;
    int current_ = 0;

protected:
    // The controls the previews share; each derived preview adds its own.
    QProgressBar* PrintBar;
    QToolButton* PrevPageBtn; // the left arrow of UpDown1
    QToolButton* NextPageBtn; // the right arrow
    QTabWidget* PageControl1;
    QCheckBox* MSChk;
    QCheckBox* MSGChk;
    QCheckBox* NGChk;
    QCheckBox* SGChk;
    QCheckBox* PPChk;
    QCheckBox* SolOkChk;
    QPushButton* MsFontBtn;
    QPushButton* PuzzPgFontBtn;
    QCheckBox* ByChk;
    QSpinBox* MarginEd;
    QLineEdit* TitleEd;
    QPushButton* RedrawBtn;
    QPushButton* CloseBtn;

private:
    void watchPagingKeys();
    // Chooses the font kept in the settings PREFIX + "FontName", "FontSize",
    // "FontStyle" and "FontColor"; an OK that changes nothing stores nothing.
    void fontButton(const char* prefix, const QString& title);

    QWidget* panel_;
    bool shown_ = false;
};

// The print preview: the pages as they will print on the current printer.
class PrintPreviewDialog : public PagePreviewDialog {
    Q_OBJECT

public:
    PrintPreviewDialog(const PuzzleRecord& record, const QString& puzzlePath, const QString& statisticsLine,
                     QPrinter& printer, QWidget* parent = nullptr);

    PageView* surface() const { return view_; }
    int zoom() const;

    void printDocument();

protected:
    PageMargins pageMargins() const override;
    void documentChanged() override;
    void pageChanged() override;

private:
    QLabel* PrinterLbl;
    QPushButton* PrintBtn;
    QPrinter& printer_;
    PageView* view_;
    QScrollArea* scroll_;
};

// The PDF preview: the PDF design shown as a PDF, and "Make PDF..." to keep it.
class PdfPreviewDialog : public PagePreviewDialog {
    Q_OBJECT

public:
    PdfPreviewDialog(const PuzzleRecord& record, const QString& puzzlePath, const QString& statisticsLine,
                        QWidget* parent = nullptr);
    ~PdfPreviewDialog() override;

    QPdfDocument* pdfDocument() const { return pdf_; }

    void makePdf();

protected:
    void documentChanged() override;
    void pageChanged() override;

private:
    QPushButton* MakePDFBtn;
    QWidget* PDFViewPanel;
    QPdfView* view_;
    QPdfDocument* pdf_;
    QBuffer* buffer_;
};

// The page surface of the print preview: one page at a zoom (percent of its
// real size), with its shadow and the printer's margins as dotted lines.
class PageView : public QWidget {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);
    void setDocument(const PageDocument* document, int page);
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double pixelsPerUnit() const;

    const PageDocument* document_ = nullptr;
    int page_ = 0;
    int zoom_ = 51;
};

} // namespace quadrel
