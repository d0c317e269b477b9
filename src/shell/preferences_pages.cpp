/*
 * Builds six preferences pages, each a PreferencesPage constructed with the shared model and its
 * Page kind. Every constructor creates its controls, hands most of them with a setting key to the
 * base class's bind helpers, lays them out, and ends by calling refresh(). The View and Fonts
 * pages also override showValues, which reads colours, fonts and the desktop choice from the model
 * into swatches and samples. The line height the Fonts page computes there is what
 * SampleLineDelegate reports for each clue-listing sample line. The Tools page's Browse buttons go
 * through browse, which asks the dialog seam for a file and accepts only one that can be run.
 */
#include "preferences_pages.h"

#include "colour_names.h"
#include "colour_palette.h"
#include "dialog_seam.h"
#include "file_access.h"
#include "screen_metrics.h"
#include "settings_catalog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

namespace quadrel {

namespace {

using Page = PreferencesModel::Page;

// How many clue-listing sample lines there are, and the first one's number.
constexpr int kSampleLines = 13;
// With 13 lines starting at 16, the sample lines are numbered 16 through 28.
constexpr int kFirstSampleNumber = 16;

// Size x 1.7 rounded, two pixels between lines, at this screen's resolution:
// as the clue lists measure their lines.
int listItemHeightFor(const QFont& font) {
    // QFont::pointSize() is -1 for a font set in pixels, so the max keeps the factor at least 1.
    // For a 10 point font: 17 x 10 = 170, which rounds to 17; adding 2 gives 19 before screen
    // scaling.
    return ScaleByPixelsPerInch(roundHalfEven(17LL * std::max(1, font.pointSize()), 10) + 2);
}

// The swatch frames fill their background automatically, so the Window role is the colour that
// shows inside the box.
void setSwatch(QFrame* swatch, const QColor& colour) {
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colour);
    swatch->setPalette(p);
}

// The Text role colours the text of the line edit and of the list widget's items.
void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

// Drawn at the application's device pixel ratio so the tick stays sharp on high-density screens,
// falling back to 1 when no application exists yet. The 16x16 logical size matches the tick
// labels' fixed size.
QPixmap tickPicture() {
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

// The clue-listing sample's lines: the selected one in the highlight text
// colour on the caption gradient, the others in the sample font's colour.
class SampleLineDelegate : public QStyledItemDelegate {
public:
    // Keeps a reference to the page. The delegate is parented to the list, and the list sits in
    // the page's layout, so the page outlives it.
    SampleLineDelegate(const FontsPreferences& page, QObject* parent)
        : QStyledItemDelegate(parent)
        , page_(page) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The list's own font and palette are what showValues sets; the option's values are used
        // only when the painted widget is not a QListWidget.
        const auto* list = qobject_cast<const QListWidget*>(option.widget);
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        // Every line is filled first, so a line that loses its selection is repainted over its old
        // gradient colour.
        painter->fillRect(option.rect, selected ? colourFromName(QStringLiteral("clGradientActiveCaption"))
                                                : option.palette.color(QPalette::Base));
        painter->setPen(selected ? colourFromName(QStringLiteral("clHighlightText"))
                                 : (list ? list->palette().color(QPalette::Text) : option.palette.color(QPalette::Text)));
        painter->setFont(list ? list->font() : option.font);
        // A font taller than the fixed line height is cut off at the line instead of drawing into
        // its neighbours.
        painter->setClipRect(option.rect);
        // Text starts two pixels in from the left edge and sits at the top of the line.
        painter->drawText(option.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The width comes from the base delegate, but the height is the page's current listing
        // height. With uniform item sizes the list takes this value for every line.
        return {QStyledItemDelegate::sizeHint(option, index).width(), page_.listingsItemHeight()};
    }

private:
    const FontsPreferences& page_;
};

// Pages add no margins of their own around their content.
QVBoxLayout* pageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// ---- General ----

GeneralPreferences::GeneralPreferences(PreferencesModel& model, QWidget* parent)
    : PreferencesPage(model, Page::General, parent) {
    // Seven sizes, each bound by position to DefNewGridSize through bindChoice.
    auto* newPuzzle = new RadioGroup(QStringLiteral(" New Puzzle Default "),
                                     {QStringLiteral("11x"), QStringLiteral("13x"), QStringLiteral("15x"),
                                      QStringLiteral("17x"), QStringLiteral("19x"), QStringLiteral("21x"),
                                      QStringLiteral("23x")},
                                     2);
    newPuzzle->setObjectName(QStringLiteral("NewPuzzleRadio"));
    bindChoice(newPuzzle, QStringLiteral("DefNewGridSize"));

    auto* history = new QGroupBox(QStringLiteral(" Limit History To "));
    auto* limit = new QSpinBox;
    limit->setObjectName(QStringLiteral("RadioEd"));
    // The spin box's range comes from the setting catalog, so the box cannot produce a history
    // limit the catalog rejects.
    const SettingInfo& historyMaximum = settingInfo(QStringLiteral("HistoryMaximum"));
    limit->setRange(historyMaximum.minimum, historyMaximum.maximum);
    bindNumber(limit, QStringLiteral("HistoryMaximum"));
    auto* historyLayout = new QHBoxLayout(history);
    historyLayout->addWidget(limit);
    historyLayout->addStretch(1);

    auto* copyClip = new RadioGroup(QStringLiteral(" Copy to Clipboard Default "),
                                    {QStringLiteral("Solving Grid"), QStringLiteral("Puzzle Clues"),
                                     QStringLiteral("Solution Grid"), QStringLiteral("Manuscript Grid")});
    copyClip->setObjectName(QStringLiteral("CopyClipRadio"));
    bindChoice(copyClip, QStringLiteral("DefClipOption"));

    auto* left = new QVBoxLayout;
    left->addWidget(newPuzzle);
    left->addWidget(history);
    left->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(copyClip, 0, Qt::AlignTop);
    top->addStretch(1);
    QVBoxLayout* layout = pageLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);

    const struct {
        const char* objectName;
        const char* caption;
        const char* setting;
    } switches[] = {
        {"MessageChk", "Sound effects enabled with Quadrel messages", "PlaySounds"},
        {"PencilChk", "Display pencil image cursor in puzzle grid", "UseCursors"},
        {"AllAcrossChk", "Display all Across then all Down clues in Dovazovu", "Threading"},
        {"CountsChk", "Count puzzle grid entry lengths as Dovazovu option", "EntryCounts"},
        {"LastEdChk", "On launch always open last edited puzzle", "OpenLastEdit"},
        {"SlideWinChk", "Sliding tool windows", "SlideOn"},
    };
    // Each row becomes one check box, bound to its setting and added below the others in table
    // order.
    for (const auto& s : switches) {
        QCheckBox* box = makeCheckBox(s.objectName, s.caption);
        bindTick(box, QLatin1String(s.setting));
        layout->addWidget(box);
    }
    layout->addStretch(1);
    // Called once every control is bound, so the first display shows the stored values.
    refresh();
}

// ---- View ----

ViewPreferences::ViewPreferences(PreferencesModel& model, QWidget* parent)
    : PreferencesPage(model, Page::View, parent) {
    // The sample shows the grid in the colours and letter font that showValues passes to it.
    sample_ = new GridSample;
    sample_->setObjectName(QStringLiteral("PrefGrid"));
    // About seven squares by nine of the grid window's size on any screen.
    sample_->setFixedSize(ScaleByScreenHeight(216), ScaleByScreenHeight(288));

    auto* palette = new ColourPalette;
    palette->setObjectName(QStringLiteral("ColorGrid1"));
    const QString hint = QStringLiteral("Click mouse buttons here as explained in legend to select grid colors");
    palette->setToolTip(hint);
    palette->setStatusTip(hint);
    // Each mouse target of the palette writes its colour name to its own setting key. The model
    // holds the change until it is saved or dropped elsewhere.
    connect(palette, &ColourPalette::colourChosen, this, [this](PaletteTarget target, const QString& colour) {
        switch (target) {
        case PaletteTarget::Blank: model_.setText(QStringLiteral("BlankSqColor"), colour); break;
        case PaletteTarget::Highlight: model_.setText(QStringLiteral("HiliteSqColor"), colour); break;
        case PaletteTarget::Filled: model_.setText(QStringLiteral("FilledSqColor"), colour); break;
        }
    });

    auto* legend = new QGridLayout;
    legend->setHorizontalSpacing(8);
    // Each legend row is a small boxed colour swatch beside its caption; the returned frame is
    // kept so showValues can recolour it.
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
    blankSwatch_ = swatch("Shape1", "Left mouse button = letter square", 0);
    filledSwatch_ = swatch("Shape2", "Right mouse button = filled square", 1);
    highlightSwatch_ = swatch("Shape3", "Ctrl+Right mouse button = highlight", 2);

    QPushButton* fontButton = makePushButton("FontBtn", "Set Grid Font...");
    connect(fontButton, &QPushButton::clicked, this,
            [this] { chooseFont(QStringLiteral("Font"), QStringLiteral("Grid Font")); });

    // Ticking one box unticks the other; until one is ticked the stored
    // choice stays, shown by its tick mark alone.
    keepDesktop_ = makeCheckBox("DeskChk", "Keep Desktop");
    defaultDesktop_ = makeCheckBox("DefDeskChk", "Default Desktop");
    // Ticking Keep Desktop stores true, and unticking it stores false.
    connect(keepDesktop_, &QCheckBox::clicked, this,
            [this](bool on) { model_.setOn(QStringLiteral("UserDesktop"), on); });
    // Inverted against the other box: ticking Default Desktop stores false, and unticking it
    // stores true.
    connect(defaultDesktop_, &QCheckBox::clicked, this,
            [this](bool on) { model_.setOn(QStringLiteral("UserDesktop"), !on); });
    const QPixmap tick = tickPicture();
    keepTick_ = new QLabel;
    keepTick_->setObjectName(QStringLiteral("ck1"));
    defaultTick_ = new QLabel;
    defaultTick_->setObjectName(QStringLiteral("ck2"));
    auto* desktop = new QGridLayout;
    desktop->setHorizontalSpacing(4);
    // Both tick labels share one pixmap.
    for (QLabel* ck : {keepTick_, defaultTick_}) {
        ck->setPixmap(tick);
        ck->setFixedSize(16, 16);
        // The other box keeps its place while a tick is hidden.
        QSizePolicy keep = ck->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        ck->setSizePolicy(keep);
    }
    desktop->addWidget(keepTick_, 0, 0);
    desktop->addWidget(keepDesktop_, 0, 1);
    desktop->addWidget(defaultTick_, 1, 0);
    desktop->addWidget(defaultDesktop_, 1, 1);
    desktop->setColumnStretch(2, 1);
    auto* desktopBox = new QGroupBox(QStringLiteral(" Desktop "));
    desktopBox->setLayout(desktop);

    auto* right = new QVBoxLayout;
    right->addWidget(palette, 0, Qt::AlignLeft);
    right->addSpacing(4);
    right->addLayout(legend);
    right->addSpacing(8);
    right->addWidget(fontButton, 0, Qt::AlignLeft);
    right->addStretch(1);
    right->addWidget(desktopBox);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(sample_, 0, Qt::AlignTop);
    layout->addLayout(right, 1);
    refresh();
}

// Passes straight through to the grid sample.
void ViewPreferences::setSampleCellSize(int cellSize) { sample_->setCellSize(cellSize); }

int ViewPreferences::sampleCellSize() const { return sample_->cellSize(); }

// Colours and fonts pass through shownColour and shownFont before use, so swatches and sample show
// what the model's stored text maps to.
void ViewPreferences::showValues() {
    const QColor blank = shownColour(model_.text(QStringLiteral("BlankSqColor")));
    const QColor filled = shownColour(model_.text(QStringLiteral("FilledSqColor")));
    const QColor highlight = shownColour(model_.text(QStringLiteral("HiliteSqColor")));
    setSwatch(blankSwatch_, blank);
    setSwatch(filledSwatch_, filled);
    setSwatch(highlightSwatch_, highlight);
    sample_->setColours(filled, blank, highlight);
    sample_->setLetterFont(shownFont(model_.font(QStringLiteral("Font"))),
                           shownColour(model_.text(QStringLiteral("FontColor"))));

    // The boxes reflect only an explicit choice, while the tick marks always show the stored
    // value. For example, with nothing chosen and UserDesktop on, neither box is ticked but the
    // Keep Desktop tick is visible.
    const bool chosen = model_.isChosen(QStringLiteral("UserDesktop"));
    const bool keep = model_.isOn(QStringLiteral("UserDesktop"));
    keepDesktop_->setChecked(chosen && keep);
    defaultDesktop_->setChecked(chosen && !keep);
    keepTick_->setVisible(keep);
    defaultTick_->setVisible(!keep);
}

// ---- Print ----

PrintPreferences::PrintPreferences(PreferencesModel& model, QWidget* parent)
    : PreferencesPage(model, Page::Print, parent) {
    auto* form = new QGridLayout;
    // Keeps the edit column at least 320 pixels wide, whatever the caption widths.
    form->setColumnMinimumWidth(1, 320);
    const struct {
        const char* caption;
        const char* objectName;
        const char* setting;
        const char* placeholder;
    } lines[] = {
        {"Name:", "NameEd", "Name", "Your Name"}, {"Address:", "Add1Ed", "Add1", "Address 1"},
        {nullptr, "Add2Ed", "Add2", "Address 2"}, {"Other:", "Add3Ed", "Add3", "Address 3"},
        {nullptr, "Add4Ed", "Add4", nullptr},
    };
    int row = 0;
    // Rows with no caption leave column 0 empty, so Add2 continues the Address block and Add4 the
    // Other block. Add4 has no placeholder and shows blank when empty.
    for (const auto& line : lines) {
        QLineEdit* edit = makeLineEdit(line.objectName);
        // Shown greyed while nothing is stored, and never stored for the user.
        if (line.placeholder)
            edit->setPlaceholderText(QString::fromUtf8(line.placeholder));
        bindText(edit, QLatin1String(line.setting));
        if (line.caption)
            form->addWidget(new QLabel(QString::fromUtf8(line.caption)), row, 0);
        form->addWidget(edit, row, 1);
        ++row;
    }

    auto* papers = new RadioGroup(QStringLiteral(" Paper Size "), {QStringLiteral("Letter"), QStringLiteral("A4")});
    papers->setObjectName(QStringLiteral("PapersRadio"));
    bindChoice(papers, QStringLiteral("PaperSize"));

    QVBoxLayout* layout = pageLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(papers, 0, Qt::AlignLeft);
    layout->addStretch(1);
    refresh();
}

// ---- Tools ----

ToolsPreferences::ToolsPreferences(PreferencesModel& model, QWidget* parent)
    : PreferencesPage(model, Page::Tools, parent) {
    auto* form = new QGridLayout;
    // Keeps the path column at least 300 pixels wide.
    form->setColumnMinimumWidth(1, 300);
    // Only the dictionary and the thesaurus are stored; the other three boxes
    // live as long as the window.
    const struct {
        const char* caption;
        const char* editName;
        const char* buttonName;
        const char* title;
        const char* setting;
    } tools[] = {
        {"Dictionary:", "DictPathEd", "DictPathBtn", "Link Dictionary", "DictPath"},
        {"Thesaurus:", "ThesPathEd", "ThesPathBtn", "Link Thesaurus", "ThesPath"},
        {"Veverivo:", "CluePathEd", "CluePathBtn", "Link Veverivo", nullptr},
        {"Scratchpad:", "ScraPathEd", "ScraPathBtn", "Link Scratchpad", nullptr},
        {"Postrider:", "MailPathEd", "MailPathBtn", "Link Postrider", nullptr},
    };
    int row = 0;
    for (const auto& tool : tools) {
        QLineEdit* edit = makeLineEdit(tool.editName);
        // Rows with a null setting are never bound, so their text is not read from or written to
        // the model.
        if (tool.setting)
            bindText(edit, QLatin1String(tool.setting));
        QPushButton* button = makePushButton(tool.buttonName, "Browse...");
        const QString title = QLatin1String(tool.title);
        // The edit pointer and title are copied into the lambda, so each button browses for its
        // own row.
        connect(button, &QPushButton::clicked, this, [this, edit, title] { browse(edit, title); });
        form->addWidget(new QLabel(QString::fromUtf8(tool.caption)), row, 0);
        form->addWidget(edit, row, 1);
        form->addWidget(button, row, 2);
        ++row;
    }
    QCheckBox* onTop = makeCheckBox("ToolTopChk", "Tools Always On Top");
    bindTick(onTop, QStringLiteral("ToolsOnTop"));

    QVBoxLayout* layout = pageLayout(this);
    layout->addLayout(form);
    layout->addSpacing(8);
    layout->addWidget(onTop);
    layout->addStretch(1);
    refresh();
}

// Starts the file dialog at the program the line already names, and puts the chosen file in the
// edit only if it is an executable regular file.
void ToolsPreferences::browse(QLineEdit* edit, const QString& title) {
    FileRequest request;
    request.title = title;
    // Programs on Linux have no ".exe": any file may be one.
    request.filter = QStringLiteral("All Files (*)");
    // Only the program part of the command line seeds the dialog; an empty line leaves the
    // dialog's directory and name unset.
    const QString program = programOfCommandLine(edit->text());
    if (!program.isEmpty()) {
        const QFileInfo info(program);
        // An absolute path opens the dialog in its folder with the name preselected. A relative
        // one, such as a bare program name, is offered only as the file name.
        if (info.isAbsolute()) {
            request.directory = info.absolutePath();
            request.fileName = info.fileName();
        } else {
            request.fileName = program;
        }
    }
    const QString chosen = dialogs().openFileName(request);
    // An empty result means the dialog was cancelled, and the edit is left untouched.
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    // Directories and files without execute permission are refused with a warning, and the edit
    // keeps its old text.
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
    // Replaces the whole line, so any arguments typed after the old program are not kept.
    edit->setText(asCommandWord(chosen));
}

// ---- Fonts ----

FontsPreferences::FontsPreferences(PreferencesModel& model, QWidget* parent)
    : PreferencesPage(model, Page::Fonts, parent) {
    // Read-only: the edit only displays the Dovazovu font and colour.
    editorSample_ = makeLineEdit("PrefAutoEd");
    editorSample_->setReadOnly(true);
    editorSample_->setText(QStringLiteral("Crossword puzzle definition"));
    listingsSample_ = new QListWidget;
    listingsSample_->setObjectName(QStringLiteral("PrefDefsEd"));
    // The delegate is parented to the list, so the list deletes it.
    listingsSample_->setItemDelegate(new SampleLineDelegate(*this, listingsSample_));
    // With uniform sizes, the view takes one size hint for all lines. That is why showValues must
    // force a relayout when the height changes.
    listingsSample_->setUniformItemSizes(true);
    listingsSample_->setMinimumHeight(150);
    // Lines read "16 Crossword puzzle definition | QUADREL" through "28 ...".
    for (int i = 0; i < kSampleLines; ++i)
        listingsSample_->addItem(QStringLiteral("%1 Crossword puzzle definition | QUADREL").arg(kFirstSampleNumber + i));
    QPushButton* editorButton = makePushButton("AutoFontBtn", "Set Font...");
    QPushButton* listingsButton = makePushButton("DefsFontBtn", "Set Font...");
    connect(editorButton, &QPushButton::clicked, this,
            [this] { chooseFont(QStringLiteral("AutoFont"), QStringLiteral("Dovazovu Font")); });
    connect(listingsButton, &QPushButton::clicked, this,
            [this] { chooseFont(QStringLiteral("DefsFont"), QStringLiteral("Clue Listings Font")); });

    // Rows: 0 and 3 are captions across both columns, 1 and 4 hold a sample beside its button, and
    // row 2 is an 8 pixel gap.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setVerticalSpacing(4);
    layout->addWidget(new QLabel(QStringLiteral("Dovazovu:")), 0, 0, 1, 2);
    layout->addWidget(editorSample_, 1, 0);
    layout->addWidget(editorButton, 1, 1, Qt::AlignTop);
    layout->setRowMinimumHeight(2, 8);
    layout->addWidget(new QLabel(QStringLiteral("Clue Listings:")), 3, 0, 1, 2);
    layout->addWidget(listingsSample_, 4, 0);
    layout->addWidget(listingsButton, 4, 1, Qt::AlignTop);
    // Row 4 and column 0 take all spare space, so only the listing sample grows with the page.
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 1);
    refresh();
}

