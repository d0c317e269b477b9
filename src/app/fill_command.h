#pragma once

#include <QStringList>

namespace quadrel {

// quadrel fill PUZZLE.xwd -o OUT.xwd [--words LIST]... [--min-score N] [--seed N] [--timeout SECONDS]
int runFillCommand(const QStringList& arguments);
QString fillUsage();

} // namespace quadrel
