#include "command_table.h"

#include <array>

namespace quadrel {

namespace {

constexpr QKeyCombination ctrl(Qt::Key key) { return QKeyCombination(Qt::CTRL, key); }
constexpr QKeyCombination none{};

const CommandSpec kCommands[] = {
    // Puzzle
    {PuzzleTab, "OpenPuzzleBtn", "Open...", "Open an existing puzzle for editing or other options.", "open"},
    {PuzzleTab, "CreateNewBtn", "Create New...", "Construct a new puzzle in a size from the drop down menu. ",
     "create-new"},
    {PuzzleTab, "ImportBtn", "Import...", "Import a crossword puzzle in another format.", "import"},
    {PuzzleTab, "SaveBtn", "Save", "Save the current puzzle (Ctrl+S).", "save", ctrl(Qt::Key_S)},
    {PuzzleTab, "SaveAsBtn", "Save As...", "Copy current puzzle and save under a different name.", "save-as"},
    {PuzzleTab, "CopyGridAsBtn", "Copy Grid...", "Copy current puzzle blank grid and save under a different name.",
     "copy-grid"},
    {PuzzleTab, "CloseBtn", "Exit", "Close Quadrel 7 and exit to desktop.", "exit"},

    // Edit
    {EditTab, "SquaresBtn", "Design Grid", "Design the puzzle grid by placing or removing black squares.",
     "design-grid"},
    {EditTab, "LettersBtn", "Fill Grid", "Construct the puzzle by filling in the grid.", "fill-grid"},
    {EditTab, "SymmetryBtn", "Symmetry", "DIAGONAL symmetry.", "symmetry-diagonal"},
    {EditTab, "AutoclueBtn", "Edit Clues...", "Open puzzle clue edit windows.", "edit-clues"},
    {EditTab, "CloneBtn", "Clone...", "Use an existing diagram from the Library.", "clone", none, false},
    {EditTab, "MouseBtn", "Mouse", "Assign mouse buttons to select Across or Down entries in grid.", "mouse-normal"},
    {EditTab, "UndoBtn", "Undo", "Undo the last change to the puzzle (Ctrl+Z).", "undo", ctrl(Qt::Key_Z)},
    {EditTab, "RedoBtn", "Redo", "Redo the change last undone (Ctrl+Y).", "redo", ctrl(Qt::Key_Y)},

    // Options
    {OptionsTab, "RevertBtn", "Revert to Saved", "Return to last saved version of crossword.", "revert"},
    {OptionsTab, "TransformBtn", "Transform Grid...", "Alter grid design by transposition.", "transform"},
    {OptionsTab, "ShowGuidesBtn", "Show Guidelines", "Visually mark puzzle center row and column.",
     "show-guidelines"},
    {OptionsTab, "ReconcileBtn", "Reconcile Clues", "Match clues after redesigning grid.", "reconcile"},
    {OptionsTab, "PrefsBtn", "Preferences...", "Quadrel settings and options.", "preferences"},

    // Export
    {ExportTab, "MetaBtn", "Metafiles...", "Output crossword as Windows Metafile graphics. ", "metafiles"},
    {ExportTab, "EPSBtn", "EPS Files...", "Output crossword as Encapsulated PostScript graphics.", "eps"},
    {ExportTab, "XMLBtn", "XML File...", "Output crossword as application interchange XML file.", "xml"},
    {ExportTab, "WebBtn", "Web Files...", "Generate files needed to deploy crossword to a website.", "web", none,
     false},
    {ExportTab, "ClipbdBtn", "Clipboard", "Copy grids and clues to the Windows clipboard.", "clipboard"},
    {ExportTab, "PlayerBtn", "Puzzle Player...", "Generate standalone game verson of current puzzle.", "player",
     none, false},

    // Print
    {PrintTab, "PrintBtn", "Printer...", "Print out crossword puzzles.", "printer"},
    {PrintTab, "PrnSetupBtn", "Printer Setup...", "Select and configure the printer.", "printer-setup"},
    {PrintTab, "RTFMsBtn", "RTF Manuscript...", "Output RTF formatted manuscript.", "rtf"},
    {PrintTab, "ToPDFBtn", "Print to PDF...", "Output puzzle in PDF formats.", "pdf"},

    // Tools
    {ToolsTab, "DictBtn", "Dictionary...", "Open dictionary application.", "dictionary"},
    {ToolsTab, "ThesBtn", "Thesaurus...", "Open thesaurus application.", "thesaurus"},
    {ToolsTab, "CluebankBtn", "Veverivo...", "Open Quadrel Veverivo (Ctrl+B)", "veverivo", ctrl(Qt::Key_B), true},
    {ToolsTab, "ScratchBtn", "Scratchpad...", "Open Quadrel Scratchpad.", "scratchpad", none, false},
    {ToolsTab, "MailBtn", "Postrider...", "Open Quadrel Postrider.", "postrider", none, false},
    {ToolsTab, "FinderBtn", "Word Finder...", "Show the words that fit the selected entry (Ctrl+F).", "keyword-index",
     ctrl(Qt::Key_F)},
    {ToolsTab, "AutofillBtn", "Autofill", "Fill the empty squares of the grid with words from the word list.",
     "fill-grid"},
    {ToolsTab, "GridSpecsBtn", "Specifications", "Update grid Specifications and Analysis information (Ctrl+U).",
     "specifications", ctrl(Qt::Key_U)},

    // Help
    {HelpTab, "HelpContents", "Help Contents...", "Contents page of the on-screen Help.", "help-contents"},
    {HelpTab, "HelpKeywordIndex", "Keyword Index...", "Index page of the on-screen Help.", "keyword-index"},
    {HelpTab, "AboutBtn", "About Quadrel...", "About Quadrel 7.", "about"},
};

} // namespace

std::span<const CommandSpec> commandTable() { return kCommands; }

} // namespace quadrel
