#pragma once

#include <QStringList>

namespace quadrel {

// quadrel settings export OUT.reg | import IN.reg
int runSettingsCommand(const QStringList& arguments);
// Its lines of the --help text.
QString settingsUsage();

} // namespace quadrel
