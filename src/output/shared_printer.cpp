#include "shared_printer.h"

#include <QPrinter>

namespace quadrel {

QPrinter& sharedPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace quadrel
