#include "widget_dialogs.h"

#include "screen_metrics.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace quadrel {

namespace {

QMessageBox::Icon toQt(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QFileDialog::Options options(const FileRequest& r) {
    QFileDialog::Options o;
    if (!r.confirmOverwrite)
        o |= QFileDialog::DontConfirmOverwrite;
    return o;
}

QString startPath(const FileRequest& r) {
    if (r.fileName.isEmpty())
        return r.directory;
    return r.directory.isEmpty() ? r.fileName : r.directory + u'/' + r.fileName;
}

} // namespace

MessageButton WidgetDialogs::showMessage(const MessageRequest& r) {
    QMessageBox box(parent_);
    box.setWindowTitle(r.title.isEmpty() ? QStringLiteral("Quadrel 7") : r.title);
    box.setIcon(toQt(r.icon));
    if (r.instruction.isEmpty()) {
        box.setText(r.text);
    } else {
        box.setText(QStringLiteral("<b>%1</b>").arg(r.instruction.toHtmlEscaped()));
        box.setInformativeText(r.text);
    }
    struct Pair {
        MessageButton ours;
        QMessageBox::StandardButton qt;
    };
    const Pair pairs[] = {{MessageButton::Yes, QMessageBox::Yes},
                          {MessageButton::No, QMessageBox::No},
                          {MessageButton::Ok, QMessageBox::Ok},
                          {MessageButton::Cancel, QMessageBox::Cancel}};
    QMessageBox::StandardButtons buttons;
    for (const Pair& p : pairs) {
        if (r.buttons.testFlag(p.ours))
            buttons |= p.qt;
    }
    box.setStandardButtons(buttons);
    for (const Pair& p : pairs) {
        if (p.ours == r.defaultButton)
            box.setDefaultButton(p.qt);
    }
    // As wide as a task dialog, so a sentence or two does not wrap onto many short lines.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().averageCharWidth() * 56;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    const int answer = box.exec();
    for (const Pair& p : pairs) {
        if (answer == p.qt)
            return p.ours;
    }
    // Closed by the window frame or Escape: the gentlest answer on offer.
    if (r.buttons.testFlag(MessageButton::Cancel))
        return MessageButton::Cancel;
    if (r.buttons.testFlag(MessageButton::No))
        return MessageButton::No;
    return MessageButton::Ok;
}

QString WidgetDialogs::runFileDialog(const FileRequest& r, bool save) {
    QFileDialog dialog(parent_, r.title, startPath(r), r.filter);
    dialog.setOptions(options(r));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(r.defaultSuffix);
    if (save && !r.fileName.isEmpty())
        dialog.selectFile(r.fileName);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString WidgetDialogs::openFileName(const FileRequest& r) { return runFileDialog(r, false); }

QString WidgetDialogs::saveFileName(const FileRequest& r) { return runFileDialog(r, true); }

void initScreenMetricsFromDesktop() {
    ScreenMetrics m = screenMetrics();
    QScreen* screen = QGuiApplication::primaryScreen();
    QStyle* style = QApplication::style();
    if (!screen || !style)
        return;
    m.screenWidth = screen->geometry().width();
    m.screenHeight = screen->geometry().height();
    m.pixelsPerInch = qRound(screen->logicalDotsPerInchY());
    m.captionHeight = style->pixelMetric(QStyle::PM_TitleBarHeight);
    m.frameThickness = qMax(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth));
    QMenuBar probe;
    probe.addMenu(QStringLiteral("M"));
    m.menuHeight = probe.sizeHint().height();
    m.fullScreenClientHeight = screen->availableGeometry().height() - m.captionHeight;
    setScreenMetrics(m);
}

} // namespace quadrel
