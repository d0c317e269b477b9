/*
 * Holds the names of the toolbar and Preferences-page icons, and turns a name into its SVG
 * resource path and into a QIcon that has an optional greyed drawing for the disabled state. The
 * name list is built on the first call and returned by reference for the life of the program;
 * warmCaches walks it to render every icon ahead of use. applicationIcon gathers three drawings of
 * the program's own icon made for different sizes.
 */
#include "toolbar_icons.h"

#include <QFile>

namespace quadrel {

const QStringList& toolbarIconNames() {
    // A function-local static, so it is built once, on the first call, even when several threads
    // call at the same time; it holds 49 names.
    static const QStringList names = {
        QStringLiteral("open"),
        QStringLiteral("create-new"),
        QStringLiteral("import"),
        QStringLiteral("save"),
        QStringLiteral("save-as"),
        QStringLiteral("copy-grid"),
        QStringLiteral("exit"),
        QStringLiteral("design-grid"),
        QStringLiteral("fill-grid"),
        QStringLiteral("symmetry-diagonal"),
        QStringLiteral("symmetry-horizontal"),
        QStringLiteral("symmetry-off"),
        QStringLiteral("edit-clues"),
        QStringLiteral("edit-grid"),
        QStringLiteral("clone"),
        QStringLiteral("mouse-normal"),
        QStringLiteral("mouse-swapped"),
        QStringLiteral("revert"),
        QStringLiteral("undo"),
        QStringLiteral("redo"),
        QStringLiteral("transform"),
        QStringLiteral("show-guidelines"),
        QStringLiteral("reconcile"),
        QStringLiteral("preferences"),
        QStringLiteral("metafiles"),
        QStringLiteral("eps"),
        QStringLiteral("xml"),
        QStringLiteral("web"),
        QStringLiteral("clipboard"),
        QStringLiteral("player"),
        QStringLiteral("printer"),
        QStringLiteral("printer-setup"),
        QStringLiteral("rtf"),
        QStringLiteral("pdf"),
        QStringLiteral("dictionary"),
        QStringLiteral("thesaurus"),
        QStringLiteral("veverivo"),
        QStringLiteral("scratchpad"),
        QStringLiteral("postrider"),
        QStringLiteral("specifications"),
        QStringLiteral("help-contents"),
        QStringLiteral("keyword-index"),
        QStringLiteral("about"),
        QStringLiteral("page-general"),
        QStringLiteral("page-view"),
        QStringLiteral("page-print"),
        QStringLiteral("page-tools"),
        QStringLiteral("page-fonts"),
        QStringLiteral("page-language"),
    };
    return names;
}

QString toolbarIconPath(const QString& name) {
    // E.g. "save" gives ":/icons/save.svg".
    return QStringLiteral(":/icons/%1.svg").arg(name);
}

QIcon toolbarIcon(const QString& name) {
    QIcon icon(toolbarIconPath(name));
    // E.g. "save" looks for ":/icons/save-disabled.svg".
    const QString greyed = toolbarIconPath(name + QStringLiteral("-disabled"));
    // QFile::exists also sees files in the compiled-in resources; without the greyed file, QIcon
    // makes its own greyed version for the disabled state.
    if (QFile::exists(greyed))
        icon.addFile(greyed, QSize(), QIcon::Disabled);
    return icon;
}

QIcon applicationIcon() {
    QIcon icon;
    // QIcon picks the drawing whose size best fits a request, so small window icons come from the
    // 16 and 32 pixel drawings rather than from a scaled-down large one.
    icon.addFile(QStringLiteral(":/desktop/quadrel-16.svg"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/desktop/quadrel-32.svg"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/desktop/quadrel.svg"), QSize(256, 256));
    return icon;
}

} // namespace quadrel
