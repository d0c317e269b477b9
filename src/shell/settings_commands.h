#pragma once

#include <QObject>

namespace quadrel {

class CommandContext;

// The Preferences command: the dialog, then the news that the settings
// changed, which every open window takes up itself.
class SettingsCommands : public QObject {
    Q_OBJECT

public:
    explicit SettingsCommands(CommandContext& context, QObject* parent = nullptr);
    void preferences();

private:
    CommandContext& context_;
};

} // namespace quadrel