// Order matters for the listing sample: the height is updated before the relayout, so the
// delegate's size hint already returns the new value.
void FontsPreferences::showValues() {
    const QFont listings = shownFont(model_.font(QStringLiteral("DefsFont")));
    listingsSample_->setFont(listings);
    setTextColour(listingsSample_, shownColour(model_.text(QStringLiteral("DefsFontColor"))));
    // The height follows the listing font, as the clue lists compute it.
    listItemHeight_ = listItemHeightFor(listings);
    // Without this, the uniform-size view would keep the old line height.
    listingsSample_->doItemsLayout();
    // Repaints the lines with the new font and colour.
    listingsSample_->viewport()->update();
    editorSample_->setFont(shownFont(model_.font(QStringLiteral("AutoFont"))));
    setTextColour(editorSample_, shownColour(model_.text(QStringLiteral("AutoFontColor"))));
}

// ---- Language ----

LanguagePreferences::LanguagePreferences(PreferencesModel& model, QWidget* parent)
    : PreferencesPage(model, Page::Language, parent) {
    // Nine languages, bound by position to GridLanguage.
    auto* languages = new RadioGroup(QStringLiteral(" Grid Language "),
                                     {QStringLiteral("English"), QStringLiteral("French"), QStringLiteral("Spanish"),
                                      QStringLiteral("Italian"), QStringLiteral("German"), QStringLiteral("Swedish"),
                                      QStringLiteral("Norwegian"), QStringLiteral("Danish"),
                                      QStringLiteral("Multilingual")},
                                     2);
    languages->setObjectName(QStringLiteral("LangGroup"));
    bindChoice(languages, QStringLiteral("GridLanguage"));
    QVBoxLayout* layout = pageLayout(this);
    layout->addWidget(languages, 0, Qt::AlignLeft);
    layout->addStretch(1);
    refresh();
}

} // namespace quadrel
