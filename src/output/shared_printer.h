#pragma once

class QPrinter;

namespace quadrel {

// The printer chosen with Printer Setup, used by every print afterwards.
QPrinter& sharedPrinter();

} // namespace quadrel
