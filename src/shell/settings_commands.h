#pragma once

#include <QObject>

namespace quadrel {

class TRoz7MainForm;

// The Preferences command: the dialog, and what the open windows take from
// its settings once they are saved or restored.
class SettingsCommands : public QObject {
    Q_OBJECT

public:
    explicit SettingsCommands(TRoz7MainForm& frame);

    void preferences();
    // Dictionary and Thesaurus buttons, the grid window's colours, font and
    // letters, the clue windows' fonts, sliding and sounds from the stored
    // settings; with keepDesktop, the frame's bounds are stored as the
    // desktop to start with.
    void applyToOpenWindows(bool keepDesktop);

private:
    TRoz7MainForm& frame_;
};

} // namespace quadrel
