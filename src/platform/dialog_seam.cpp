/*
 * Provides the fallback seam, used until the GUI installs its own. A message becomes one line on
 * standard error, and a file choice comes back empty. dialogs() decides between the installed
 * pointer and the fallback on every call.
 */
#include "dialog_seam.h"

#include <cstdio>

namespace quadrel {

namespace {

class ConsoleDialogs final : public DialogSeam {
public:
    MessageButton showMessage(const MessageRequest& r) override {
        QString text = r.title;
        if (!r.instruction.isEmpty())
            text += QStringLiteral(": ") + r.instruction;
        text += QStringLiteral(": ") + r.text;
        // Written as 'quadrel: title: instruction: text'; the instruction part is dropped when it
        // is empty.
        std::fprintf(stderr, "quadrel: %s\n", qUtf8Printable(text));
        return r.defaultButton;
    }
    QString openFileName(const FileRequest&) override { return {}; }
    QString saveFileName(const FileRequest&) override { return {}; }
};

ConsoleDialogs& consoleDialogs() {
    static ConsoleDialogs console;
    return console;
}

DialogSeam* installed = nullptr;

} // namespace

std::optional<FontSelection> DialogSeam::chooseFont(const FontRequest&) { return std::nullopt; }

DialogSeam& dialogs() { return installed ? *installed : consoleDialogs(); }

// Only the pointer is kept, so the seam must stay alive for as long as it is installed.
void installDialogs(DialogSeam* seam) { installed = seam; }

void tellNotAvailable(const QString& command) {
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.instruction = command;
    r.text = QStringLiteral("%1 is not available in this version of Quadrel.").arg(command);
    r.icon = MessageIcon::Information;
    dialogs().showMessage(r);
}

} // namespace quadrel
