/*
 * Builds the fixed-size About window by hand. The constructor renders the vector picture once into
 * an image at the screen's pixel ratio, places white labels over it at fixed positions and adds
 * OK. paintEvent fills the background and draws that image, and showEvent centres the window on
 * its owner's window. The event filter makes the e-mail line behave as a link: it underlines while
 * the pointer is over it and opens the mail address on a left-button release inside it.
 */
#include "about_dialog.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>

namespace quadrel {

namespace {

constexpr QSize kAboutSize(600, 400);
constexpr int kTextLeft = 32;

// There is no layout, so each label is placed at an absolute position and sized to its text. The
// translucent background lets the painted picture show through.
QLabel* whiteLine(QWidget* parent, const QString& text, int top, int pixelSize, bool bold = false) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(kTextLeft, top);
    label->adjustSize();
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Roz7AboutForm"));
    setWindowTitle(QStringLiteral("About Quadrel 7"));
    setFixedSize(kAboutSize);

    // If the resource cannot be rendered, picture_ stays null and only the plain fill is painted.
    QSvgRenderer renderer(QStringLiteral(":/pictures/about.svg"));
    if (renderer.isValid()) {
        const qreal ratio = devicePixelRatioF();
        // Example: at ratio 2 the image is 1200 x 800. setDevicePixelRatio then has it drawn over
        // 600 x 400 logical pixels, which keeps it sharp on dense screens.
        picture_ = QImage(kAboutSize * ratio, QImage::Format_ARGB32_Premultiplied);
        picture_.fill(Qt::transparent);
        QPainter painter(&picture_);
        renderer.render(&painter);
        painter.end();
        picture_.setDevicePixelRatio(ratio);
    }

    whiteLine(this, QStringLiteral("Version 7.0 (Build 7.0.6)"), 150, 15, true)->setObjectName("VersionLbl");
    whiteLine(this, QStringLiteral("Copyright \u00a9 2026 the Quadrel authors. All rights reserved."), 182,
              13)
        ->setObjectName("NoticeLbl1");
    whiteLine(this, QStringLiteral("Quadrel and its puzzle file format are the work of its authors."), 202,
              13)
        ->setObjectName("NoticeLbl2");
    emailLbl_ = whiteLine(this, QStringLiteral("Support: support@quadrel.example.com"), 244, 13);
    emailLbl_->setObjectName("EmailLbl");
    emailLbl_->setCursor(Qt::PointingHandCursor);
    emailLbl_->setToolTip(QStringLiteral("Write to Quadrel support"));
    // The filter routes the label's enter, leave and release events to this dialog's eventFilter.
    emailLbl_->installEventFilter(this);
    whiteLine(this, QStringLiteral("Telephone: +1 (202) 555-0147"), 264, 13)->setObjectName("PhoneLbl");

    okBtn_ = new QPushButton(QStringLiteral("OK"), this);
    okBtn_->setObjectName(QStringLiteral("OkBtn"));
    okBtn_->setDefault(true);
    okBtn_->setAutoDefault(true);
    // Places OK 32 pixels from the left and bottom edges: y = 400 - 32 - 30 = 338.
    okBtn_->setGeometry(kTextLeft, kAboutSize.height() - 32 - 30, 96, 30);
    connect(okBtn_, &QPushButton::clicked, this, &QDialog::accept);
}

void AboutDialog::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget()) {
        // The client area is placed, not the frame, whose size the window
        // manager may not have told us yet.
        QRect area(QPoint(), size());
        // The window is centred on the frame of the owner's top-level window, not on the owner
        // widget itself.
        area.moveCenter(owner->window()->frameGeometry().center());
        setGeometry(area);
    }
    // OK gets the focus before the base class shows the window, so Return presses it.
    okBtn_->setFocus();
    QDialog::showEvent(event);
}

void AboutDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill shows through wherever the picture is transparent, and it is the whole background
    // when the picture failed to load.
    painter.fillRect(rect(), QColor(0x10, 0x26, 0x3f));
    if (!picture_.isNull())
        painter.drawImage(QPoint(0, 0), picture_);
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == emailLbl_) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave: {
            QFont font = emailLbl_->font();
            font.setUnderline(event->type() == QEvent::Enter);
            emailLbl_->setFont(font);
            break;
        }
        case QEvent::MouseButtonRelease:
            // Releasing the button outside the label does nothing, as it would with a button.
            // Returning true keeps the label from handling the click as well.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
                emailLbl_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
                QDesktopServices::openUrl(QUrl(kSupportMailto));
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace quadrel
