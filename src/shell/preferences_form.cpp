/*
 * Builds the Preferences window directly from widgets: six pages behind a row of checkable toolbar
 * buttons. Each field is filled from the settings store on the first show and written back in one
 * batch by Save. Colours and fonts are kept as edited values (filled_, blank_, highlight_ and
 * three EditedFont records). The palette, the font buttons and Defaults change these values, and
 * the View and Fonts samples paint from them. Check boxes, radio groups and line edits hold their
 * own state. Every read goes through readNumber or readText, which fall back to a default and
 * collect problems in unreadable_ so they can be reported in one warning.
 */
#include "preferences_form.h"

#include "colour_names.h"
#include "dialog_seam.h"
#include "file_access.h"
#include "screen_metrics.h"
#include "settings.h"
#include "settings_backup.h"
#include "settings_catalog.h"
#include "special_folders.h"
#include "toolbar_icons.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quadrel {

namespace {

// The button at each index opens the page added at the same index in the constructor, so both
// lists must keep the page order.
const char* const kPageCaptions[] = {"     General      ", "View", "Print", "Tools", "Fonts", "Language"};
const char* const kPageIcons[] = {"page-general", "page-view", "page-print", "page-tools", "page-fonts",
                                  "page-language"};

// 8 columns by 2 rows: 16 cells, numbered left to right and then top to bottom.
constexpr int kPaletteColumns = 8;
constexpr int kPaletteRows = 2;

// How many clue-listing sample lines there are, and the first one's number.
constexpr int kSampleLines = 13;
// The sample lines are numbered 16 to 28.
constexpr int kFirstSampleNumber = 16;

int styleBits(const QFont& f) {
    // Bold, italic, underline and strike-out are bits 1, 2, 4 and 8. Bold italic, for example, is
    // 3. fontFrom decodes the same bits.
    return (f.bold() ? 1 : 0) | (f.italic() ? 2 : 0) | (f.underline() ? 4 : 0) | (f.strikeOut() ? 8 : 0);
}

QFont fontFrom(const QString& name, int size, int style) {
    QFont f(name);
    // A stored size of 0 or less becomes 1 point.
    f.setPointSize(std::max(1, size));
    f.setBold(style & 1);
    f.setItalic(style & 2);
    f.setUnderline(style & 4);
    f.setStrikeOut(style & 8);
    return f;
}

QColor colourOrBlack(const QString& name) {
    // A name that colourFromName rejects is shown as black rather than failing the paint or the
    // read.
    try {
        return colourFromName(name);
    } catch (const ColourNameError&) {
        return Qt::black;
    }
}

// For example, a stored 9 with 7 items falls back to the given index, while 0 to 6 are kept.
int itemIndexIn(int value, int count, int fallback) { return value >= 0 && value < count ? value : fallback; }

// Defaults come from the settings catalogue, but for the few this window has
// always shown differently from the windows that use them: the grid font at
// 11 points (the grid draws 16) and the clue listings in Times New Roman at
// 10 points (the lists use Arial at 11).
constexpr int kGridFontSize = 11;
constexpr const char* kListingsFontName = "Times New Roman";
constexpr int kListingsFontSize = 10;

const SettingInfo& info(const char* name) { return settingInfo(QLatin1String(name)); }
int defaultNumber(const char* name) { return info(name).number; }
QString defaultText(const char* name) { return QString::fromUtf8(info(name).text); }

// Size x 1.7 rounded, two pixels between lines, at this screen's resolution:
// as the clue lists measure their lines.
int listItemHeightFor(const QFont& font) {
    // An 11-point font gives 18.7, rounded to 19, plus 2: 21 before scaling to the screen. A
    // pointSize of -1 (a pixel-sized font) counts as 1 point.
    return ScaleByPixelsPerInch(roundHalfEven(17LL * std::max(1, font.pointSize()), 10) + 2);
}

void setSwatch(QFrame* swatch, const QColor& colour) {
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colour);
    swatch->setPalette(p);
}

void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

QPixmap tickPicture() {
    // The tick is 16 by 16 logical pixels, drawn at the device ratio so it stays sharp on
    // high-density screens. The ratio falls back to 1 when no application exists yet.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(16, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x23, 0x8A, 0x3C), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6.5, 12.5), QPointF(13.5, 3.5)}));
    return pixmap;
}

// The program a tool's command line starts: its first word, found on the
// search path when it has no folder.
QString programOf(const QString& commandLine) {
    // A first word that contains a slash is already a path and is returned as it is. A bare word
    // is looked up on the search path, and returned unchanged when it is not found.
    const QString program = QProcess::splitCommand(commandLine).value(0);
    if (program.isEmpty() || program.contains(u'/'))
        return program;
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? program : found;
}

// A path as the first word of a command line: in quotes when it holds blanks.
QString asCommandWord(const QString& path) {
    // Uses QProcess::splitCommand quoting: a quote inside a quoted word is written as three
    // quotes. programOf therefore reads the word back as the same path. For example, /opt/My
    // Tool/run becomes "/opt/My Tool/run".
    if (!path.contains(u' ') && !path.contains(u'\t') && !path.contains(u'"'))
        return path;
    QString quoted = path;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    return u'"' + quoted + u'"';
}

// The 16-colour palette: releases report the cell pressed.
class ColourPalette : public QWidget {
public:
    explicit ColourPalette(TPreferencesForm& form)
        : form_(form) {
        // The extra pixel on each side leaves room for the last cell's right and bottom edges.
        setFixedSize(kPaletteColumns * kCell + 1, kPaletteRows * kCell + 1);
        setContextMenuPolicy(Qt::PreventContextMenu);
    }

    QRect cellRect(int cell) const {
        // Cell 9, for example, is column 1 of row 1, at (22, 22).
        return QRect((cell % kPaletteColumns) * kCell, (cell / kPaletteColumns) * kCell, kCell, kCell);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QStringList& names = standardColourNames();
        for (int i = 0; i < names.size(); ++i) {
            const QRect r = cellRect(i);
            // Each cell is cleared to the window colour first, then gets an inset colour square
            // with a grey outline. The pressed cell also gets a dotted frame.
            p.fillRect(r, palette().color(QPalette::Window));
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.setBrush(colourFromName(names[i]));
            p.drawRect(r.adjusted(2, 2, -3, -3));
            if (i == selected_) {
                p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0, 0, -1, -1));
            }
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        // A press outside the cells leaves the earlier selection as it was.
        const int cell = cellAt(event->position().toPoint());
        if (cell >= 0) {
            selected_ = cell;
            update();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Reports the last cell pressed, with the released button and the modifiers held, so the
        // choice is made when the button goes up.
        if (selected_ >= 0)
            form_.ColorGrid1MouseUp(selected_, event->button(), event->modifiers());
    }

private:
    static constexpr int kCell = 22;

