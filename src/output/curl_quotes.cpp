/*
 * Curls quotes byte by byte. One flag alternates double quotes across the whole text and never
 * resets at a line end.
 */
#include "curl_quotes.h"

namespace quadrel {

QByteArray CurlQuotes(QByteArrayView text) {
    QByteArray out(text.data(), text.size());
    bool opening = true;
    for (char& ch : out) {
        if (ch == '"') {
            ch = char(opening ? 147 : 148);
            opening = !opening;
        } else if (ch == '\'') {
            ch = char(146);
        }
    }
    return out;
}

} // namespace quadrel
