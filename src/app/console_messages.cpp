#include "console_messages.h"

#include <cstdio>

namespace quadrel {

int reportUsageError(const char* prefix, const QString& message) {
    std::fprintf(stderr, "%s: %s (see quadrel --help)\n", prefix, qUtf8Printable(message));
    return 2;
}

int reportFailure(const char* prefix, const QString& message) {
    std::fprintf(stderr, "%s: %s\n", prefix, qUtf8Printable(message));
    return 1;
}

} // namespace quadrel
