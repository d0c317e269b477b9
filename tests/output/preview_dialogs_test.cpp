// The print and PDF preview windows, offscreen (and the PDF preview on Xvfb).
#include "fake_dialogs.h"
#include "page_test_support.h"
#include "preview_dialogs.h"
#include "puzzle_file.h"
#include "settings.h"
#include "settings_catalog.h"
#include "wait.h"
#include "widget_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfView>
#include <QScrollBar>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// Same pdfinfo query as a number. It gives -1 when no Pages line appears, which never equals a
// real count.
int pdfPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// Installs fake dialogs, so messages, font and file requests are recorded and answered from queues
// instead of shown. Waits only add up their milliseconds, so progress pauses cost no time and can
// be checked. Every test reads the full15 fixture and prints to a PDF in a fresh temporary
// directory.
class PreviewForms : public QuadrelTest {
protected:
    void SetUp() override {
        QuadrelTest::SetUp();
        installDialogs(&fake);
        // Replaces real sleeping. The total in `waited` lets tests tell whether the print progress
        // steps ran.
        setWaitFunction([this](int ms) { waited += ms; });
        readPuzzleFile(fixturePath(QStringLiteral("full15.xwd")), record);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    }

    FakeDialogs fake;
    int waited = 0;
    PuzzleRecord record{};
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    // Only the base name matters in what is checked: it becomes the title field and part of the
    // window title.
    const QString puzzlePath = QStringLiteral("/puzzles/full15.xwd");
    const QString stats = QStringLiteral("Size of Grid: 15\u00D7      Black Squares: 37 / Par: 37      Word Count: 76 / Par: 78");
};

} // namespace

TEST_F(PreviewForms, FirstViewShowsTheManuscriptAndItsGridPage) {
    PrintPreviewDialog form(record, puzzlePath, stats, printer);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print Preview"));
    form.show();
    // The title changes on show, so the puzzle name is filled in when the window appears, not when
    // it is built.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("full15 (Print Preview)"));
    EXPECT_EQ(child<QLineEdit>(&form, "TitleEd")->text(), QStringLiteral("full15"));
    EXPECT_TRUE(child<QCheckBox>(&form, "MSChk")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&form, "SolOkChk")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&form, "ByChk")->isChecked());
    EXPECT_EQ(child<QTabWidget>(&form, "PageControl1")->currentIndex(), 0);
    // With the choices checked at first, pageKinds gives one or more 'M' pages followed by a
    // single '1' page.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^M+1$")).match(pageKinds(form.document(), 15)).hasMatch());
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_TRUE(findText(form.document(), QStringLiteral("Size of Grid: 15\u00D7")));

    // The captions people and the help pages know.
    const struct {
        QString actual;
        const char* caption;
    } captions[] = {
        {child<QCheckBox>(&form, "MSChk")->text(), "Manuscript"},        {child<QCheckBox>(&form, "MSGChk")->text(), "Manuscript Grid Only"},
        {child<QCheckBox>(&form, "NGChk")->text(), "Numbered Grid"},     {child<QCheckBox>(&form, "SGChk")->text(), "Solution Grid"},
        {child<QCheckBox>(&form, "PPChk")->text(), "Puzzle Page"},       {child<QCheckBox>(&form, "SolOkChk")->text(), "Sol with Puzzle Page"},
        {child<QPushButton>(&form, "MsFontBtn")->text(), "Manuscript"},    {child<QPushButton>(&form, "PuzzPgFontBtn")->text(), "Puzzle Page"},
        {child<QCheckBox>(&form, "ByChk")->text(), "By"},                {form.GrayChk->text(), "Gray squares"},
        {child<QPushButton>(&form, "RedrawBtn")->text(), "Redraw Preview"}, {child<QPushButton>(&form, "PrintBtn")->text(), "Print"},
        {child<QPushButton>(&form, "CloseBtn")->text(), "Close"},          {child<QTabWidget>(&form, "PageControl1")->tabText(0), "Setup"},
        {child<QTabWidget>(&form, "PageControl1")->tabText(1), "Customize"},
    };
    // Each widget's caption must match its listed text exactly.
    for (const auto& c : captions)
        EXPECT_EQ(c.actual, QString::fromLatin1(c.caption));
    // Copies and the bottom margin always hold a whole number within range.
    EXPECT_EQ(form.CopyEd->minimum(), 1);
    EXPECT_EQ(form.CopyEd->value(), 1);
    EXPECT_EQ(child<QSpinBox>(&form, "MarginEd")->minimum(), 1);
    EXPECT_EQ(child<QSpinBox>(&form, "MarginEd")->maximum(), 9);
}

