/*
 * Builds the page preview windows: a fixed-width side panel of page kinds, options and buttons
 * beside a page view, for printing or for PDF output. PagePreviewDialog composes a document from
 * the puzzle record, the stored page settings and the panel's choices, then calls the subclass's
 * documentChanged once and, through showPage, pageChanged for each page turned to.
 * PrintPreviewDialog paints that document in a zoomed PageView inside a scroll area and prints it
 * to the given printer. PdfPreviewDialog writes it as PDF into an in-memory buffer for a QPdfView
 * and saves it to a chosen file. Errors from composing, fonts, printing or saving are shown to the
 * user and are not passed on.
 */
#include "preview_dialogs.h"

#include "colour_names.h"
#include "dialog_seam.h"
#include "file_access.h"
#include "page_printing.h"
#include "page_replay.h"
#include "page_settings.h"
#include "pdf_writer.h"
#include "puzzle_state.h"
#include "screen_metrics.h"
#include "settings.h"
#include "settings_catalog.h"
#include "wait.h"

#include <algorithm>
#include <QBuffer>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quadrel {

namespace {

// Width of the side panel in pixels; FormShow adds it, plus 12, to the page width when it sizes
// the window.
constexpr int kPanelWidth = 208;

// A page-kind check box in 12-pixel Arial with the given object name; it has no parent until a
// layout adopts it.
QCheckBox* pageBox(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QLatin1String(name));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    box->setFont(f);
    return box;
}

// completeBaseName drops the directory and only the last suffix, so "dir/b.puz.bak" gives "b.puz".
QString baseName(const QString& path) {
    return QFileInfo(path).completeBaseName();
}

} // namespace

// ---- The shared panel ----------------------------------------------------------

