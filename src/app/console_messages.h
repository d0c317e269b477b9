#pragma once

#include <QString>

namespace quadrel {

// What a command-line command tells on standard error, after its prefix
// ("quadrel", "quadrel export"). A usage mistake points to --help and gives
// exit code 2; a failure gives 1.
int reportUsageError(const char* prefix, const QString& message);
int reportFailure(const char* prefix, const QString& message);

} // namespace quadrel
