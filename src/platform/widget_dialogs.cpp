/*
 * Implements the dialog seam with Qt widgets. Messages map the program's icons and buttons onto a
 * QMessageBox. Open and save requests share one QFileDialog routine. Font choice embeds a
 * QFontDialog beside a colour list in a window of its own. Every dialog runs modally over the
 * widget given to setParent and returns the program's own types, not Qt's.
 * initScreenMetricsFromDesktop stands apart: it fills the shared screen metrics from the primary
 * screen and the style.
 */
#include "widget_dialogs.h"

#include "colour_names.h"
#include "screen_metrics.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace quadrel {

namespace {

// MessageIcon::None falls through to NoIcon.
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

// Only the overwrite prompt is set here; every other option keeps Qt's default.
QFileDialog::Options options(const FileRequest& r) {
    QFileDialog::Options o;
    if (!r.confirmOverwrite)
        o |= QFileDialog::DontConfirmOverwrite;
    return o;
}

// Example: directory "/data/Puzzles" and name "grid.txt" give "/data/Puzzles/grid.txt". With no
// directory the dialog gets the bare name, and with no name it gets the directory alone.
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
    // With an instruction, the instruction becomes the bold main line and the text moves below it.
    // The instruction is HTML-escaped so that its own < or & show as typed.
    if (r.instruction.isEmpty()) {
        box.setText(r.text);
    } else {
        box.setText(QStringLiteral("<b>%1</b>").arg(r.instruction.toHtmlEscaped()));
        box.setInformativeText(r.text);
    }
    // One table serves three jobs: building the button set, marking the default and translating
    // the answer back. A further button needs only one more row.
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
        // Example: an average character width of 7 pixels gives a 392-pixel spacer. The spacer
        // spans a new bottom row, and its Minimum horizontal policy keeps the box at least that
        // wide.
        const int width = box.fontMetrics().averageCharWidth() * 56;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    // exec returns the StandardButton value of the button pressed, which the table turns back into
    // ours.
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

// Save accepts any name and appends the default suffix when the user types none. Open needs an
// existing file. The result is the first selected path, or empty on Cancel.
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

namespace {

// A 16-pixel square filled with the colour, with a one-pixel grey edge so white and pale colours
// still show against the list.
QIcon swatch(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// Turns ColourNameError into an empty optional, so a name can be tested without catching at every
// call.
std::optional<QColor> colourOf(const QString& name) {
    try {
        return colourFromName(name);
    } catch (const ColourNameError&) {
        return std::nullopt;
    }
}

} // namespace

// The font dialog of the toolkit offers no colour, so ours sets it beside a
// list of the sixteen standard colours, as the settings keep fonts with one.
std::optional<FontSelection> WidgetDialogs::chooseFont(const FontRequest& r) {
    QDialog dialog(parent_);
    dialog.setWindowTitle(r.title.isEmpty() ? QStringLiteral("Font") : r.title);
    // The font dialog is embedded as a plain child widget. It has no buttons of its own because
    // the outer window supplies OK and Cancel, and it is non-native because a native dialog cannot
    // be embedded.
    auto* fonts = new QFontDialog(&dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Return and Escape reach the embedded dialog first; they close the whole window.
    QObject::connect(fonts, &QDialog::accepted, &dialog, &QDialog::accept);
    QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out. The size is raised to at least 1
    // because QFont takes only positive point sizes.
    QFont current(r.current.name);
    current.setPointSize(std::max(1, r.current.size));
    current.setBold(r.current.style & 1);
    current.setItalic(r.current.style & 2);
    current.setUnderline(r.current.style & 4);
    current.setStrikeOut(r.current.style & 8);
    // A name the system lacks ("Arial") is listed as the face that stands in
    // for it, and a style the face does not name as its nearest one; whatever
    // the user leaves as shown stays as it was given.
    QFont shown = current;
    shown.setFamily(QFontInfo(current).family());
    fonts->setCurrentFont(shown);
    // `initial` is what the dialog actually shows after matching the font. Comparing the result
    // against it later tells what the user changed.
    const QFont initial = fonts->currentFont();

    auto* colours = new QComboBox;
    colours->setObjectName(QStringLiteral("ColourBox"));
    // Each item shows the name without its first two characters and keeps the full name as item
    // data, which is what the result returns.
    for (const QString& name : standardColourNames())
        colours->addItem(swatch(colourFromName(name)), name.mid(2), name);
    // MatchFixedString compares without regard to case. An unknown name that is not a colour
    // leaves `at` at -1, so the first entry is selected.
    int at = colours->findData(r.current.colour, Qt::UserRole, Qt::MatchFixedString);
    const std::optional<QColor> currentColour = colourOf(r.current.colour);
    if (at < 0 && currentColour) {
        // Another name for a standard colour keeps its own; any other colour is listed as it is.
        colours->addItem(swatch(*currentColour), QStringLiteral("Custom"), r.current.colour);
        at = colours->count() - 1;
    }
    colours->setCurrentIndex(std::max(0, at));
    // The dialog's sample line shows the colour as well.
    QLineEdit* sample = nullptr;
    // The preview line is found by being read-only or showing its default sample. If none is
    // found, the colour is not previewed.
    for (QLineEdit* edit : fonts->findChildren<QLineEdit*>()) {
        if (edit->isReadOnly() || edit->text() == QLatin1String("AaBbYyZz"))
            sample = edit;
    }
    const auto showColour = [colours, sample] {
        if (!sample)
            return;
        QPalette p = sample->palette();
        p.setColor(QPalette::Text, colourOf(colours->currentData().toString()).value_or(Qt::black));
        sample->setPalette(p);
    };
    // The dialog is the connection's context, so the connection ends when the dialog is destroyed.
    QObject::connect(colours, &QComboBox::currentIndexChanged, &dialog, showColour);
    showColour();

    auto* colourLabel = new QLabel(QStringLiteral("&Color:"));
    colourLabel->setBuddy(colours);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colours);
    colourRow->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = fonts->currentFont();
    // Works per style bit. If the user left the attribute as first shown, the caller's bit is
    // kept; otherwise the bit follows the chosen font. Example: given 3 on a face shown without
    // italic and left alone, italic keeps bit 2, so the result is 3.
    const auto kept = [&](auto (QFont::*get)() const, auto given, int bit) {
        const bool same = (chosen.*get)() == (initial.*get)();
        return same ? given : ((chosen.*get)() ? bit : 0);
    };
    FontSelection out;
    // An unchanged family returns the name as given, so a font the system lacks is not replaced by
    // its substitute.
    out.name = chosen.family() == initial.family() ? r.current.name : chosen.family();
    // pointSize is -1 for pixel-sized fonts, so a value of zero or less also keeps the given size.
    out.size = chosen.pointSize() == initial.pointSize() || chosen.pointSize() <= 0 ? r.current.size
                                                                                    : chosen.pointSize();
    out.style = kept(&QFont::bold, r.current.style & 1, 1) | kept(&QFont::italic, r.current.style & 2, 2) |
                kept(&QFont::underline, r.current.style & 4, 4) | kept(&QFont::strikeOut, r.current.style & 8, 8);
    out.colour = colours->currentData().toString();
    return out;
}

QString WidgetDialogs::saveFileName(const FileRequest& r) { return runFileDialog(r, true); }

// Starts from the current metrics, so any field not set here keeps its value. With no screen or
// style, nothing is changed.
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
    // A throwaway menu bar with one menu measures how tall the style makes a menu bar.
    QMenuBar probe;
    probe.addMenu(QStringLiteral("M"));
    m.menuHeight = probe.sizeHint().height();
    // The available height excludes task bars, and the caption height is taken off that.
    m.fullScreenClientHeight = screen->availableGeometry().height() - m.captionHeight;
    setScreenMetrics(m);
}

} // namespace quadrel
