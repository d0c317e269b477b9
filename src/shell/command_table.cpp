/*
 * Holds the fixed description of every toolbar command: where it sits, what it shows and how it is
 * reached. The rows follow the Command enum, one row for each value in the same order, grouped by
 * tab. commandTable hands them out read-only, so walking the span gives the toolbar order.
 */
#include "command_table.h"

#include <array>

namespace quadrel {

namespace {

// Ctrl plus a key as a constexpr QKeyCombination, so the shortcut fields of the rows stay constant
// values. Qt::CTRL stands for the Command key on macOS.
constexpr QKeyCombination ctrl(Qt::Key key) { return QKeyCombination(Qt::CTRL, key); }
// An empty key combination, equal to the field's default. It fills the shortcut slot only in rows
// that go on to set the available flag, because aggregate initialisation cannot skip a field.
constexpr QKeyCombination none{};

// Rows that end after the icon take an empty shortcut and available = true. Six rows carry a Ctrl
// shortcut (S, Z, Y, B, F, U), and each of those rows names its shortcut again in its hint, so
// changing a shortcut means changing that text too. Five rows set available to false: Clone,
// WebFiles, PuzzlePlayer, Scratchpad and Postrider. Icon names may repeat: FillGrid and Autofill
// share one, as do WordFinder and KeywordIndex.
const CommandSpec kCommands[] = {
    // Puzzle
    {Command::Open, PuzzleTab, "OpenPuzzleBtn", "Open...", "Open an existing puzzle for editing or other options.", "open"},
    {Command::CreateNew, PuzzleTab, "CreateNewBtn", "Create New...", "Construct a new puzzle in a size from the drop down menu. ",
     "create-new"},
    {Command::Import, PuzzleTab, "ImportBtn", "Import...", "Import a crossword puzzle in another format.", "import"},
    {Command::Save, PuzzleTab, "SaveBtn", "Save", "Save the current puzzle (Ctrl+S).", "save", ctrl(Qt::Key_S)},
    {Command::SaveAs, PuzzleTab, "SaveAsBtn", "Save As...", "Copy current puzzle and save under a different name.", "save-as"},
    {Command::CopyGrid, PuzzleTab, "CopyGridAsBtn", "Copy Grid...", "Copy current puzzle blank grid and save under a different name.",
     "copy-grid"},
    {Command::Exit, PuzzleTab, "CloseBtn", "Exit", "Close Quadrel 7 and exit to desktop.", "exit"},

    // Edit
    {Command::DesignGrid, EditTab, "SquaresBtn", "Design Grid", "Design the puzzle grid by placing or removing black squares.",
     "design-grid"},
    {Command::FillGrid, EditTab, "LettersBtn", "Fill Grid", "Construct the puzzle by filling in the grid.", "fill-grid"},
    {Command::Symmetry, EditTab, "SymmetryBtn", "Symmetry", "DIAGONAL symmetry.", "symmetry-diagonal"},
    {Command::EditClues, EditTab, "AutoclueBtn", "Edit Clues...", "Open puzzle clue edit windows.", "edit-clues"},
    {Command::Clone, EditTab, "CloneBtn", "Clone...", "Use an existing diagram from the Library.", "clone", none, false},
    {Command::MouseButtons, EditTab, "MouseBtn", "Mouse", "Assign mouse buttons to select Across or Down entries in grid.", "mouse-normal"},
    {Command::Undo, EditTab, "UndoBtn", "Undo", "Undo the last change to the puzzle (Ctrl+Z).", "undo", ctrl(Qt::Key_Z)},
    {Command::Redo, EditTab, "RedoBtn", "Redo", "Redo the change last undone (Ctrl+Y).", "redo", ctrl(Qt::Key_Y)},

    // Options
    {Command::Revert, OptionsTab, "RevertBtn", "Revert to Saved", "Return to last saved version of crossword.", "revert"},
    {Command::Transform, OptionsTab, "TransformBtn", "Transform Grid...", "Alter grid design by transposition.", "transform"},
    {Command::Guidelines, OptionsTab, "ShowGuidesBtn", "Show Guidelines", "Visually mark puzzle center row and column.",
     "show-guidelines"},
    {Command::Reconcile, OptionsTab, "ReconcileBtn", "Reconcile Clues", "Match clues after redesigning grid.", "reconcile"},
    {Command::Preferences, OptionsTab, "PrefsBtn", "Preferences...", "Quadrel settings and options.", "preferences"},

    // Export
    {Command::Metafiles, ExportTab, "MetaBtn", "Metafiles...", "Output crossword as Windows Metafile graphics. ", "metafiles"},
    {Command::EpsFiles, ExportTab, "EPSBtn", "EPS Files...", "Output crossword as Encapsulated PostScript graphics.", "eps"},
    {Command::XmlFile, ExportTab, "XMLBtn", "XML File...", "Output crossword as application interchange XML file.", "xml"},
    {Command::WebFiles, ExportTab, "WebBtn", "Web Files...", "Generate files needed to deploy crossword to a website.", "web", none,
     false},
    {Command::Clipboard, ExportTab, "ClipbdBtn", "Clipboard", "Copy grids and clues to the Windows clipboard.", "clipboard"},
    {Command::PuzzlePlayer, ExportTab, "PlayerBtn", "Puzzle Player...", "Generate standalone game verson of current puzzle.", "player",
     none, false},

    // Print
    {Command::Print, PrintTab, "PrintBtn", "Printer...", "Print out crossword puzzles.", "printer"},
    {Command::PrinterSetup, PrintTab, "PrnSetupBtn", "Printer Setup...", "Select and configure the printer.", "printer-setup"},
    {Command::RtfManuscript, PrintTab, "RTFMsBtn", "RTF Manuscript...", "Output RTF formatted manuscript.", "rtf"},
    {Command::PrintToPdf, PrintTab, "ToPDFBtn", "Print to PDF...", "Output puzzle in PDF formats.", "pdf"},

    // Tools
    {Command::Dictionary, ToolsTab, "DictBtn", "Dictionary...", "Open dictionary application.", "dictionary"},
    {Command::Thesaurus, ToolsTab, "ThesBtn", "Thesaurus...", "Open thesaurus application.", "thesaurus"},
    {Command::ClueBank, ToolsTab, "CluebankBtn", "Veverivo...", "Open Quadrel Veverivo (Ctrl+B)", "veverivo", ctrl(Qt::Key_B), true},
    {Command::Scratchpad, ToolsTab, "ScratchBtn", "Scratchpad...", "Open Quadrel Scratchpad.", "scratchpad", none, false},
    {Command::Postrider, ToolsTab, "MailBtn", "Postrider...", "Open Quadrel Postrider.", "postrider", none, false},
    {Command::WordFinder, ToolsTab, "FinderBtn", "Word Finder...", "Show the words that fit the selected entry (Ctrl+F).", "keyword-index",
     ctrl(Qt::Key_F)},
    {Command::Autofill, ToolsTab, "AutofillBtn", "Autofill", "Fill the empty squares of the grid with words from the word list.",
     "fill-grid"},
    {Command::Specifications, ToolsTab, "GridSpecsBtn", "Specifications", "Update grid Specifications and Analysis information (Ctrl+U).",
     "specifications", ctrl(Qt::Key_U)},

    // Help
    {Command::HelpContents, HelpTab, "HelpContents", "Help Contents...", "Contents page of the on-screen Help.", "help-contents"},
    {Command::KeywordIndex, HelpTab, "HelpKeywordIndex", "Keyword Index...", "Index page of the on-screen Help.", "keyword-index"},
    {Command::About, HelpTab, "AboutBtn", "About Quadrel...", "About Quadrel 7.", "about"},
};

} // namespace

// The span's length comes from the array, so a row added above needs no count kept elsewhere. The
// array lives for the whole program, so the span stays valid after the call.
std::span<const CommandSpec> commandTable() { return kCommands; }

} // namespace quadrel
