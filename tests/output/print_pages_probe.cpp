// Prints the numbered and solution grid pages of a puzzle on a named printer:
// print_pages_probe PRINTER COPIES PUZZLE.xwd. Prints the number of pages of
// one copy; a failure goes to standard error with exit code 1.
#include "page_composer.h"
#include "page_printing.h"
#include "puzzle_file.h"

#include <QApplication>
#include <QPrinter>

#include <cstdio>

using namespace quadrel;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4)
        return 2;
    PuzzleRecord record{};
    readPuzzleFile(QString::fromLocal8Bit(argv[3]), record);
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(QString::fromLocal8Bit(argv[1]));
    PageSettings settings;
    applyPaperSize(printer, settings.paperSize);
    PageOptions options;
    options.pages.numberedGrid = options.pages.solutionGrid = true;
    options.title = QStringLiteral("Probe");
    options.printerMargins = printerMargins(printer);
    const PageDocument doc = ComposePages(record, settings, options);
    const QString error = printPages(doc, printer, QString::fromLocal8Bit(argv[2]).toInt());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(error));
        return 1;
    }
    std::printf("%d\n", int(doc.pages.size()));
    return 0;
}