TEST_F(PreviewForms, NothingToRedrawKeepsThePages) {
    PrintPreviewDialog form(record, puzzlePath, stats, printer);
    form.show();
    // Page count before the redraw, to show that a redraw with nothing chosen leaves the pages as
    // they were.
    const int pages = form.pageCount();
    child<QCheckBox>(&form, "MSChk")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(&form, "RedrawBtn"), Qt::LeftButton);
    // Unchecking the only chosen output and redrawing brings up exactly one warning.
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_EQ(fake.messages[0].instruction, QStringLiteral("Nothing to Redraw"));
    EXPECT_EQ(fake.messages[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(fake.messages[0].text.startsWith(QStringLiteral("Please select one or more output choices")));
    EXPECT_EQ(form.pageCount(), pages);

    child<QCheckBox>(&form, "PPChk")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&form, "RedrawBtn"), Qt::LeftButton);
    // Once the puzzle page is chosen, the same redraw rebuilds the document as P, C and S pages.
    EXPECT_EQ(pageKinds(form.document(), 15), QStringLiteral("PCS"));
    EXPECT_EQ(form.zoom(), 100); // a puzzle page at its real size
}

TEST_F(PreviewForms, PagingStopsAtTheEnds) {
    PrintPreviewDialog form(record, puzzlePath, stats, printer);
    form.show();
    const int last = form.pageCount();
    ASSERT_GT(last, 2);
    // PageUp on the first page stays there, and the previous-page button is disabled.
    QTest::keyClick(&form, Qt::Key_PageUp);
    EXPECT_EQ(form.currentPage(), 1);
    EXPECT_FALSE(child<QToolButton>(&form, "PrevPageBtn")->isEnabled());
    QTest::keyClick(&form, Qt::Key_PageDown);
    EXPECT_EQ(form.currentPage(), 2);
    // Clicking next two times more than there are pages shows that clicks past the last page are
    // ignored.
    for (int i = 0; i < last + 2; ++i)
        QTest::mouseClick(child<QToolButton>(&form, "NextPageBtn"), Qt::LeftButton);
    EXPECT_EQ(form.currentPage(), last);
    QTest::keyClick(&form, Qt::Key_PageDown);
    EXPECT_EQ(form.currentPage(), last);
    // turnPage(false) steps back one page, the same as the previous-page button.
    form.turnPage(false);
    EXPECT_EQ(form.currentPage(), last - 1);
}

