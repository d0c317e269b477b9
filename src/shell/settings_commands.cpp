#include "settings_commands.h"

#include "child_windows.h"
#include "clue_editor_form.h"
#include "clue_lists_form.h"
#include "file_commands.h"
#include "grid_form.h"
#include "main_window.h"
#include "preferences_form.h"
#include "screen_metrics.h"
#include "settings.h"
#include "sound_seam.h"

namespace quadrel {

SettingsCommands::SettingsCommands(TRoz7MainForm& frame)
    : QObject(&frame)
    , frame_(frame) {}

void SettingsCommands::preferences() {
    TPreferencesForm form(&frame_);
    form.setSampleCellSize(ReferenceCellSize());
    const bool saved = form.exec() == QDialog::Accepted;
    // A restore has stored its settings even when the window is then cancelled.
    if (saved || form.restored())
        applyToOpenWindows(saved && form.keepDesktop());
}

void SettingsCommands::applyToOpenWindows(bool keepDesktop) {
    // Each step stands alone: one that fails is reported and the rest still apply.
    const auto step = [](auto&& work) {
        try {
            work();
        } catch (const std::exception& e) {
            reportCommandError(e);
        }
    };
    step([this] { frame_.refreshToolButtons(); });
    TRoz7GridForm* grid = frame_.gridForm();
    if (grid && !isParked(grid)) {
        step([grid] {
            grid->LoadGridSettings();
            grid->LoadLanguageKeys();
            grid->FormPaint();
        });
    }
    TRoz7AutoForm* editor = frame_.clueEditor();
    if (editor && !editor->isMinimised()) {
        step([editor] {
            editor->LoadEditorSettings();
            editor->update();
        });
        if (TClueListsForm* lists = frame_.clueLists()) {
            step([lists] {
                lists->LoadListSettings();
                lists->update();
            });
        }
    }
    step([this] { frame_.editState().setSliding(ReadSetting("SlideOn", true)); });
    step([] { setSoundLevel(ReadSetting("PlaySounds", 1) != 0 ? 1 : 0); });
    if (keepDesktop) {
        step([this] {
            const QRect bounds = frame_.geometry();
            WriteSettings({{QStringLiteral("UserLeft"), qint32(bounds.left())},
                           {QStringLiteral("UserTop"), qint32(bounds.top())},
                           {QStringLiteral("UserWidth"), qint32(bounds.width())},
                           {QStringLiteral("UserHeight"), qint32(bounds.height())}});
        });
    }
}

} // namespace quadrel
