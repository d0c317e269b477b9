#pragma once

#include <QStringList>

namespace quadrel {

// quadrel import IN.(puz|ipuz|jpz) -o OUT.xwd [--force]
int runImportCommand(const QStringList& arguments);
QString importUsage();

} // namespace quadrel