TEST_F(PreviewForms, AFontChoiceIsStoredAndRedrawsAtOnce) {
    PrintPreviewDialog form(record, puzzlePath, stats, printer);
    form.show();
    child<QCheckBox>(&form, "MSChk")->setChecked(false);
    child<QCheckBox>(&form, "PPChk")->setChecked(true);
    form.redrawPreview();
    // Queues the answer the fake font window will give: Courier New, size 10, style 2.
    fake.fonts.append(FontSelection{QStringLiteral("Courier New"), 10, 2, QStringLiteral("clBlack")});
    QTest::mouseClick(child<QPushButton>(&form, "PuzzPgFontBtn"), Qt::LeftButton);
    ASSERT_EQ(fake.fontRequests.size(), 1);
    // The request carries the font that was in effect before the change.
    EXPECT_EQ(fake.fontRequests[0].current.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(ReadSetting(QStringLiteral("PPFontName"), ""), QStringLiteral("Courier New"));
    EXPECT_EQ(ReadSetting(QStringLiteral("PPFontSize"), 0), 10);
    // Style 2 is stored as given and shows up below as italic text.
    EXPECT_EQ(ReadSetting(QStringLiteral("PPFontStyle"), 0), 2);
    EXPECT_EQ(ReadSetting(QStringLiteral("PPFontColor"), ""), QStringLiteral("clBlack"));
    // With 76 entries, each having a number and a clue text, more than 152 ops must be drawn in
    // the new font. None may keep the old one, which shows the document was rebuilt at once.
    int inNewFont = 0;
    for (const Page& page : form.document().pages) {
        for (const TextOp& t : texts(page)) {
            EXPECT_NE(t.font.family, QStringLiteral("Times New Roman"));
            if (t.font.family == QLatin1String("Courier New")) {
                ++inNewFont;
                EXPECT_EQ(t.font.pointSize, 13); // 10 plus the step of a 15 x 15
                EXPECT_TRUE(t.font.italic);
            }
        }
    }
    EXPECT_GT(inNewFont, 2 * 76); // every clue number and text

    // Cancelling changes nothing.
    QTest::mouseClick(child<QPushButton>(&form, "MsFontBtn"), Qt::LeftButton);
    // The fake's font queue is empty now, so this request acts as a cancel. MSFontName stays unset
    // and its fallback "none" comes back.
    EXPECT_EQ(fake.fontRequests.size(), 2);
    EXPECT_EQ(ReadSetting(QStringLiteral("MSFontName"), "none"), QStringLiteral("none"));
}

// The font window starts from the font as stored, and an OK that changes
// nothing stores nothing: not the defaults, not the face standing in.
TEST_F(PreviewForms, TheFontWindowStartsFromTheStoredFontAndAnUntouchedOkStoresNothing) {
    // Stores a font for the puzzle page only, then keeps the settings file's bytes to compare
    // against.
    WriteSettings({{QStringLiteral("PPFontName"), QStringLiteral("Georgia")}, {QStringLiteral("PPFontSize"), 11},
                   {QStringLiteral("PPFontStyle"), 1}, {QStringLiteral("PPFontColor"), QStringLiteral("clNavy")}});
    const QByteArray stored = fileBytes(settingsFilePath());
    PrintPreviewDialog form(record, puzzlePath, stats, printer);
    form.show();
    const struct {
        QPushButton* button;
        FontSelection current;
    } cases[] = {
        {child<QPushButton>(&form, "MsFontBtn"), {QStringLiteral("Courier New"), 12, 0, QStringLiteral("clBlack")}}, // nothing stored
        {child<QPushButton>(&form, "PuzzPgFontBtn"), {QStringLiteral("Georgia"), 11, 1, QStringLiteral("clNavy")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString());
        fake.fontRequests.clear();
        // The fake answers with the very font it was offered, which is an OK that changes nothing.
        fake.fonts = {c.current};
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_EQ(fake.fontRequests.size(), 1);
        EXPECT_EQ(fake.fontRequests[0].current, c.current);
        // Identical bytes show that neither the defaults nor the offered font were written.
        EXPECT_EQ(fileBytes(settingsFilePath()), stored);
    }
    // The real window shows the face that stands in for Courier New, not the
    // toolkit's first family, and gives back the name as stored.
    WidgetDialogs real;
    installDialogs(&real);
    QString shown;
    // The zero-delay timer fires inside the modal font window's event loop. It reads the family
    // shown and presses OK, and the click below returns only once that window closes.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->findChild<QFontDialog*>()->currentFont().family();
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(child<QPushButton>(&form, "MsFontBtn"), Qt::LeftButton);
    installDialogs(&fake);
    // QFontInfo gives the family this system actually uses for Courier New.
    EXPECT_EQ(shown, QFontInfo(QFont(QStringLiteral("Courier New"))).family());
    EXPECT_EQ(fileBytes(settingsFilePath()), stored);
}

// A size typed into the font window beyond what the pages take is stored as
// the largest they take.
TEST_F(PreviewForms, AFontSizeBeyondTheRangeIsStoredAsItsLimit) {
    PrintPreviewDialog form(record, puzzlePath, stats, printer);
    form.show();
    // A size of 400 lies beyond the stored maximum for MSFontSize.
    fake.fonts = {FontSelection{QStringLiteral("Courier New"), 400, 0, QStringLiteral("clBlack")}};
    QTest::mouseClick(child<QPushButton>(&form, "MsFontBtn"), Qt::LeftButton);
    EXPECT_EQ(ReadSetting(QStringLiteral("MSFontSize"), 0), settingInfo(QStringLiteral("MSFontSize")).maximum);
}

TEST_F(PreviewForms, PrintSendsEveryPageTheChosenNumberOfTimes) {
    PrintPreviewDialog form(record, puzzlePath, stats, printer);
    form.show();
    form.CopyEd->setValue(3);
    QTest::mouseClick(child<QPushButton>(&form, "PrintBtn"), Qt::LeftButton);
    EXPECT_TRUE(fake.messages.isEmpty());
    // Every page of the preview appears three times in the printed PDF.
    EXPECT_EQ(pdfPages(printer.outputFileName()), 3 * form.pageCount());
    // 10 steps of 25 ms plus 750 ms is 1000 ms in total, so every progress step ran, and the bar
    // is hidden again afterwards.
    EXPECT_EQ(waited, 10 * 25 + 750); // the progress bar ran
    EXPECT_FALSE(child<QProgressBar>(&form, "PrintBar")->isVisible());
}

TEST_F(PreviewForms, PrintWithoutAPrinterSaysSo) {
    QPrinter none;
    none.setOutputFormat(QPrinter::PdfFormat); // what Qt falls back to without printers: no file
    none.setOutputFileName(QString());
    PrintPreviewDialog form(record, puzzlePath, stats, none);
    form.show();
    QTest::mouseClick(child<QPushButton>(&form, "PrintBtn"), Qt::LeftButton);
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_EQ(fake.messages[0].title, QStringLiteral("Attention"));
    EXPECT_TRUE(fake.messages[0].text.contains(QStringLiteral("No printer"))) << fake.messages[0].text.toStdString();
    // Nothing was waited for, so the progress bar never started.
    EXPECT_EQ(waited, 0);
}

TEST_F(PreviewForms, PdfPreviewShowsThePdfAndMakesTheFile) {
    PdfPreviewDialog form(record, puzzlePath, stats);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("PDF Preview"));
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("full15 (PDF Preview)"));
    // The PDF preview has neither a copies box nor the gray-squares box.
    EXPECT_EQ(form.CopyEd, nullptr);
    EXPECT_EQ(form.GrayChk, nullptr);
    EXPECT_EQ(child<QPushButton>(&form, "MakePDFBtn")->text(), QStringLiteral("Make PDF..."));
    EXPECT_EQ(form.document().units, PageUnits::TenthMillimetre);
    // QTRY polls until the PDF shown in the window has loaded.
    QTRY_COMPARE(form.pdfDocument()->status(), QPdfDocument::Status::Ready);
    EXPECT_EQ(form.pdfDocument()->pageCount(), form.pageCount());

    // Cancelled: nothing written.
    QTest::mouseClick(child<QPushButton>(&form, "MakePDFBtn"), Qt::LeftButton);
    // The fake's file queue is empty, so the save request is cancelled. The test checks only what
    // was asked.
    ASSERT_EQ(fake.fileRequests.size(), 1);
    EXPECT_EQ(fake.fileRequests[0].title, QStringLiteral("Print to PDF"));
    EXPECT_EQ(fake.fileRequests[0].fileName, QStringLiteral("full15.PDF"));
    EXPECT_EQ(fake.fileRequests[0].defaultSuffix, QStringLiteral("pdf"));
    EXPECT_EQ(waited, 0);

    const QString out = dir.filePath(QStringLiteral("Sunday.pdf"));
    // Queues a path, so the next save request is answered with it.
    fake.files << out;
    child<QCheckBox>(&form, "PPChk")->setChecked(true);
    QTest::mouseClick(child<QPushButton>(&form, "MakePDFBtn"), Qt::LeftButton);
    EXPECT_EQ(pdfPages(out), form.pageCount());
    // Choosing the puzzle page adds P, C and S pages after the manuscript and grid pages, and the
    // file holds all of them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^M+1PCS$")).match(pageKinds(form.document(), 15)).hasMatch());
    EXPECT_EQ(waited, 10 * 25 + 750);
}

