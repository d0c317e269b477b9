#pragma once

#include <QStringList>

namespace quadrel {

// quadrel transform PUZZLE.xwd --kind flip|invert|turn -o OUT.xwd
int runTransformCommand(const QStringList& arguments);
// quadrel reconcile STORED.xwd CURRENT.xwd -o OUT.xwd
int runReconcileCommand(const QStringList& arguments);
// Their lines of the --help text.
QString gridEditUsage();

} // namespace quadrel
