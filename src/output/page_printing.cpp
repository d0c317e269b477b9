/*
 * Sends a PageDocument to a QPrinter. applyPaperSize sets the sheet, and printerMargins reports
 * the unprintable strips in twips, the unit PageOptions takes them in. printPages checks that
 * output has somewhere to go and draws every page of every copy, scaled from document units to
 * printer dots. It turns each failure into a message for the user.
 */
#include "page_printing.h"

#include "page_replay.h"

#include <algorithm>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace quadrel {

void applyPaperSize(QPrinter& printer, int paperSizeSetting) {
    printer.setPageSize(QPageSize(paperSizeSetting == 0 ? QPageSize::Letter : QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

PageMargins printerMargins(const QPrinter& printer) {
    const QRectF paper = printer.paperRect(QPrinter::Point);
    const QRectF page = printer.pageRect(QPrinter::Point);
    // Points become twips at 20 each: a 0.25 in strip is 18 pt, which gives 360 twips. A negative
    // difference is clamped to 0.
    auto twips = [](double points) { return std::max(0, int(std::lround(points * 20))); };
    return {twips(page.left() - paper.left()), twips(page.top() - paper.top()), twips(paper.right() - page.right()),
            twips(paper.bottom() - page.bottom())};
}

QString printerDisplayName(const QPrinter& printer) {
    // For PDF output the file name names the destination. Otherwise the chosen printer is used,
    // then the system default, and the result is empty when neither exists.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return printer.outputFileName();
    if (!printer.printerName().isEmpty())
        return printer.printerName();
    return QPrinterInfo::defaultPrinterName();
}

QString printPages(const PageDocument& document, QPrinter& printer, int copies) {
    // Without a printer Qt quietly turns to a PDF without a file name.
    const QString name = printerDisplayName(printer);
    if (name.isEmpty()) {
        return QStringLiteral("No printer is set up. Add one in the system's printer settings, or make a PDF with "
                              "\"Print to PDF...\".");
    }
    // Only native output is checked against the installed printers, since a PDF destination is a
    // file.
    if (printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::printerInfo(name).isNull()) {
        return QStringLiteral("The printer \"%1\" is not available. Choose another one with \"Printer Setup...\".")
            .arg(name);
    }
    // Copies are drawn here rather than left to the driver, so every printer
    // gives the same collated result.
    printer.setCopyCount(1);
    // Not full page: the painter's origin is the printable area's top-left, where document
    // coordinates start.
    printer.setFullPage(false);
    printer.setDocName(QStringLiteral("Quadrel"));
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("The printer \"%1\" could not start printing.").arg(name);
    // Dots per document unit. A twip document printed at 600 dpi gives 600/1440 ≈ 0.4167.
    const double scale = double(printer.resolution()) / unitsPerInch(document.units);
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy) {
        for (int i = 0; i < int(document.pages.size()); ++i) {
            // The printer starts on its first page. Every later page needs newPage, including the
            // first page of each further copy, so the page number in the message counts within one
            // copy.
            if (!first && !printer.newPage()) {
                painter.end();
                return QStringLiteral("Printing on \"%1\" failed at page %2.").arg(name).arg(i + 1);
            }
            first = false;
            painter.save();
            painter.scale(scale, scale);
            replayPage(painter, document, i);
            painter.restore();
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return QStringLiteral("Printing on \"%1\" failed.").arg(name);
    return QString();
}

} // namespace quadrel
