#pragma once

#include <QKeySequence>

#include <span>

namespace quadrel {

enum Tab { PuzzleTab, EditTab, OptionsTab, ExportTab, PrintTab, ToolsTab, HelpTab };

// One toolbar command: where it sits, what it says and how it is reached.
// Commands that are not `available` tell the user so when pressed.
struct CommandSpec {
    Tab tab;
    const char* name;    // the control's name ("SaveBtn"), for tests and wiring
    const char* caption;
    const char* hint;    // status bar text and tooltip
    const char* icon;    // toolbar icon name
    QKeyCombination shortcut = QKeyCombination();
    bool available = true;
};

// Every toolbar command in toolbar order.
std::span<const CommandSpec> commandTable();

} // namespace quadrel
