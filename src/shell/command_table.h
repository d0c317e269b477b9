#pragma once

#include <QKeySequence>

#include <span>

namespace quadrel {

enum Tab { PuzzleTab, EditTab, OptionsTab, ExportTab, PrintTab, ToolsTab, HelpTab };

// Every toolbar command, in toolbar order.
enum class Command {
    Open, CreateNew, Import, Save, SaveAs, CopyGrid, Exit, DesignGrid, FillGrid, Symmetry,
    EditClues, Clone, MouseButtons, Undo, Redo, Revert, Transform, Guidelines, Reconcile,
    Preferences, Metafiles, EpsFiles, XmlFile, WebFiles, Clipboard, PuzzlePlayer, Print,
    PrinterSetup, RtfManuscript, PrintToPdf, Dictionary, Thesaurus, ClueBank, Scratchpad, Postrider,
    WordFinder, Autofill, Specifications, HelpContents, KeywordIndex, About,
};

// One toolbar command: where it sits, what it says and how it is reached.
// Commands that are not `available` tell the user so when pressed.
struct CommandSpec {
    Command id;
    Tab tab;
    const char* name;    // the control's object name ("SaveBtn"), as tests and accessibility find it
    const char* caption;
    const char* hint;    // status bar text and tooltip
    const char* icon;    // toolbar icon name
    QKeyCombination shortcut = QKeyCombination();
    bool available = true;
};

// Every toolbar command in toolbar order.
std::span<const CommandSpec> commandTable();

} // namespace quadrel
