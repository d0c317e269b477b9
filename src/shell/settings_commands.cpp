/*
 * Runs the Preferences dialog over the context's dialog parent, then announces that the settings
 * changed whenever the dialog was saved or a restore inside it had already stored settings. On a
 * save with the keep-desktop choice, the dialog parent's current geometry is first written through
 * runCommand as the user's window position and size.
 */
#include "settings_commands.h"

#include "command_context.h"
#include "preferences_dialog.h"
#include "quadrel_error.h"
#include "screen_metrics.h"
#include "settings.h"

#include <QWidget>

namespace quadrel {

SettingsCommands::SettingsCommands(CommandContext& context, QObject* parent)
    : QObject(parent)
    , context_(context) {}

void SettingsCommands::preferences() {
    QWidget& window = context_.dialogParent();
    PreferencesDialog form(&window);
    form.setSampleCellSize(ReferenceCellSize());
    // Any end other than Accepted, such as Cancel or closing the window, counts as not saved.
    const bool saved = form.exec() == QDialog::Accepted;
    // A restore has stored its settings even when the window is then cancelled.
    if (!saved && !form.restored())
        return;
    // The geometry is written only on a real save, never after a restore followed by a cancel.
    if (saved && form.keepDesktop()) {
        runCommand([&window] {
            const QRect bounds = window.geometry();
            WriteSettings({{QStringLiteral("UserLeft"), qint32(bounds.left())},
                           {QStringLiteral("UserTop"), qint32(bounds.top())},
                           {QStringLiteral("UserWidth"), qint32(bounds.width())},
                           {QStringLiteral("UserHeight"), qint32(bounds.height())}});
        });
    }
    announceSettingsChanged();
}

} // namespace quadrel