    int cellAt(QPoint pos) const {
        if (!rect().contains(pos))
            return -1;
        // For example, (30, 25) is row 1, column 1: cell 9.
        const int cell = (pos.y() / kCell) * kPaletteColumns + pos.x() / kCell;
        return cell < kPaletteColumns * kPaletteRows ? cell : -1;
    }

    TPreferencesForm& form_;
    int selected_ = -1;
};

class GridSample : public QWidget {
public:
    explicit GridSample(TPreferencesForm& form)
        : form_(form) {
        // PrefGridPaint fills the whole widget, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        form_.PrefGridPaint(p);
    }

private:
    TPreferencesForm& form_;
};

// The clue-listing sample's lines: the selected one in the highlight text
// colour on the caption gradient, the others in the sample font's colour.
class SampleLineDelegate : public QStyledItemDelegate {
public:
    SampleLineDelegate(const TPreferencesForm& form, QObject* parent)
        : QStyledItemDelegate(parent)
        , form_(form) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The list's own palette and font carry the sample font and colour set by
        // showListingsFont. The option's values are used only when the widget is not a
        // QListWidget.
        const auto* list = qobject_cast<const QListWidget*>(option.widget);
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, selected ? colourFromName(QStringLiteral("clGradientActiveCaption"))
                                                : option.palette.color(QPalette::Base));
        painter->setPen(selected ? colourFromName(QStringLiteral("clHighlightText"))
                                 : (list ? list->palette().color(QPalette::Text) : option.palette.color(QPalette::Text)));
        painter->setFont(list ? list->font() : option.font);
        // Clipped so a large font cannot spill into the next line.
        painter->setClipRect(option.rect);
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Height comes from the form, which measures it the way the clue lists do.
        // showListingsFont relays out the list when the value changes.
        return {QStyledItemDelegate::sizeHint(option, index).width(), form_.listingsItemHeight()};
    }

private:
    const TPreferencesForm& form_;
};

QCheckBox* checkBox(const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QLatin1String(name));
    return box;
}

QLineEdit* lineEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QPushButton* pushButton(const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QLatin1String(name));
    // With auto-default off, Enter in a field triggers Save, the one default button, and not
    // whichever button last had focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

PaletteTarget paletteTarget(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Any left click chooses the letter-square colour, whatever modifiers are held.
    if (button == Qt::LeftButton)
        return PaletteTarget::Blank;
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Among Shift, Ctrl, Alt and Meta, only Ctrl on its own gives the highlight. Ctrl+Shift+right,
    // a plain right click and a middle click all set the filled colour.
    return held == Qt::ControlModifier ? PaletteTarget::Highlight : PaletteTarget::Filled;
}

SampleSquare sampleSquare(int k, int r) {
    // k is the column and r the row, both counted from 1. Column 4 is filled in rows 1 to 3, and
    // columns 1 and 2 in row 7, among others.
    if ((k == 4 && r < 4) || (k == 5 && r == 1) || (k == 1 && r == 6) || (k < 3 && r == 7) || (k == 6 && r == 5) ||
        (k == 4 && r == 8))
        return SampleSquare::Filled;
    // Row 3 is highlighted across columns 1 to 3, the entry that leads up to the filled square at
    // column 4.
    if (k < 4 && r == 3)
        return SampleSquare::Highlight;
    return SampleSquare::Blank;
}

// ---- RadioGroup ----

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent)
    , group_(new QButtonGroup(this)) {
    // Items fill the grid column by column. Seven items in 2 columns give 4 rows: items 0 to 3 in
    // the first column and 4 to 6 in the second.
    auto* grid = new QGridLayout(this);
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i]);
        group_->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    // A stretch row under the last button keeps the buttons at the top when the box is taller than
    // they need.
    grid->setRowStretch(rows, 1);
}

// checkedId gives -1 while no button is checked.
int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
    // An index with no button unchecks every button instead. An exclusive group will not let its
    // checked button be unchecked, so exclusivity is turned off for that one step.
    if (QAbstractButton* b = group_->button(index)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

QRadioButton* RadioGroup::item(int index) const { return static_cast<QRadioButton*>(group_->button(index)); }

int RadioGroup::count() const { return int(group_->buttons().size()); }

// ---- the window ----

TPreferencesForm::TPreferencesForm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , cellSize_(ReferenceCellSize()) {
    // Sets up the same toolbar, stacked pages and bottom row of buttons as the model-based dialog,
    // but every page is built here from plain widgets.
    setObjectName(QStringLiteral("PreferencesForm"));
    setWindowTitle(QStringLiteral("Preferences"));

    PrefTools = new QToolBar;
    PrefTools->setObjectName(QStringLiteral("PrefTools"));
    PrefTools->setIconSize(QSize(32, 32));
    PrefTools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    PrefTools->setMovable(false);
    PrefTools->setFloatable(false);
    int buttonWidth = 0;
    // The buttons are auto-exclusive, so checking one unchecks the others. Every button is then
    // widened to the widest size hint, so all six line up evenly.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("PageBtn%1").arg(i));
        b->setText(QString::fromLatin1(kPageCaptions[i]));
        b->setIcon(toolbarIcon(QString::fromLatin1(kPageIcons[i])));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] { ToolBtnClick(i); });
        PrefTools->addWidget(b);
        PageBtns.append(b);
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    }
    for (QToolButton* b : PageBtns)
        b->setMinimumWidth(buttonWidth);

    // The add order sets each page's index. currentPage is compared with the Page values in
    // DefaultsBtnClick, so the two must agree.
    PageControl = new QStackedWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addWidget(makeGeneralPage());
    PageControl->addWidget(makeViewPage());
    PageControl->addWidget(makePrintPage());
    PageControl->addWidget(makeToolsPage());
    PageControl->addWidget(makeFontsPage());
    PageControl->addWidget(makeLanguagePage());

    DefaultsBtn = pushButton("DefaultsBtn", "Defaults");
    CancelBtn = pushButton("CancelBtn", "Cancel");
    SaveBtn = pushButton("SaveBtn", "Save");
    SaveBtn->setDefault(true);
    BackupBtn = pushButton("BackupBtn", "Backup");
    RestoreBtn = pushButton("RestoreBtn", "Restore...");
    connect(DefaultsBtn, &QPushButton::clicked, this, &TPreferencesForm::DefaultsBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SaveBtn, &QPushButton::clicked, this, &TPreferencesForm::SaveBtnClick);
    connect(BackupBtn, &QPushButton::clicked, this, &TPreferencesForm::BackupBtnClick);
    connect(RestoreBtn, &QPushButton::clicked, this, &TPreferencesForm::RestoreBtnClick);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DefaultsBtn);
    bottom->addStretch(1);
    bottom->addWidget(CancelBtn);
    bottom->addWidget(SaveBtn);
    bottom->addSpacing(16);
    bottom->addWidget(BackupBtn);
    bottom->addWidget(RestoreBtn);

    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 10);
    layout->setSpacing(0);
    layout->addWidget(PrefTools);
    layout->addWidget(rule);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 0);
    body->setSpacing(10);
    body->addWidget(PageControl, 1);
    body->addLayout(bottom);
    layout->addLayout(body, 1);
    // The window takes its layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ToolBtnClick(GeneralPage);
}

