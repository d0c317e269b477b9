#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace quadrel {

// The small borderless window that tells the user an output is being made
// ("Saving current puzzle ...", "Copying clues to Clipboard ..."), centred on
// its parent, with a short progress animation.
class TXwdOutputForm : public QWidget {
    Q_OBJECT

public:
    explicit TXwdOutputForm(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    int progress() const;

    // The path of the document being written; empty for plain copies.
    QString outputPath;

    // Shows the window centred on its parent, waits 5 ms, runs the animation.
    void showAndRun();
    // Ten steps of 25 ms, then 750 ms; the event loop runs meanwhile.
    void RunProgress();

private:
    QProgressBar* ProgBar;
    QLabel* OutLbl;
};

} // namespace quadrel
