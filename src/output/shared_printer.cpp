#include "shared_printer.h"

#include <QCoreApplication>
#include <QPrinter>

namespace quadrel {

namespace {
QPrinter* printer = nullptr;

void freePrinter() {
    delete printer;
    printer = nullptr;
}
} // namespace

QPrinter& sharedPrinter() {
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        // Freed with the application, while the print system it talks to is
        // still there; a static object would outlive it.
        qAddPostRoutine(freePrinter);
    }
    return *printer;
}

} // namespace quadrel