PagePreviewDialog::PagePreviewDialog(PageDesign design, const PuzzleRecord& record, const QString& puzzlePath,
                                 const QString& statisticsLine, QWidget* parent)
    : QDialog(parent),
      design_(design),
      record_(record),
      puzzlePath_(puzzlePath),
      statisticsLine_(statisticsLine),
      panel_(new QWidget) {
    // Set before any child is made, so every control below inherits this font unless it is given
    // its own, as the page boxes and the title box are.
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    panel_->setFixedWidth(kPanelWidth);
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(6, 6, 6, 6);

    // Stays hidden except while ShowPrintProgress runs.
    PrintBar = new QProgressBar;

    PrintBar->setObjectName(QStringLiteral("PrintBar"));
    PrintBar->setRange(0, 100);
    PrintBar->setTextVisible(false);
    PrintBar->hide();
    column->addWidget(PrintBar);

    // The row is fixed at 182 pixels and centred; both arrow buttons expand to share it equally.
    auto* arrows = new QWidget;
    arrows->setObjectName(QStringLiteral("UpDown1"));
    arrows->setFixedWidth(182);
    auto* arrowRow = new QHBoxLayout(arrows);
    arrowRow->setContentsMargins(0, 0, 0, 0);
    PrevPageBtn = new QToolButton;
    PrevPageBtn->setObjectName(QStringLiteral("PrevPageBtn"));
    PrevPageBtn->setArrowType(Qt::LeftArrow);
    PrevPageBtn->setToolTip(QStringLiteral("Previous page"));
    NextPageBtn = new QToolButton;
    NextPageBtn->setObjectName(QStringLiteral("NextPageBtn"));
    NextPageBtn->setArrowType(Qt::RightArrow);
    NextPageBtn->setToolTip(QStringLiteral("Next page"));
    for (QToolButton* b : {PrevPageBtn, NextPageBtn})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    arrowRow->addWidget(PrevPageBtn);
    arrowRow->addWidget(NextPageBtn);
    column->addWidget(arrows, 0, Qt::AlignHCenter);
    connect(PrevPageBtn, &QToolButton::clicked, this, [this] { turnPage(false); });
    connect(NextPageBtn, &QToolButton::clicked, this, [this] { turnPage(true); });

    PageControl1 = new QTabWidget;
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // "Setup": the page kinds and the options.
    auto* setup = new QWidget;
    auto* setupColumn = new QVBoxLayout(setup);
    auto* pagesGroup = new QGroupBox(QStringLiteral(" Pages "));
    auto* pagesColumn = new QVBoxLayout(pagesGroup);
    // These five boxes are read in this same order into options.pages in compose and tested
    // together in redrawPreview.
    MSChk = pageBox("MSChk", QStringLiteral("Manuscript"));
    MSGChk = pageBox("MSGChk", QStringLiteral("Manuscript Grid Only"));
    NGChk = pageBox("NGChk", QStringLiteral("Numbered Grid"));
    SGChk = pageBox("SGChk", QStringLiteral("Solution Grid"));
    PPChk = pageBox("PPChk", QStringLiteral("Puzzle Page"));
    for (QCheckBox* box : {MSChk, MSGChk, NGChk, SGChk, PPChk})
        pagesColumn->addWidget(box);
    setupColumn->addWidget(pagesGroup);
    auto* optionsGroup = new QGroupBox(QStringLiteral(" Options "));
    auto* optionsColumn = new QVBoxLayout(optionsGroup);
    // The copies box exists only for printing, so CopyEd stays null in the PDF dialog; only
    // PrintPreviewDialog reads it.
    if (design_ == PageDesign::Print) {
        auto* copiesRow = new QHBoxLayout;
        copiesRow->addWidget(new QLabel(QStringLiteral("Copies:")));
        CopyEd = new QSpinBox;
        CopyEd->setObjectName(QStringLiteral("CopyEd"));
        CopyEd->setRange(1, 999);
        CopyEd->setValue(1);
        copiesRow->addWidget(CopyEd);
        optionsColumn->addLayout(copiesRow);
    }
    SolOkChk = new QCheckBox(QStringLiteral("Sol with Puzzle Page"));
    SolOkChk->setObjectName(QStringLiteral("SolOkChk"));
    optionsColumn->addWidget(SolOkChk);
    setupColumn->addWidget(optionsGroup);
    setupColumn->addStretch();
    PageControl1->addTab(setup, QStringLiteral("Setup"));

    // "Customize": fonts, byline, bottom margin, gray squares, title.
    auto* customize = new QWidget;
    auto* customizeColumn = new QVBoxLayout(customize);
    auto* fontsGroup = new QGroupBox(QStringLiteral(" Fonts "));
    auto* fontsColumn = new QVBoxLayout(fontsGroup);
    MsFontBtn = new QPushButton(QStringLiteral("Manuscript"));
    MsFontBtn->setObjectName(QStringLiteral("MsFontBtn"));
    PuzzPgFontBtn = new QPushButton(QStringLiteral("Puzzle Page"));
    PuzzPgFontBtn->setObjectName(QStringLiteral("PuzzPgFontBtn"));
    ByChk = new QCheckBox(QStringLiteral("By"));
    ByChk->setObjectName(QStringLiteral("ByChk"));
    ByChk->setChecked(true);
    fontsColumn->addWidget(MsFontBtn);
    fontsColumn->addWidget(PuzzPgFontBtn);
    fontsColumn->addWidget(ByChk);
    customizeColumn->addWidget(fontsGroup);
    auto* marginGroup = new QGroupBox;
    auto* marginColumn = new QVBoxLayout(marginGroup);
    auto* marginRow = new QHBoxLayout;
    MarginEd = new QSpinBox;
    MarginEd->setObjectName(QStringLiteral("MarginEd"));
    // Lines, as the bottom margin setting the PDF takes in its place.
    const SettingInfo& margin = settingInfo(QStringLiteral("PageBottomMargin"));
    // The range comes from the setting catalogue, so the margin given to the composer stays within
    // what PageBottomMargin accepts; it starts at one line.
    MarginEd->setRange(margin.minimum, margin.maximum);
    MarginEd->setValue(1);
    marginRow->addWidget(MarginEd);
    marginRow->addWidget(new QLabel(QStringLiteral("Bottom margin")));
    marginColumn->addLayout(marginRow);
    // Gray squares are offered only for printing; compose checks for a null GrayChk, so the PDF
    // design always gets false.
    if (design_ == PageDesign::Print) {
        GrayChk = new QCheckBox(QStringLiteral("Gray squares"));
        GrayChk->setObjectName(QStringLiteral("GrayChk"));
        marginColumn->addWidget(GrayChk);
    }
    customizeColumn->addWidget(marginGroup);
    auto* titleGroup = new QGroupBox(QStringLiteral(" Title "));
    auto* titleColumn = new QVBoxLayout(titleGroup);
    TitleEd = new QLineEdit;
    TitleEd->setObjectName(QStringLiteral("TitleEd"));
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(12);
    TitleEd->setFont(titleFont);
    titleColumn->addWidget(TitleEd);
    customizeColumn->addWidget(titleGroup);
    customizeColumn->addStretch();
    PageControl1->addTab(customize, QStringLiteral("Customize"));
    column->addWidget(PageControl1);

    // Close goes after the stretch so it sits at the bottom; addActionButton and addPrinterLabel
    // place the subclasses' widgets relative to these two buttons.
    RedrawBtn = new QPushButton(QStringLiteral("Redraw Preview"));
    RedrawBtn->setObjectName(QStringLiteral("RedrawBtn"));
    column->addWidget(RedrawBtn);
    CloseBtn = new QPushButton(QStringLiteral("Close"));
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    column->addStretch();
    column->addWidget(CloseBtn);

    connect(RedrawBtn, &QPushButton::clicked, this, &PagePreviewDialog::redrawPreview);
    connect(MsFontBtn, &QPushButton::clicked, this, &PagePreviewDialog::chooseManuscriptFont);
    connect(PuzzPgFontBtn, &QPushButton::clicked, this, &PagePreviewDialog::choosePuzzlePageFont);
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Inserts just before Close, after the stretch, so action buttons gather at the bottom above it;
// this relies on the panel's layout being the QVBoxLayout made in the constructor.
void PagePreviewDialog::addActionButton(QPushButton* button) {
    auto* column = static_cast<QVBoxLayout*>(panel_->layout());
    column->insertWidget(column->indexOf(CloseBtn), button);
}

// Inserts directly under Redraw Preview.
void PagePreviewDialog::addPrinterLabel(QLabel* label) {
    auto* column = static_cast<QVBoxLayout*>(panel_->layout());
    column->insertWidget(column->indexOf(RedrawBtn) + 1, label);
}

// Only the dialog and the children that exist now are watched; widgets created later get no
// filter. It runs from the first showEvent, after the subclass constructors have added their
// buttons and labels.
void PagePreviewDialog::watchPagingKeys() {
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

// The window sees Page Up and Page Down before its controls (a spin box would
// take them).
bool PagePreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp) {
            // Page Down turns forward, Page Up back; returning true consumes the key so the
            // focused control never sees it.
            turnPage(key == Qt::Key_PageDown);
            return true;
        }
    }
    // Every other event goes on untouched.
    return QDialog::eventFilter(watched, event);
}

void PagePreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // shown_ limits this to the first show, so hiding and reshowing keeps the window size, the
    // choices and the composed document.
    if (!shown_) {
        shown_ = true;
        watchPagingKeys();
        FormShow();
    }
}

void PagePreviewDialog::FormShow() {
    // A page as tall as the screen allows, beside the panel.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int caption = screenMetrics().captionHeight;
        const int h = area.height() - caption;
        // The page takes the available height below a caption, its width in letter proportion (8.5
        // by 11), plus the panel and 12 pixels. Example: 1040 available and a 23-pixel caption
        // give h = 1017 and a width of int(785.86) + 208 + 12 = 1005.
        resize(int(h * 8.5 / 11) + kPanelWidth + 12, h);
        // Keeps the horizontal position and drops the window just below a caption's height from
        // the top of the available area.
        move(x(), area.top() + caption);
    }
    // The first composition shows the manuscript with the solution on the puzzle page, titled with
    // the puzzle file's base name.
    MSChk->setChecked(true);
    SolOkChk->setChecked(true);
    const QString name = baseName(puzzlePath_);
    setWindowTitle(name + (design_ == PageDesign::Print ? QStringLiteral(" (Print Preview)")
                                                          : QStringLiteral(" (PDF Preview)")));
    TitleEd->setText(name);
    PageControl1->setCurrentIndex(0);
    compose();
}

