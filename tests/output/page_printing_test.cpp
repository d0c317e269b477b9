// Printing recorded pages through QPrinter: copies, the printable origin, and
// what the user hears when there is no printer.
#include "page_printing.h"
#include "page_test_support.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace quadrel;
using namespace quadrel::test;

namespace {

// Runs pdfinfo on the file and returns the trimmed text after "Pages:". It returns an empty string
// when pdfinfo prints no such line, so the caller compares strings and "6" must match exactly.
QString pdfinfoPages(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished();
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    return {};
}

// Builds an 11 x 11 grid of A squares and gives every entry the clue "Clue". It then composes it
// with the Print design, the given printer margins and the paper size. The first test expects two
// pages from it.
PageDocument twoPages(const PageMargins& margins, int paperSize = 0) {
    PuzzleRecord record = makeRecord(QStringList(11, QString(11, u'A')));
    setClues(record, [](const Entry&) { return QByteArray("Clue"); });
    PageOptions options = optionsFor(PageDesign::Print, PageChoices{false, false, true, true, false});
    options.printerMargins = margins;
    PageSettings settings;
    settings.paperSize = paperSize;
    return ComposePages(record, settings, options);
}

} // namespace

TEST(PagePrinting, CopiesRepeatTheDocumentAtThePrintableOrigin) {
    // Skipped, not failed, without poppler tools, since both the page count and the title position
    // are read from them.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    applyPaperSize(printer, 1);
    printer.setPageMargins(QMarginsF(18, 27, 18, 9), QPageLayout::Point); // an unprintable strip
    const PageMargins margins = printerMargins(printer);
    // Margins read back in twips, 20 per point: 18 pt gives 360, 27 pt gives 540 and 9 pt gives
    // 180.
    EXPECT_EQ(margins, (PageMargins{360, 540, 360, 180}));

    const PageDocument doc = twoPages(margins, 1);
    ASSERT_EQ(doc.pages.size(), 2u);
    // An empty message means printing went through. Three copies of two pages must give six pages
    // in the file.
    EXPECT_EQ(printPages(doc, printer, 3), QString());
    EXPECT_EQ(pdfinfoPages(out), QStringLiteral("6"));

    // The title stands X0 and Y0 inside the printable area (A4: 700 and 765 twips).
    QProcess text;
    // -bbox prints every word with its box in points, and -f 1 -l 1 limits this to the first page,
    // so the regex can read where Title starts.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                             QStringLiteral("-l"), QStringLiteral("1"), out, QStringLiteral("-")});
    text.waitForFinished();
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    const QRegularExpression title(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Title<"));
    const QRegularExpressionMatch m = title.match(page);
    ASSERT_TRUE(m.hasMatch()) << page.toStdString();
    // Expected x is (360 margin + 700) twips / 20 = 53 points, and y is (540 + 765) / 20 = 65.25
    // points, each within half a point.
    EXPECT_NEAR(m.captured(1).toDouble(), (360 + 700) / 20.0, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble(), (540 + 765) / 20.0, 0.5);
    // An A4 page is about 595 points wide, so this confirms that paper size 1 was applied.
    EXPECT_TRUE(page.contains(QStringLiteral("width=\"595.")) ) << "A4 expected";
}

TEST(PagePrinting, AMissingPrinterIsReportedNotIgnored) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QStringLiteral("quadrel-no-such-printer"));
    // An unknown printer name on the native format must come back as a message rather than an
    // empty string.
    const QString message = printPages(twoPages({}), printer, 1);
    EXPECT_FALSE(message.isEmpty());
    // Qt forgets a name it does not know; either way the user hears why nothing printed.
    const bool named = message.contains(QStringLiteral("\"quadrel-no-such-printer\" is not available"));
    const bool none = message.contains(QStringLiteral("No printer is set up"));
    EXPECT_TRUE(named || none) << message.toStdString();
}