// The PDF preview on a real X server, as users see it: page 1 drawn, and the
// window answers keys and resizes instead of spinning in its own layout.
TEST_F(PreviewForms, PdfPreviewOnScreenShowsPageOneAndStaysResponsive) {
    // Only meaningful on a real X server, where the view lays itself out on screen.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs a real X server (the _x11 entry of this test runs it on Xvfb)";
    // A window that spins never returns to the test: fail instead of hanging.
    std::atomic<bool> finished{false};
    // Polls every 100 ms for up to 600 rounds, 60 s in all. If the test has not finished by then,
    // it prints why and aborts the process.
    std::thread watchdog([&finished] {
        for (int i = 0; i < 600 && !finished; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!finished) {
            std::fputs("The PDF preview stopped answering (no return to the test in 60 s)\n", stderr);
            std::abort();
        }
    });
    // Stops the watchdog on every exit from the test, including a failed ASSERT. Joining also
    // keeps the std::thread from being destroyed while still joinable, which would terminate.
    const auto stop = qScopeGuard([&] {
        finished = true;
        watchdog.join();
    });

    PdfPreviewDialog form(record, puzzlePath, stats);
    auto* view = form.findChild<QPdfView*>();
    ASSERT_NE(view, nullptr);
    // Scroll bars shown or hidden once the window has settled mean a layout
    // that never settles.
    int toggles = 0;
    // Counts every Show or Hide event of a scroll bar. It returns false, so the bars still handle
    // the events.
    struct Counter : QObject {
        int* count;
        explicit Counter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            *count += e->type() == QEvent::Show || e->type() == QEvent::Hide;
            return false;
        }
    } counter(&toggles);
    for (QScrollBar* bar : view->findChildren<QScrollBar*>())
        bar->installEventFilter(&counter);

    form.show();
    QTRY_COMPARE_WITH_TIMEOUT(form.pdfDocument()->status(), QPdfDocument::Status::Ready, 10000);
    // The fault showed at the full screen height, as the window first opens.
    for (const QSize size : {QSize(973, 1000), QSize(1600, 1000), QSize(900, 700)}) {
        SCOPED_TRACE(size.width());
        form.resize(size);
        // Lets the window settle for 400 ms after the resize. Only Show or Hide events in the next
        // 600 ms are counted.
        QTest::qWait(400);
        toggles = 0;
        QTest::qWait(600);
        EXPECT_LE(toggles, 0);
        // Page 1 is drawn: its text leaves dark pixels in the view.
        const QImage shot = view->viewport()->grab().toImage();
        int dark = 0;
        // Samples every second pixel in both directions and counts those with gray below 96. More
        // than 100 such samples mean page text was drawn.
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                dark += qGray(shot.pixel(x, y)) < 96;
        EXPECT_GT(dark, 100);
    }
    // Escape must close the window within 3 s.
    QTest::keyClick(&form, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 3000);
}
