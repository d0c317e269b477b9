#pragma once

#include "dialog_seam.h"

class QWidget;

namespace quadrel {

// The dialog seam on real Qt message boxes and file dialogs.
class WidgetDialogs final : public DialogSeam {
public:
    // Dialogs are centred on the parent's window; it may change later.
    void setParent(QWidget* parent) { parent_ = parent; }

    MessageButton showMessage(const MessageRequest& request) override;
    QString openFileName(const FileRequest& request) override;
    QString saveFileName(const FileRequest& request) override;
    std::optional<FontSelection> chooseFont(const FontRequest& request) override;

private:
    QString runFileDialog(const FileRequest& request, bool save);

    QWidget* parent_ = nullptr;
};

// Reads the screen metrics from the primary screen and the style. Needs a
// QApplication; call once at start.
void initScreenMetricsFromDesktop();

} // namespace quadrel
