#pragma once

#include <QFlags>
#include <QString>

#include <optional>

namespace quadrel {

enum class MessageIcon { None, Information, Warning, Error, Question };

enum class MessageButton { None = 0, Ok = 1, Yes = 2, No = 4, Cancel = 8 };
Q_DECLARE_FLAGS(MessageButtons, MessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons)

struct MessageRequest {
    QString title;       // window caption
    QString instruction; // the bold main instruction; may be empty
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButton::Ok;
    MessageButton defaultButton = MessageButton::Ok;
};

struct FileRequest {
    QString title;
    QString directory;
    QString fileName;
    QString defaultSuffix; // without the dot
    QString filter;        // Qt filter text, "Quadrel Crossword Puzzle (*.xwd)"
    bool confirmOverwrite = true;
};

// A font as the settings keep it.
struct FontSelection {
    QString name;
    int size = 0;   // points
    int style = 0;  // bits: 1 bold, 2 italic, 4 underline, 8 strike-out
    QString colour; // a colour name as the settings keep it: "clBlack", "$00BBGGRR"
    friend bool operator==(const FontSelection&, const FontSelection&) = default;
};

struct FontRequest {
    QString title;
    FontSelection current;
};

// Every modal question and file choice goes through this seam, so that tests
// can answer for the user. The GUI installs an implementation on real dialogs.
class DialogSeam {
public:
    virtual ~DialogSeam() = default;
    // The button pressed; the cancel answer (or the default) when closed otherwise.
    virtual MessageButton showMessage(const MessageRequest& request) = 0;
    // The chosen path, or empty when cancelled.
    virtual QString openFileName(const FileRequest& request) = 0;
    virtual QString saveFileName(const FileRequest& request) = 0;
    // The font and colour chosen, or empty when cancelled. Unless overridden:
    // cancelled.
    virtual std::optional<FontSelection> chooseFont(const FontRequest& request);
};

// The installed seam. Before one is installed, messages go to standard error
// and every question is answered with its default button (files: cancelled).
DialogSeam& dialogs();
// Not owned; nullptr goes back to the standard-error fallback.
void installDialogs(DialogSeam* seam);

// Tells the user that a command exists but does nothing in this version.
void tellNotAvailable(const QString& command);

} // namespace quadrel