// Every panel choice is read afresh here, so the document always reflects the panel as it stands
// at the call.
void PagePreviewDialog::compose() {
    PageOptions options;
    options.design = design_;
    options.pages = {MSChk->isChecked(), MSGChk->isChecked(), NGChk->isChecked(), SGChk->isChecked(),
                     PPChk->isChecked()};
    options.title = TitleEd->text();
    options.statisticsLine = statisticsLine_;
    options.solutionWithPuzzlePage = SolOkChk->isChecked();
    options.byline = ByChk->isChecked();
    options.graySquares = GrayChk && GrayChk->isChecked();
    options.bottomMargin = MarginEd->value();
    // pageMargins, reading the settings and composing may throw; document_ is assigned only on
    // success, so after an error the old document, page and view remain as they were.
    try {
        options.printerMargins = pageMargins();
        document_ = ComposePages(record_, readPageSettings(design_), options);
    } catch (const std::exception& e) {
        ShowAttention(QString::fromStdString(e.what()));
        return;
    }
    // Reset before documentChanged so the subclass sees page zero while it rebuilds, then the
    // first page is shown.
    current_ = 0;
    documentChanged();
    showPage(1);
}

void PagePreviewDialog::showPage(int page) {
    // page counts from 1 and current_ from 0. The max keeps the upper bound at least 1, as
    // std::clamp needs, even for an empty document. Example: five pages and page 7 give current_
    // 4; page 0 gives current_ 0; with no pages current_ is 0 and both arrows are disabled.
    current_ = std::clamp(page, 1, std::max(1, pageCount())) - 1;
    PrevPageBtn->setEnabled(current_ > 0);
    NextPageBtn->setEnabled(current_ + 1 < pageCount());
    pageChanged();
}

void PagePreviewDialog::turnPage(bool next) {
    // showPage clamps the result, so turning past either end stays on the end page.
    showPage(currentPage() + (next ? 1 : -1));
}

void PagePreviewDialog::redrawPreview() {
    // With no page kind checked, a warning is shown and nothing is composed, so the last preview
    // stays.
    if (!(MSChk->isChecked() || MSGChk->isChecked() || NGChk->isChecked() || SGChk->isChecked() ||
          PPChk->isChecked())) {
        MessageRequest request;
        request.title = windowTitle();
        request.instruction = QStringLiteral("Nothing to Redraw");
        request.text = QStringLiteral("Please select one or more output choices from the Pages list and click on "
                                      "Redraw Preview again.");
        request.icon = MessageIcon::Warning;
        dialogs().showMessage(request);
        return;
    }
    compose();
}

