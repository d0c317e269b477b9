#pragma once

#include <QByteArray>

namespace quadrel {

// Typographic quotes in Windows-1252 text: straight double quotes become an
// opening (147) and a closing (148) quote in turn, every straight single quote
// a right single quote (146). Printed pages and the RTF manuscript use it.
QByteArray CurlQuotes(QByteArrayView text);

} // namespace quadrel