QWidget* TPreferencesForm::makeGeneralPage() {
    auto* page = new QWidget;
    NewPuzzleRadio = new RadioGroup(QStringLiteral(" New Puzzle Default "),
                                    {QStringLiteral("11x"), QStringLiteral("13x"), QStringLiteral("15x"),
                                     QStringLiteral("17x"), QStringLiteral("19x"), QStringLiteral("21x"),
                                     QStringLiteral("23x")},
                                    2);
    NewPuzzleRadio->setObjectName(QStringLiteral("NewPuzzleRadio"));

    auto* history = new QGroupBox(QStringLiteral(" Limit History To "));
    RadioEd = new QSpinBox;
    RadioEd->setObjectName(QStringLiteral("RadioEd"));
    // The spin box takes its range from the settings catalogue, so it cannot hold a value that
    // readNumber or the store would refuse.
    RadioEd->setRange(info("HistoryMaximum").minimum, info("HistoryMaximum").maximum);
    auto* historyLayout = new QHBoxLayout(history);
    historyLayout->addWidget(RadioEd);
    historyLayout->addStretch(1);

    CopyClipRadio = new RadioGroup(QStringLiteral(" Copy to Clipboard Default "),
                                   {QStringLiteral("Solving Grid"), QStringLiteral("Puzzle Clues"),
                                    QStringLiteral("Solution Grid"), QStringLiteral("Manuscript Grid")});
    CopyClipRadio->setObjectName(QStringLiteral("CopyClipRadio"));

    MessageChk = checkBox("MessageChk", "Sound effects enabled with Quadrel messages");
    PencilChk = checkBox("PencilChk", "Display pencil image cursor in puzzle grid");
    AllAcrossChk = checkBox("AllAcrossChk", "Display all Across then all Down clues in Dovazovu");
    CountsChk = checkBox("CountsChk", "Count puzzle grid entry lengths as Dovazovu option");
    LastEdChk = checkBox("LastEdChk", "On launch always open last edited puzzle");
    SlideWinChk = checkBox("SlideWinChk", "Sliding tool windows");

    auto* left = new QVBoxLayout;
    left->addWidget(NewPuzzleRadio);
    left->addWidget(history);
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(CopyClipRadio, 0, Qt::AlignTop);
    top->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addSpacing(6);
    for (QCheckBox* box : {MessageChk, PencilChk, AllAcrossChk, CountsChk, LastEdChk, SlideWinChk})
        layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

QWidget* TPreferencesForm::makeViewPage() {
    auto* page = new QWidget;
    PrefGrid = new GridSample(*this);
    PrefGrid->setObjectName(QStringLiteral("PrefGrid"));
    // About seven squares by nine of the grid window's size on any screen.
    PrefGrid->setFixedSize(ScaleByScreenHeight(216), ScaleByScreenHeight(288));

    ColorGrid1 = new ColourPalette(*this);
    ColorGrid1->setObjectName(QStringLiteral("ColorGrid1"));
    const QString hint = QStringLiteral("Click mouse buttons here as explained in legend to select grid colors");
    ColorGrid1->setToolTip(hint);
    ColorGrid1->setStatusTip(hint);

    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(8);
    const auto swatch = [&](const char* name, const char* caption, int row) {
        auto* shape = new QFrame;
        shape->setObjectName(QLatin1String(name));
        shape->setFrameShape(QFrame::Box);
        shape->setFixedSize(28, 18);
        shape->setAutoFillBackground(true);
        legend->addWidget(shape, row, 0);
        legend->addWidget(new QLabel(QString::fromUtf8(caption)), row, 1);
        return shape;
    };
    // Each swatch is filled with its colour by showColours. Its caption tells which click sets it,
    // matching paletteTarget.
    Shape1 = swatch("Shape1", "Left mouse button = letter square", 0);
    Shape2 = swatch("Shape2", "Right mouse button = filled square", 1);
    Shape3 = swatch("Shape3", "Ctrl+Right mouse button = highlight", 2);

    FontBtn = pushButton("FontBtn", "Set Grid Font...");
    connect(FontBtn, &QPushButton::clicked, this, &TPreferencesForm::FontBtnClick);

    DeskChk = checkBox("DeskChk", "Keep Desktop");
    DefDeskChk = checkBox("DefDeskChk", "Default Desktop");
    connect(DeskChk, &QCheckBox::clicked, this, &TPreferencesForm::DeskChkClick);
    connect(DefDeskChk, &QCheckBox::clicked, this, &TPreferencesForm::DefDeskChkClick);
    // The ticks show which desktop choice is stored, while both boxes start unticked. After a
    // click, setDesktopPair makes the ticks follow the boxes.
    const QPixmap tick = tickPicture();
    ck1 = new QLabel;
    ck1->setObjectName(QStringLiteral("ck1"));
    ck2 = new QLabel;
    ck2->setObjectName(QStringLiteral("ck2"));
    auto* desktop = new QGridLayout;
    desktop->setHorizontalSpacing(4);
    for (QLabel* ck : {ck1, ck2}) {
        ck->setPixmap(tick);
        ck->setFixedSize(16, 16);
        // The other box keeps its place while a tick is hidden.
        QSizePolicy keep = ck->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        ck->setSizePolicy(keep);
    }
    desktop->addWidget(ck1, 0, 0);
    desktop->addWidget(DeskChk, 0, 1);
    desktop->addWidget(ck2, 1, 0);
    desktop->addWidget(DefDeskChk, 1, 1);
    desktop->setColumnStretch(2, 1);
    auto* desktopBox = new QGroupBox(QStringLiteral(" Desktop "));
    desktopBox->setLayout(desktop);

    auto* right = new QVBoxLayout;
    right->addWidget(ColorGrid1, 0, Qt::AlignLeft);
    right->addSpacing(4);
    right->addLayout(legend);
    right->addSpacing(8);
    right->addWidget(FontBtn, 0, Qt::AlignLeft);
    right->addStretch(1);
    right->addWidget(desktopBox);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(PrefGrid, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    return page;
}

QWidget* TPreferencesForm::makePrintPage() {
    auto* page = new QWidget;
    NameEd = lineEdit("NameEd");
    Add1Ed = lineEdit("Add1Ed");
    Add2Ed = lineEdit("Add2Ed");
    Add3Ed = lineEdit("Add3Ed");
    Add4Ed = lineEdit("Add4Ed");
    // Shown greyed while nothing is stored, and never stored for the user.
    NameEd->setPlaceholderText(QStringLiteral("Your Name"));
    Add1Ed->setPlaceholderText(QStringLiteral("Address 1"));
    Add2Ed->setPlaceholderText(QStringLiteral("Address 2"));
    Add3Ed->setPlaceholderText(QStringLiteral("Address 3"));
    auto* form = new QGridLayout;
    form->setColumnMinimumWidth(1, 320);
    // A null caption leaves the label column empty, so the second address and the other lines
    // continue the field above them.
    const auto row = [&](const char* caption, QLineEdit* edit, int r) {
        if (caption)
            form->addWidget(new QLabel(QString::fromUtf8(caption)), r, 0);
        form->addWidget(edit, r, 1);
    };
    row("Name:", NameEd, 0);
    row("Address:", Add1Ed, 1);
    row(nullptr, Add2Ed, 2);
    row("Other:", Add3Ed, 3);
    row(nullptr, Add4Ed, 4);

    PapersRadio = new RadioGroup(QStringLiteral(" Paper Size "), {QStringLiteral("Letter"), QStringLiteral("A4")});
    PapersRadio->setObjectName(QStringLiteral("PapersRadio"));

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(PapersRadio, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

QWidget* TPreferencesForm::makeToolsPage() {
    auto* page = new QWidget;
    auto* form = new QGridLayout;
    form->setColumnMinimumWidth(1, 300);
    int row = 0;
    // The edit and the button are taken by reference so the lambda assigns the members. The
    // button's pointer is captured by value, so each click names its own row.
    const auto tool = [&](const char* caption, const char* editName, const char* buttonName, QLineEdit*& edit,
                          QPushButton*& button) {
        edit = lineEdit(editName);
        button = pushButton(buttonName, "Browse...");
        QPushButton* b = button;
        connect(button, &QPushButton::clicked, this, [this, b] { BrowseToolsBtnClick(b); });
        form->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
        form->addWidget(edit, row, 1);
        form->addWidget(button, row, 2);
        ++row;
    };
    tool("Dictionary:", "DictPathEd", "DictPathBtn", DictPathEd, DictPathBtn);
    tool("Thesaurus:", "ThesPathEd", "ThesPathBtn", ThesPathEd, ThesPathBtn);
    tool("Veverivo:", "CluePathEd", "CluePathBtn", CluePathEd, CluePathBtn);
    tool("Scratchpad:", "ScraPathEd", "ScraPathBtn", ScraPathEd, ScraPathBtn);
    tool("Postrider:", "MailPathEd", "MailPathBtn", MailPathEd, MailPathBtn);
    ToolTopChk = checkBox("ToolTopChk", "Tools Always On Top");

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(ToolTopChk);
    layout->addStretch(1);
    return page;
}

QWidget* TPreferencesForm::makeFontsPage() {
    auto* page = new QWidget;
    PrefAutoEd = lineEdit("PrefAutoEd");
    // Read-only: it only shows the editor font and colour on fixed text.
    PrefAutoEd->setReadOnly(true);
    PrefAutoEd->setText(QStringLiteral("Crossword puzzle definition"));
    PrefDefsEd = new QListWidget;
    PrefDefsEd->setObjectName(QStringLiteral("PrefDefsEd"));
    // The delegate gives every line the height computed from the listings font. With uniform item
    // sizes, the list asks for that height once per layout and applies it to all lines.
    PrefDefsEd->setItemDelegate(new SampleLineDelegate(*this, PrefDefsEd));
    PrefDefsEd->setUniformItemSizes(true);
    PrefDefsEd->setMinimumHeight(150);
    for (int i = 0; i < kSampleLines; ++i)
        PrefDefsEd->addItem(QStringLiteral("%1 Crossword puzzle definition | QUADREL").arg(kFirstSampleNumber + i));
    AutoFontBtn = pushButton("AutoFontBtn", "Set Font...");
    DefsFontBtn = pushButton("DefsFontBtn", "Set Font...");
    connect(AutoFontBtn, &QPushButton::clicked, this, &TPreferencesForm::AutoFontBtnClick);
    connect(DefsFontBtn, &QPushButton::clicked, this, &TPreferencesForm::DefsFontBtnClick);

    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("Dovazovu:")), 0, 0, 1, 2);
    layout->addWidget(PrefAutoEd, 1, 0);
    layout->addWidget(AutoFontBtn, 1, 1, Qt::AlignTop);
    layout->setRowMinimumHeight(2, 8);
    layout->addWidget(new QLabel(QStringLiteral("Clue Listings:")), 3, 0, 1, 2);
    layout->addWidget(PrefDefsEd, 4, 0);
    layout->addWidget(DefsFontBtn, 4, 1, Qt::AlignTop);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 1);
    return page;
}

QWidget* TPreferencesForm::makeLanguagePage() {
    auto* page = new QWidget;
    LangGroup = new RadioGroup(QStringLiteral(" Grid Language "),
                               {QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("Spanish"),
                                QStringLiteral("Italian"), QStringLiteral("German"), QStringLiteral("Swedish"),
                                QStringLiteral("Norwegian"), QStringLiteral("Danish"), QStringLiteral("Multilingual")},
                               2);
    LangGroup->setObjectName(QStringLiteral("LangGroup"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LangGroup, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

void TPreferencesForm::setSampleCellSize(int cellSize) {
    // Clamped to at least 1 so PrefGridPaint never divides by zero.
    cellSize_ = std::max(1, cellSize);
    PrefGrid->update();
}

int TPreferencesForm::currentPage() const { return PageControl->currentIndex(); }

QColor TPreferencesForm::filledColour() const { return colourOrBlack(filled_); }
QColor TPreferencesForm::blankColour() const { return colourOrBlack(blank_); }
QColor TPreferencesForm::highlightColour() const { return colourOrBlack(highlight_); }
QColor TPreferencesForm::gridFontColour() const { return colourOrBlack(gridFont_.colour); }

bool TPreferencesForm::keepDesktop() const { return DeskChk->isChecked(); }

void TPreferencesForm::showEvent(QShowEvent* event) {
    if (!shown_)
        FormShow();
    QDialog::showEvent(event);
}

// ---- reading ----

int TPreferencesForm::readNumber(const char* name, int defaultValue) {
    try {
        // A value that is stored but outside the catalogue's rules counts as unreadable, just like
        // one whose read throws. Both return the default and leave a message in unreadable_ for
        // warnUnreadable.
        const int value = ReadSetting(QString::fromLatin1(name), defaultValue);
        const QString problem = settingValueProblem(info(name), qint32(value));
        if (problem.isEmpty())
            return value;
        unreadable_.append(problem);
    } catch (const SettingsError& e) {
        unreadable_.append(QString::fromStdString(e.what()));
    }
    return defaultValue;
}

// The default is the catalogue's own.
int TPreferencesForm::readNumber(const char* name) { return readNumber(name, defaultNumber(name)); }

QString TPreferencesForm::readText(const char* name, const QString& defaultValue) {
    try {
        const QString value = ReadSetting(QString::fromLatin1(name), defaultValue);
        const QString problem = settingValueProblem(info(name), value);
        if (problem.isEmpty())
            return value;
        unreadable_.append(problem);
    } catch (const SettingsError& e) {
        unreadable_.append(QString::fromStdString(e.what()));
    }
    return defaultValue;
}

QString TPreferencesForm::readText(const char* name) { return readText(name, defaultText(name)); }

TPreferencesForm::EditedFont TPreferencesForm::readFont(const char* prefix, const QString& defaultName, int defaultSize) {
    // The prefix names four settings. "DefsFont", for example, reads DefsFontName, DefsFontSize,
    // DefsFontStyle and DefsFontColor. Name and size fall back to the given defaults, style and
    // colour to the catalogue's.
    const QByteArray p(prefix);
    EditedFont out;
    out.font = fontFrom(readText((p + "Name").constData(), defaultName), readNumber((p + "Size").constData(), defaultSize),
                        readNumber((p + "Style").constData()));
    out.colour = readText((p + "Color").constData());
    return out;
}

TPreferencesForm::EditedFont TPreferencesForm::defaultFont(const char* prefix, const QString& name, int size) {
    const QByteArray p(prefix);
    // Uses the same four-setting layout as readFont, but reads nothing from the store.
    return EditedFont{fontFrom(name, size, defaultNumber((p + "Style").constData())),
                      defaultText((p + "Color").constData())};
}

void TPreferencesForm::FormShow() {
    // Runs only on the first show. The window opens on General with every field read, and problems
    // are reported in one message.
    shown_ = true;
    ToolBtnClick(GeneralPage);
    // Problems left over from an earlier read are dropped first.
    unreadable_.clear();
    readAll();
    warnUnreadable();
}

void TPreferencesForm::readAll() {
    // Each radio index is checked against its group's size. An out-of-range stored value selects
    // the fallback, for example 15x for a new puzzle.
    NewPuzzleRadio->setItemIndex(itemIndexIn(readNumber("DefNewGridSize"), NewPuzzleRadio->count(), 2));
    RadioEd->setValue(readNumber("HistoryMaximum"));
    CopyClipRadio->setItemIndex(itemIndexIn(readNumber("DefClipOption"), CopyClipRadio->count(), 3));
    MessageChk->setChecked(readNumber("PlaySounds") != 0);
    PencilChk->setChecked(readNumber("UseCursors") != 0);
    AllAcrossChk->setChecked(readNumber("Threading") != 0);
    CountsChk->setChecked(readNumber("EntryCounts") != 0);
    LastEdChk->setChecked(readNumber("OpenLastEdit") != 0);
    SlideWinChk->setChecked(readNumber("SlideOn") != 0);

    filled_ = readText("FilledSqColor");
    blank_ = readText("BlankSqColor");
    highlight_ = readText("HiliteSqColor");
    gridFont_ = readFont("Font", defaultText("FontName"), kGridFontSize);
    defsFont_ = readFont("DefsFont", QString::fromLatin1(kListingsFontName), kListingsFontSize);
    autoFont_ = readFont("AutoFont", defaultText("AutoFontName"), defaultNumber("AutoFontSize"));
    // The edited values are read in full before the samples are refreshed, so each sample paints
    // once with consistent data.
    showColours();
    showGridFont();
    showListingsFont();
    showEditorFont();

    const bool userDesktop = readNumber("UserDesktop") != 0;
    // Both boxes start unticked, meaning "not chosen", so a Save without a click leaves
    // UserDesktop as stored. The ticks beside them show the stored choice.
    DeskChk->setChecked(false);
    DefDeskChk->setChecked(false);
    ck1->setVisible(userDesktop);
    ck2->setVisible(!userDesktop);

    readPrintPage();
    PapersRadio->setItemIndex(itemIndexIn(readNumber("PaperSize"), PapersRadio->count(), 0));
    readToolPaths();
    ToolTopChk->setChecked(false);
    LangGroup->setItemIndex(itemIndexIn(readNumber("GridLanguage"), LangGroup->count(), 0));
}

void TPreferencesForm::readPrintPage() {
    const char* const names[] = {"Name", "Add1", "Add2", "Add3", "Add4"};
    QLineEdit* const edits[] = {NameEd, Add1Ed, Add2Ed, Add3Ed, Add4Ed};
    // addressStored_ records whether each value exists in the store at all, which readText cannot
    // tell once it returns a default. valuesToSave uses it so it does not store empty boxes as
    // values.
    addressStored_.clear();
    for (int i = 0; i < 5; ++i) {
        bool stored = false;
        try {
            // A failed lookup counts as not stored. readText on the next line reports the same
            // failure.
            stored = settingsStore().value(kMainSettingsKey, QLatin1String(names[i])).has_value();
        } catch (const SettingsError&) {
        }
        addressStored_.append(stored);
        edits[i]->setText(readText(names[i]));
    }
}

void TPreferencesForm::readToolPaths() {
    DictPathEd->setText(readText("DictPath"));
    ThesPathEd->setText(readText("ThesPath"));
}

void TPreferencesForm::warnUnreadable() {
    // The same failure can be recorded twice, for example through readPrintPage's two reads of one
    // value. Duplicates are removed so each appears once.
    unreadable_.removeDuplicates();
    if (unreadable_.isEmpty())
        return;
    MessageRequest r;
    r.title = QStringLiteral("Preferences");
    r.instruction = QStringLiteral("Some settings could not be read");
    r.text = QStringLiteral("These show their defaults here, and Save stores what is shown:\n\u2022 ") +
             unreadable_.join(QStringLiteral("\n\u2022 "));
    r.icon = MessageIcon::Warning;
    dialogs().showMessage(r);
    // Cleared after showing, so a later Defaults click reports only new problems.
    unreadable_.clear();
}

// ---- showing ----

void TPreferencesForm::showColours() {
    setSwatch(Shape1, blankColour());
    setSwatch(Shape2, filledColour());
    setSwatch(Shape3, highlightColour());
    PrefGrid->update();
}

void TPreferencesForm::showGridFont() { PrefGrid->update(); }

void TPreferencesForm::showListingsFont() {
    PrefDefsEd->setFont(defsFont_.font);
    setTextColour(PrefDefsEd, colourOrBlack(defsFont_.colour));
    // The height is recomputed before the relayout, since the delegate's sizeHint reads it.
    listItemHeight_ = listItemHeightFor(defsFont_.font);
    PrefDefsEd->doItemsLayout();
    PrefDefsEd->viewport()->update();
}

void TPreferencesForm::showEditorFont() {
    PrefAutoEd->setFont(autoFont_.font);
    setTextColour(PrefAutoEd, colourOrBlack(autoFont_.colour));
}

void TPreferencesForm::ToolBtnClick(int index) {
    if (index < 0 || index >= PageBtns.size())
        return;
    PageBtns[index]->setChecked(true);
    PageControl->setCurrentIndex(index);
}

void TPreferencesForm::PrefGridPaint(QPainter& painter) {
    // Squares start at (0, 0) with side c, and the loops go one past the whole squares, so a part
    // square fills the right and bottom edges. For example, with c = 30 and a width of 216,
    // columns 1 to 8 are drawn and the eighth is cut at the widget's edge.
    const int c = std::max(1, cellSize_);
    const int w = PrefGrid->width();
    const int h = PrefGrid->height();
    const QColor filled = filledColour();
    const QColor blank = blankColour();
    const QColor highlight = highlightColour();
    painter.setPen(filled);
    painter.setBrush(blank);
    // The outer frame is drawn in the filled colour, the same as the square borders.
    painter.drawRect(0, 0, w - 1, h - 1);
    painter.setFont(gridFont_.font);
    const QFontMetrics metrics = painter.fontMetrics();
    for (int r = 1; r <= h / c + 1; ++r) {
        for (int k = 1; k <= w / c + 1; ++k) {
            const int x = (k - 1) * c;
            const int y = (r - 1) * c;
            const SampleSquare kind = sampleSquare(k, r);
            painter.setPen(filled);
            painter.setBrush(kind == SampleSquare::Filled ? filled : kind == SampleSquare::Highlight ? highlight : blank);
            // c + 1 pixels a side: neighbours share their border line.
            painter.drawRect(x, y, c, c);
            if (kind == SampleSquare::Filled)
                continue;
            // Square (1, 1) gets code 65, 'A'. Each step right or down moves one letter on, so a
            // diagonal repeats the same letter.
            const QString letter(QChar(k + r + 63));
            // The letter is centred by its advance and the font's line height, with the baseline
            // at top plus ascent.
            const int left = x + (c - metrics.horizontalAdvance(letter)) / 2;
            const int top = y + (c - metrics.height()) / 2;
            painter.setPen(gridFontColour());
            // As in the grid window, a letter stays inside its square.
            painter.save();
            painter.setClipRect(x + 1, y + 1, c - 1, c - 1);
            painter.drawText(left, top + metrics.ascent(), letter);
            painter.restore();
        }
    }
}

void TPreferencesForm::ColorGrid1MouseUp(int cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // value returns an empty name for a cell with no colour, and that case is ignored.
    const QString name = standardColourNames().value(cell);
    if (name.isEmpty())
        return;
    switch (paletteTarget(button, modifiers)) {
    case PaletteTarget::Blank: blank_ = name; break;
    case PaletteTarget::Highlight: highlight_ = name; break;
    case PaletteTarget::Filled: filled_ = name; break;
    }
    // The swatches and the grid sample are repainted at once. Nothing is stored until Save.
    showColours();
}

// ---- fonts ----

bool TPreferencesForm::chooseFont(EditedFont& font, const char* prefix, const QString& title) {
    FontRequest request;
    request.title = title;
    request.current = FontSelection{font.font.family(), font.font.pointSize(), styleBits(font.font), font.colour};
    const std::optional<FontSelection> chosen = dialogs().chooseFont(request);
    // Returns false when the font window is cancelled, and the edited font stays as it was.
    if (!chosen)
        return false;
    // A size typed into the font window may be larger than the setting takes.
    const int size = clampToSetting(info((QByteArray(prefix) + "Size").constData()), chosen->size);
    font.font = fontFrom(chosen->name, size, chosen->style);
    try {
        // The colour is kept only if colourFromName accepts it. Otherwise the earlier colour
        // stays, while the new name, size and style still apply.
        colourFromName(chosen->colour);
        font.colour = chosen->colour;
    } catch (const ColourNameError&) {
    }
    return true;
}

void TPreferencesForm::FontBtnClick() {
    // Repaints even when the choice was cancelled, which only redraws the same sample.
    chooseFont(gridFont_, "Font", QStringLiteral("Grid Font"));
    showGridFont();
}

void TPreferencesForm::DefsFontBtnClick() {
    if (chooseFont(defsFont_, "DefsFont", QStringLiteral("Clue Listings Font")))
        showListingsFont();
}

void TPreferencesForm::AutoFontBtnClick() {
    if (chooseFont(autoFont_, "AutoFont", QStringLiteral("Dovazovu Font")))
        showEditorFont();
}

// ---- desktop pair ----

void TPreferencesForm::setDesktopPair(bool keep, bool useDefault) {
    // The boxes and the ticks are set together, so after a click the ticks show the boxes rather
    // than the stored value.
    DeskChk->setChecked(keep);
    DefDeskChk->setChecked(useDefault);
    ck1->setVisible(keep);
    ck2->setVisible(useDefault);
}

// Ticking one box unticks the other, and unticking it ticks the other. After any click, exactly
// one of the two is ticked.
void TPreferencesForm::DeskChkClick() { setDesktopPair(DeskChk->isChecked(), !DeskChk->isChecked()); }

void TPreferencesForm::DefDeskChkClick() { setDesktopPair(!DefDeskChk->isChecked(), DefDeskChk->isChecked()); }

// ---- tools ----

void TPreferencesForm::BrowseToolsBtnClick(QPushButton* button) {
    struct Tool {
        QPushButton* button;
        QLineEdit* edit;
        const char* title;
    };
    const Tool tools[] = {
        {DictPathBtn, DictPathEd, "Link Dictionary"}, {ThesPathBtn, ThesPathEd, "Link Thesaurus"},
        {CluePathBtn, CluePathEd, "Link Veverivo"},   {ScraPathBtn, ScraPathEd, "Link Scratchpad"},
        {MailPathBtn, MailPathEd, "Link Postrider"},
    };
    // The button clicked picks its own row. A button not in the table does nothing.
    const auto tool = std::find_if(std::begin(tools), std::end(tools), [button](const Tool& t) { return t.button == button; });
    if (tool == std::end(tools))
        return;
    FileRequest request;
    request.title = QString::fromLatin1(tool->title);
    // Programs on Linux have no ".exe": any file may be one.
    request.filter = QStringLiteral("All Files (*)");
    // The file window opens at the program the box already names. A bare name the search path
    // could not resolve is offered only as a file name.
    const QString program = programOf(tool->edit->text());
    if (!program.isEmpty()) {
        const QFileInfo info(program);
        if (info.isAbsolute()) {
            request.directory = info.absolutePath();
            request.fileName = info.fileName();
        } else {
            request.fileName = program;
        }
    }
    const QString chosen = dialogs().openFileName(request);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // Only an existing file with execute permission is accepted. A folder or a plain document
    // leaves the box unchanged.
    if (!info.isFile() || !info.isExecutable()) {
        MessageRequest r;
        r.title = QStringLiteral("Preferences");
        r.instruction = request.title;
        r.text = QStringLiteral("\"%1\" is not a program Quadrel can start: only a file marked as executable can "
                                "be. Choose the program file itself.")
                     .arg(displayFileName(chosen));
        r.icon = MessageIcon::Warning;
        dialogs().showMessage(r);
        return;
    }
    // The whole box becomes the chosen path, quoted if needed. Any arguments it held are dropped.
    tool->edit->setText(asCommandWord(chosen));
}

// ---- the bottom row ----

void TPreferencesForm::DefaultsBtnClick() {
    // Only the page on display is reset, and nothing is stored until Save.
    switch (currentPage()) {
    case GeneralPage:
        // Every box unticked but the sliding windows: the sound box too, unlike at Show.
        for (QCheckBox* box : {MessageChk, PencilChk, AllAcrossChk, CountsChk, LastEdChk})
            box->setChecked(false);
        SlideWinChk->setChecked(defaultNumber("SlideOn") != 0);
        // Catalogue defaults are passed without itemIndexIn. A default with no button unchecks the
        // whole group, which RadioGroup::setItemIndex allows.
        NewPuzzleRadio->setItemIndex(defaultNumber("DefNewGridSize"));
        RadioEd->setValue(defaultNumber("HistoryMaximum"));
        CopyClipRadio->setItemIndex(defaultNumber("DefClipOption"));
        break;
    case ViewPage:
        blank_ = defaultText("BlankSqColor");
        filled_ = defaultText("FilledSqColor");
        highlight_ = defaultText("HiliteSqColor");
        gridFont_ = defaultFont("Font", defaultText("FontName"), kGridFontSize);
        showColours();
        showGridFont();
        // Restores the ticked Default Desktop, which makes Save write UserDesktop as 0.
        setDesktopPair(false, true);
        break;
    case PrintPage:
        // The Print and Tools pages take their stored values again, not catalogue values, and
        // report any that cannot be read straight away.
        readPrintPage();
        PapersRadio->setItemIndex(defaultNumber("PaperSize"));
        warnUnreadable();
        break;
    case ToolsPage:
        readToolPaths();
        ToolTopChk->setChecked(false);
        warnUnreadable();
        break;
    case FontsPage:
        defsFont_ = defaultFont("DefsFont", QString::fromLatin1(kListingsFontName), kListingsFontSize);
        autoFont_ = defaultFont("AutoFont", defaultText("AutoFontName"), defaultNumber("AutoFontSize"));
        showListingsFont();
        showEditorFont();
        break;
    case LanguagePage:
        LangGroup->setItemIndex(defaultNumber("GridLanguage"));
        break;
    }
}

QList<RegistryEntry> TPreferencesForm::valuesToSave() const {
    QList<RegistryEntry> out;
    // Three number encodings are used: a tick is 1 or 0, a boolean is -1 or 0, and a text value is
    // stored as the string. Each setting keeps the encoding it has always been written with, so
    // readers that test for one value keep working.
    const auto number = [&](const char* name, int value) { out.append({QString::fromLatin1(name), qint32(value)}); };
    const auto tick = [&](const char* name, const QCheckBox* box) { number(name, box->isChecked() ? 1 : 0); };
    const auto boolean = [&](const char* name, bool value) { number(name, value ? -1 : 0); };
    const auto text = [&](const char* name, const QString& value) { out.append({QString::fromLatin1(name), value}); };
    // The grid font writes its colour before its name. The two listing fonts write it after. Sizes
    // below 1 are stored as 1.
    const auto font = [&](const char* prefix, const EditedFont& f, bool colourFirst) {
        const QByteArray p(prefix);
        if (colourFirst)
            text((p + "Color").constData(), f.colour);
        text((p + "Name").constData(), f.font.family());
        if (!colourFirst)
            text((p + "Color").constData(), f.colour);
        number((p + "Size").constData(), std::max(1, f.font.pointSize()));
        number((p + "Style").constData(), styleBits(f.font));
    };

    // Entries are appended in this fixed order, which is the order WriteSettings receives them. A
    // radio group with nothing checked writes -1.
    number("DefNewGridSize", NewPuzzleRadio->itemIndex());
    number("HistoryMaximum", RadioEd->value());
    number("DefClipOption", CopyClipRadio->itemIndex());
    tick("PlaySounds", MessageChk);
    tick("UseCursors", PencilChk);
    tick("Threading", AllAcrossChk);
    boolean("EntryCounts", CountsChk->isChecked());
    tick("OpenLastEdit", LastEdChk);
    boolean("SlideOn", SlideWinChk->isChecked());
    text("FilledSqColor", filled_);
    text("BlankSqColor", blank_);
    text("HiliteSqColor", highlight_);
    font("Font", gridFont_, true);
    // Neither box ticked: the user has not chosen, and the setting stays.
    if (DeskChk->isChecked() || DefDeskChk->isChecked())
        boolean("UserDesktop", DeskChk->isChecked());
    const char* const names[] = {"Name", "Add1", "Add2", "Add3", "Add4"};
    const QLineEdit* const edits[] = {NameEd, Add1Ed, Add2Ed, Add3Ed, Add4Ed};
    for (int i = 0; i < 5; ++i) {
        // An empty box over a value never stored keeps the readers' own placeholders.
        if (!edits[i]->text().isEmpty() || addressStored_.value(i))
            text(names[i], edits[i]->text());
    }
    number("PaperSize", PapersRadio->itemIndex());
    text("DictPath", DictPathEd->text());
    text("ThesPath", ThesPathEd->text());
    tick("ToolsOnTop", ToolTopChk);
    font("DefsFont", defsFont_, false);
    font("AutoFont", autoFont_, false);
    number("GridLanguage", LangGroup->itemIndex());
    return out;
}

void TPreferencesForm::SaveBtnClick() {
    try {
        // Every value goes to WriteSettings in one call. The window closes only when the call
        // returns without a SettingsError.
        WriteSettings(valuesToSave());
    } catch (const SettingsError& e) {
        MessageRequest r;
        r.title = QStringLiteral("Preferences");
        r.instruction = QStringLiteral("The preferences were not saved");
        r.text = QStringLiteral("%1%2. Nothing was changed.")
                     .arg(QString::fromStdString(e.what()), e.detail().isEmpty() ? QString() : QStringLiteral(": ") + e.detail());
        r.icon = MessageIcon::Error;
        dialogs().showMessage(r);
        return;
    }
    accept();
}

void TPreferencesForm::BackupBtnClick() {
    FileRequest request;
    request.title = QStringLiteral("Backup Preferences");
    request.fileName = kBackupFileName;
    request.defaultSuffix = QStringLiteral("reg");
    request.filter = QStringLiteral("Registration Entry Files (*.reg)");
    request.directory = GetSpecialFolder(kFolderDocuments);
    // An empty path means the file window was cancelled.
    const QString path = dialogs().saveFileName(request);
    if (path.isEmpty())
        return;
    QString problem;
    try {
        // A failure comes back as text, with empty meaning success. A thrown SettingsError is
        // turned into the same text, so both end in one message that always finishes with a full
        // stop.
        problem = writeSettingsBackup(path);
    } catch (const SettingsError& e) {
        problem = QString::fromStdString(e.what());
    }
    if (problem.isEmpty())
        return;
    MessageRequest r;
    r.title = QStringLiteral("Preferences");
    r.instruction = QStringLiteral("The backup was not written");
    r.text = QStringLiteral("The preferences could not be written to \"%1\": %2").arg(displayFileName(path), problem);
    if (!r.text.endsWith(u'.'))
        r.text += u'.';
    r.icon = MessageIcon::Error;
    dialogs().showMessage(r);
}

void TPreferencesForm::RestoreBtnClick() {
    FileRequest request;
    request.title = QStringLiteral("Restore Preferences");
    request.defaultSuffix = QStringLiteral("reg");
    request.filter = QStringLiteral("Registration Entry Files (*.reg);;All Files (*)");
    request.directory = GetSpecialFolder(kFolderDocuments);
    const QString path = dialogs().openFileName(request);
    if (path.isEmpty())
        return;
    const QString shownPath = displayFileName(path);
    MessageRequest r;
    r.title = QStringLiteral("Preferences");
    r.instruction = QStringLiteral("Restore Preferences");
    // A list too long for the screen ends with how many more there are.
    const auto listed = [](const QStringList& lines) {
        constexpr int kShown = 15;
        QStringList shown = lines.mid(0, kShown);
        if (lines.size() > kShown)
            shown.append(QStringLiteral("... and %1 more").arg(lines.size() - kShown));
        return QStringLiteral("\u2022 ") + shown.join(QStringLiteral("\n\u2022 "));
    };
    try {
        // Nothing is written until the user answers Yes. A refusal, an empty plan or a No all
        // return with the store untouched.
        const RestorePlan plan = planSettingsRestoreFile(path);
        if (plan.refused()) {
            r.text = QStringLiteral("\"%1\" cannot be restored, and no setting was changed:\n%2")
                         .arg(shownPath, listed(plan.refusals));
            r.icon = MessageIcon::Error;
            dialogs().showMessage(r);
            return;
        }
        if (plan.changes.isEmpty()) {
            r.text = QStringLiteral("\"%1\" holds the settings as they are stored now; nothing changes.").arg(shownPath);
            r.icon = MessageIcon::Information;
            dialogs().showMessage(r);
            return;
        }
        QStringList changes;
        for (const SettingChange& c : plan.changes)
            changes.append(describeChange(c));
        r.text = QStringLiteral("Restoring \"%1\" changes these settings:\n%2\n\nChanges not yet saved in this "
                                "window are replaced by the restored settings. Restore them?")
                     .arg(shownPath, listed(changes));
        r.icon = MessageIcon::Question;
        r.buttons = MessageButton::Yes | MessageButton::No;
        // No is the default, so pressing Enter keeps the current settings.
        r.defaultButton = MessageButton::No;
        if (dialogs().showMessage(r) != MessageButton::Yes)
            return;
        applySettingsRestore(plan);
    } catch (const SettingsError& e) {
        MessageRequest error;
        error.title = r.title;
        error.instruction = r.instruction;
        error.text = QStringLiteral("%1%2. No setting was changed.")
                         .arg(QString::fromStdString(e.what()), e.detail().isEmpty() ? QString() : QStringLiteral(": ") + e.detail());
        error.icon = MessageIcon::Error;
        dialogs().showMessage(error);
        return;
    }
    // Set only after applySettingsRestore returns. It tells the caller the store changed even if
    // the window is then cancelled.
    restored_ = true;
    // The window shows the settings as they now are, on the same page.
    const int page = currentPage();
    // Every field is read from the store again, which replaces unsaved edits as the question
    // warned. The page shown before is selected again afterwards.
    readAll();
    warnUnreadable();
    ToolBtnClick(page);
}

} // namespace quadrel
