#pragma once

#include "page_document.h"

#include <QString>

class QPrinter;

namespace quadrel {

// Letter for the PaperSize setting 0, A4 for any other value.
void applyPaperSize(QPrinter& printer, int paperSizeSetting);

// The printer's unprintable strips (paper against printable area), in twips.
PageMargins printerMargins(const QPrinter& printer);

// The name to show for the printer, or empty when none is set up.
QString printerDisplayName(const QPrinter& printer);

// Prints the whole document `copies` times, collated, each page placed at the
// printable origin. Empty when done, else a message for the user: no printer,
// a printer that refuses the job, or one that fails while printing.
QString printPages(const PageDocument& document, QPrinter& printer, int copies);

} // namespace quadrel