// prefix picks the four settings, e.g. "MS" gives MSFontName, MSFontSize, MSFontStyle and
// MSFontColor; reading or writing them may throw, which is shown and skips recomposing.
void PagePreviewDialog::fontButton(const char* prefix, const QString& title) {
    const QString p = QLatin1String(prefix);
    const QString name = p + QStringLiteral("FontName");
    const QString size = p + QStringLiteral("FontSize");
    const QString style = p + QStringLiteral("FontStyle");
    const QString colour = p + QStringLiteral("FontColor");
    try {
        FontRequest request;
        request.title = title;
        request.current = FontSelection{ReadValidText(name), ReadValidNumber(size), ReadValidNumber(style),
                                        ReadValidText(colour)};
        // The font window shows a face the system lacks by its stand-in and
        // gives back what the user leaves untouched as it was given.
        const std::optional<FontSelection> chosen = dialogs().chooseFont(request);
        // Cancelling the font window changes nothing and does not recompose.
        if (!chosen)
            return;
        // All four settings are written together, only when something changed; the size is clamped
        // to its setting's range, and a colour parseColourText rejects is replaced by the colour
        // in effect before.
        if (*chosen != request.current) {
            WriteSettings({{name, chosen->name},
                           {style, qint32(chosen->style)},
                           {size, qint32(clampToSetting(settingInfo(size), chosen->size))},
                           {colour, parseColourText(chosen->colour) ? chosen->colour : request.current.colour}});
        }
    } catch (const std::exception& e) {
        ShowAttention(QString::fromStdString(e.what()));
        return;
    }
    // Recomposes so the preview uses the new font; this also runs when the choice came back
    // unchanged.
    compose();
}

void PagePreviewDialog::chooseManuscriptFont() { fontButton("MS", QStringLiteral("Manuscript Font")); }

void PagePreviewDialog::choosePuzzlePageFont() { fontButton("PP", QStringLiteral("Puzzle Page Font")); }

// A timed display, not a measure of work: it is called after printing or saving has finished,
// fills 0 to 100 in ten steps of 10 about 25 ms apart, holds for 750 ms and hides.
void PagePreviewDialog::ShowPrintProgress() {
    PrintBar->setValue(0);
    PrintBar->show();
    for (int i = 0; i < 10; ++i) {
        WaitMilliseconds(25);
        PrintBar->setValue(PrintBar->value() + 10);
    }
    WaitMilliseconds(750);
    PrintBar->hide();
}

// ---- Print preview ---------------------------------------------------------------

