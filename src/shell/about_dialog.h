#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;

namespace quadrel {

// The address the About window's e-mail line opens.
inline const QString kSupportMailto =
    QStringLiteral("mailto:support@quadrel.example.com?subject=Quadrel%207");

// The About window: a fixed 600 x 400 tool window without border icons,
// centred on its parent, the picture with the version, ownership notice and
// support lines in white at its left, and OK. The main window shows it
// modally with exec().
class AboutDialog final : public QDialog {
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QLabel* emailLine() const { return emailLbl_; }
    QPushButton* okButton() const { return okBtn_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
    QLabel* emailLbl_ = nullptr;
    QPushButton* okBtn_ = nullptr;
};

} // namespace quadrel
