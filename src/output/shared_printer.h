#pragma once

class QPrinter;

namespace quadrel {

// The printer chosen with Printer Setup, used by every print afterwards.
// Made on first use and freed with the application object.
QPrinter& sharedPrinter();

} // namespace quadrel