PrintPreviewDialog::PrintPreviewDialog(const PuzzleRecord& record, const QString& puzzlePath,
                                   const QString& statisticsLine, QPrinter& printer, QWidget* parent)
    : PagePreviewDialog(PageDesign::Print, record, puzzlePath, statisticsLine, parent),
      printer_(printer),
      view_(new PageView),
      scroll_(new QScrollArea) {
    // The window title set here is replaced by FormShow on the first show.
    setObjectName(QStringLiteral("Roz7PreviewForm"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // The printer's name sits under Redraw Preview.
    PrinterLbl = new QLabel(u' ' + printerDisplayName(printer));
    PrinterLbl->setObjectName(QStringLiteral("PrinterLbl"));
    PrinterLbl->setAlignment(Qt::AlignCenter);
    addPrinterLabel(PrinterLbl);
    PrintBtn = new QPushButton(QStringLiteral("Print"));
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    addActionButton(PrintBtn);
    connect(PrintBtn, &QPushButton::clicked, this, &PrintPreviewDialog::printDocument);

    // The scroll area takes all spare width; the panel keeps its fixed width on the right.
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(scroll_, 1);
    row->addWidget(panel());
}

int PrintPreviewDialog::zoom() const {
    return view_->zoom();
}

PageMargins PrintPreviewDialog::pageMargins() const {
    // Applies the stored PaperSize (0 when unset) to the shared printer before asking its margins,
    // so the pages are composed for the paper the printer will use; the printer changes even
    // though the method is const.
    applyPaperSize(printer_, ReadSetting(QStringLiteral("PaperSize"), 0));
    return printerMargins(printer_);
}

void PrintPreviewDialog::documentChanged() {
    // A puzzle page is shown at its real size, manuscript pages fitted to the height.
    const int fitted = std::max(10, scroll_->viewport()->height() / 11);
    // A puzzle page always shows at 100 percent; otherwise the smaller of the fitted zoom and the
    // screen-scaled 100.
    view_->setZoom(PPChk->isChecked() ? 100 : std::min(fitted, ScaleByScreenHeight(100)));
}

void PrintPreviewDialog::pageChanged() {
    // The view keeps a pointer to this dialog's document_ and the 0-based page, and resizes itself
    // to match.
    view_->setDocument(&document_, current_);
}

void PrintPreviewDialog::printDocument() {
    // Prints CopyEd's count of copies; an error is shown and the progress bar skipped.
    const QString error = printPages(document_, printer_, CopyEd->value());
    if (!error.isEmpty()) {
        ShowAttention(error);
        return;
    }
    ShowPrintProgress();
}

// ---- PDF preview --------------------------------------------------------------------

PdfPreviewDialog::PdfPreviewDialog(const PuzzleRecord& record, const QString& puzzlePath,
                                         const QString& statisticsLine, QWidget* parent)
    : PagePreviewDialog(PageDesign::Pdf, record, puzzlePath, statisticsLine, parent),
      PDFViewPanel(new QWidget),
      view_(new QPdfView),
      pdf_(new QPdfDocument(this)),
      buffer_(new QBuffer(this)) {
    // The window title set here is replaced by FormShow on the first show.
    setObjectName(QStringLiteral("Roz7PDFPreviewForm"));
    setWindowTitle(QStringLiteral("PDF Preview"));
    MakePDFBtn = new QPushButton(QStringLiteral("Make PDF..."));
    MakePDFBtn->setObjectName(QStringLiteral("MakePDFBtn"));
    addActionButton(MakePDFBtn);
    connect(MakePDFBtn, &QPushButton::clicked, this, &PdfPreviewDialog::makePdf);

    PDFViewPanel->setObjectName(QStringLiteral("PDFViewPanel"));
    auto* host = new QVBoxLayout(PDFViewPanel);
    host->setContentsMargins(0, 0, 0, 0);
    host->addWidget(view_);
    // The view reads pdf_, whose bytes documentChanged refills in buffer_; both are owned by the
    // dialog.
    view_->setDocument(pdf_);
    view_->setPageMode(QPdfView::PageMode::SinglePage);
    view_->setZoomMode(QPdfView::ZoomMode::FitInView);
    // The whole page fits, so scroll bars have nothing to do. Left to
    // themselves they appear and vanish in turn for ever (each changes the
    // room the fitted page has), and the window stops answering.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(PDFViewPanel, 1);
    row->addWidget(panel());
}

PdfPreviewDialog::~PdfPreviewDialog() {
    // Runs before Qt deletes the children, so the view is detached and the document closed before
    // either is torn down.
    view_->setDocument(nullptr);
    pdf_->close();
}

void PdfPreviewDialog::documentChanged() {
    // The document is closed first because it reads from the buffer; the buffer is emptied and
    // reopened so the new PDF starts at byte zero with nothing left over from a longer earlier
    // one.
    pdf_->close();
    buffer_->close();
    buffer_->setData(QByteArray());
    buffer_->open(QIODevice::ReadWrite);
    const QString error = writePdf(document_, buffer_, TitleEd->text());
    // On a write failure the error is shown and pdf_ stays closed, so the view shows no page.
    if (!error.isEmpty()) {
        ShowAttention(error);
        return;
    }
    // Back to the start so load reads the whole PDF just written.
    buffer_->seek(0);
    pdf_->load(buffer_);
}

void PdfPreviewDialog::pageChanged() {
    // Jumps only once the document has loaded; current_ is 0-based, as the navigator's page index
    // is, and the zoom is kept.
    if (pdf_->status() == QPdfDocument::Status::Ready)
        view_->pageNavigator()->jump(current_, QPointF(), view_->zoomFactor());
}

void PdfPreviewDialog::makePdf() {
    const QFileInfo puzzle(puzzlePath_);
    FileRequest request;
    request.title = QStringLiteral("Print to PDF");
    request.directory = puzzle.absolutePath();
    // Suggests the puzzle's folder and base name with ".PDF"; an empty path means the user
    // cancelled.
    request.fileName = puzzle.completeBaseName() + QStringLiteral(".PDF");
    request.defaultSuffix = QStringLiteral("pdf");
    request.filter = QStringLiteral("Adobe Acrobat Document (*.pdf)");
    request.confirmOverwrite = true;
    const QString path = dialogs().saveFileName(request);
    if (path.isEmpty())
        return;
    // Recomposes from the panel as it stands, so the file matches it even if Redraw Preview was
    // not clicked; this also refreshes the preview.
    compose();
    const QString error = savePdfFile(document_, path, TitleEd->text());
    if (!error.isEmpty()) {
        ShowAttention(writeFailureSentence(path, error));
        return;
    }
    ShowPrintProgress();
}

// ---- The page surface -----------------------------------------------------------------

PageView::PageView(QWidget* parent) : QWidget(parent) {
    // paintEvent fills every pixel itself, starting with the dark background, so Qt need not erase
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageView::setDocument(const PageDocument* document, int page) {
    // The document is not owned; it must stay alive while set, which the dialog's own document_
    // does.
    document_ = document;
    page_ = page;
    // Resizing to the hint lets the scroll area's range follow the page and zoom.
    resize(sizeHint());
    update();
}

void PageView::setZoom(int percent) {
    // Zoom is kept at least 1 percent, so the scale below never reaches zero while a document is
    // set.
    zoom_ = std::max(1, percent);
    resize(sizeHint());
    update();
}

double PageView::pixelsPerUnit() const {
    if (!document_)
        return 0;
    // Screen pixels per document unit. Example: 96 dpi, zoom 50 and units of 1000 an inch give 96
    // × 50 / 100 / 1000 = 0.048. Without a document it is 0.
    return logicalDpiY() * zoom_ / 100.0 / unitsPerInch(document_->units);
}

QSize PageView::sizeHint() const {
    if (!document_)
        return {200, 260};
    const double k = pixelsPerUnit();
    // The sheet plus a 4-pixel border on both sides and 3 pixels for the shadow offset; with no
    // document, a fixed 200 by 260.
    return {int(document_->width * k) + 8 + 3, int(document_->height * k) + 8 + 3};
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!document_)
        return;
    const double k = pixelsPerUnit();
    const QRectF sheet(4, 4, document_->width * k, document_->height * k);
    // The shadow is the sheet shifted 3 pixels down and right in the highlight colour, then the
    // white sheet is drawn over it.
    painter.fillRect(sheet.translated(3, 3), palette().color(QPalette::Active, QPalette::Highlight));
    painter.fillRect(sheet, Qt::white);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moves to the sheet's corner, scales units to pixels, then shifts by the left and top
    // margins, so replayPage draws in printable-area coordinates. The save and restore return the
    // painter to pixels for the margin frame.
    painter.translate(sheet.topLeft());
    painter.scale(k, k);
    painter.translate(document_->margins.left, document_->margins.top);
    replayPage(painter, *document_, page_);
    painter.restore();

    // The printer's margins, where the printable area begins.
    const PageMargins& m = document_->margins;
    // The printable area is always outlined in grey with a one-pixel cosmetic dotted pen; when any
    // margin is non-zero it is redrawn in blue over the grey.
    const QRectF printable = sheet.adjusted(m.left * k, m.top * k, -m.right * k, -m.bottom * k);
    QPen dotted(QColor(0xC0, 0xC0, 0xC0), 0, Qt::DotLine);
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(printable);
    if (m.left || m.top || m.right || m.bottom) {
        dotted.setColor(Qt::blue);
        painter.setPen(dotted);
        painter.drawRect(printable);
    }
}

} // namespace quadrel
