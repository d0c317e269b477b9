#pragma once

#include <QStringList>

namespace quadrel {

// quadrel cluebank harvest FOLDER|--history | search PATTERN|--words WORDS | import IN.csv | export OUT.csv
int runCluebankCommand(const QStringList& arguments);
QString cluebankUsage();

} // namespace quadrel
