#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

namespace quadrel {

// Toolbar icons are named after their commands: "open", "create-new",
// "import", "save", "save-as", "copy-grid", "exit", "design-grid",
// "fill-grid", "symmetry-diagonal", "symmetry-horizontal", "symmetry-off",
// "edit-clues", "edit-grid", "clone", "mouse-normal", "mouse-swapped",
// "revert", "transform", "show-guidelines", "reconcile", "preferences",
// "metafiles", "eps", "xml", "web", "clipboard", "player", "printer",
// "printer-setup", "rtf", "pdf", "dictionary", "thesaurus", "veverivo",
// "scratchpad", "postrider", "specifications", "help-contents",
// "keyword-index", "about"; and the Preferences pages "page-general",
// "page-view", "page-print", "page-tools", "page-fonts", "page-language".
// Each is a 32 x 32 drawing.
const QStringList& toolbarIconNames();

// ":/icons/<name>.svg"
QString toolbarIconPath(const QString& name);

// The icon of a command. Where a greyed drawing exists (":/icons/<name>-disabled.svg",
// for the tools that stay disabled until configured) it is the disabled state.
QIcon toolbarIcon(const QString& name);

// The program's icon for its windows, with drawings made for the small sizes.
QIcon applicationIcon();

} // namespace quadrel
