/*
 * Builds the six-page Preferences dialog around one PreferencesModel that every page widget edits,
 * so the pages hold no values of their own. Toolbar buttons switch the stacked pages. The first
 * show reads the model from the stored settings and warns about values it could not use. Save
 * writes the model's values in one call and closes only if that write succeeds. Backup and Restore
 * act on the stored settings rather than on the window, and a restore reads everything back into
 * the model afterwards.
 */
#include "preferences_dialog.h"

#include "dialog_seam.h"
#include "file_access.h"
#include "preferences_pages.h"
#include "screen_metrics.h"
#include "settings.h"
#include "settings_backup.h"
#include "special_folders.h"
#include "toolbar_icons.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quadrel {

namespace {

// The order here has to match the order the pages are added to PageControl below: a button's index
// is the page index showPage selects.
const char* const kPageCaptions[] = {"     General      ", "View", "Print", "Tools", "Fonts", "Language"};
const char* const kPageIcons[] = {"page-general", "page-view", "page-print", "page-tools", "page-fonts",
                                  "page-language"};

// "The preferences were not saved", "...: detail. Nothing was changed."
MessageRequest failure(const QString& instruction, const QuadrelError& e, const QString& outcome) {
    // The body is the error's full text, a full stop, then the outcome, for example "...: detail.
    // Nothing was changed."
    MessageRequest r;
    r.title = QStringLiteral("Preferences");
    r.instruction = instruction;
    r.text = e.fullText() + QStringLiteral(". ") + outcome;
    r.icon = MessageIcon::Error;
    return r;
}

// A list too long for the screen ends with how many more there are.
QString bulleted(const QStringList& lines) {
    // With 20 lines, the first 15 are shown, then "... and 5 more". An empty list yields a single
    // bullet with nothing after it.
    constexpr int kShown = 15;
    QStringList shown = lines.mid(0, kShown);
    if (lines.size() > kShown)
        shown.append(QStringLiteral("... and %1 more").arg(lines.size() - kShown));
    return QStringLiteral("\u2022 ") + shown.join(QStringLiteral("\n\u2022 "));
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PreferencesForm"));
    setWindowTitle(QStringLiteral("Preferences"));

    PrefTools = new QToolBar;
    PrefTools->setObjectName(QStringLiteral("PrefTools"));
    PrefTools->setIconSize(QSize(32, 32));
    PrefTools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    PrefTools->setMovable(false);
    PrefTools->setFloatable(false);
    int buttonWidth = 0;
    // The buttons are auto-exclusive, so checking one unchecks the others. Each button records its
    // loop index, which is the page it opens.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QToolButton;
        b->setObjectName(QStringLiteral("PageBtn%1").arg(i));
        b->setText(QString::fromLatin1(kPageCaptions[i]));
        b->setIcon(toolbarIcon(QString::fromLatin1(kPageIcons[i])));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, i] { showPage(i); });
        PrefTools->addWidget(b);
        PageBtns.append(b);
        // Every button is widened to the widest size hint, so all six captions sit in equal
        // columns.
        buttonWidth = std::max(buttonWidth, b->sizeHint().width());
    }
    for (QToolButton* b : PageBtns)
        b->setMinimumWidth(buttonWidth);

    // The View and Fonts pages are kept as pointers because sampleCellSize and listingsItemHeight
    // ask them directly. The other pages are reached only through model_.
    viewPage_ = new ViewPreferences(model_);
    fontsPage_ = new FontsPreferences(model_);
    PageControl = new QStackedWidget;
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addWidget(new GeneralPreferences(model_));
    PageControl->addWidget(viewPage_);
    PageControl->addWidget(new PrintPreferences(model_));
    PageControl->addWidget(new ToolsPreferences(model_));
    PageControl->addWidget(fontsPage_);
    PageControl->addWidget(new LanguagePreferences(model_));
    // The sample starts at the reference square size until the caller sets the grid window's own
    // size.
    setSampleCellSize(ReferenceCellSize());

    DefaultsBtn = makePushButton("DefaultsBtn", "Defaults");
    CancelBtn = makePushButton("CancelBtn", "Cancel");
    SaveBtn = makePushButton("SaveBtn", "Save");
    SaveBtn->setDefault(true);
    BackupBtn = makePushButton("BackupBtn", "Backup");
    RestoreBtn = makePushButton("RestoreBtn", "Restore...");
    connect(DefaultsBtn, &QPushButton::clicked, this, &PreferencesDialog::restoreDefaultsOfPage);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(SaveBtn, &QPushButton::clicked, this, &PreferencesDialog::saveAndClose);
    connect(BackupBtn, &QPushButton::clicked, this, &PreferencesDialog::backupSettings);
    connect(RestoreBtn, &QPushButton::clicked, this, &PreferencesDialog::restoreBackup);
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
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showPage(GeneralPage);
}

void PreferencesDialog::setSampleCellSize(int cellSize) { viewPage_->setSampleCellSize(cellSize); }

int PreferencesDialog::sampleCellSize() const { return viewPage_->sampleCellSize(); }

int PreferencesDialog::currentPage() const { return PageControl->currentIndex(); }

bool PreferencesDialog::keepDesktop() const {
    // Both checks are needed: a setting that has never been chosen reads as not kept, whatever
    // isOn would report.
    return model_.isChosen(QStringLiteral("UserDesktop")) && model_.isOn(QStringLiteral("UserDesktop"));
}

// These accessors pass through shownColour and shownFont, so they report what the samples display
// rather than the raw model text.
QColor PreferencesDialog::filledColour() const { return shownColour(model_.text(QStringLiteral("FilledSqColor"))); }
QColor PreferencesDialog::blankColour() const { return shownColour(model_.text(QStringLiteral("BlankSqColor"))); }
QColor PreferencesDialog::highlightColour() const { return shownColour(model_.text(QStringLiteral("HiliteSqColor"))); }
QFont PreferencesDialog::gridFont() const { return shownFont(model_.font(QStringLiteral("Font"))); }
QColor PreferencesDialog::gridFontColour() const { return shownColour(model_.text(QStringLiteral("FontColor"))); }
QFont PreferencesDialog::listingsFont() const { return shownFont(model_.font(QStringLiteral("DefsFont"))); }
QFont PreferencesDialog::editorFont() const { return shownFont(model_.font(QStringLiteral("AutoFont"))); }
int PreferencesDialog::listingsItemHeight() const { return fontsPage_->listingsItemHeight(); }

void PreferencesDialog::showEvent(QShowEvent* event) {
    // Reading happens only on the first show. Hiding and showing the same dialog again therefore
    // keeps the edits.
    if (!shown_)
        FormShow();
    QDialog::showEvent(event);
}

void PreferencesDialog::FormShow() {
    shown_ = true;
    showPage(GeneralPage);
    readAll();
}

void PreferencesDialog::readAll() {
    model_.read();
    warnUnreadable();
}

void PreferencesDialog::warnUnreadable() {
    // Shows whatever problems the model collected while reading. With none, nothing is shown.
    const QStringList problems = model_.takeProblems();
    if (problems.isEmpty())
        return;
    MessageRequest r;
    r.title = QStringLiteral("Preferences");
    r.instruction = QStringLiteral("Some settings could not be read");
    r.text = QStringLiteral("These show their defaults here, and Save stores what is shown:\n\u2022 ") +
             problems.join(QStringLiteral("\n\u2022 "));
    r.icon = MessageIcon::Warning;
    dialogs().showMessage(r);
}

void PreferencesDialog::showPage(int index) {
    // Out-of-range indexes are ignored. Checking the button does not emit clicked, so the stacked
    // page is selected explicitly as well.
    if (index < 0 || index >= PageBtns.size())
        return;
    PageBtns[index]->setChecked(true);
    PageControl->setCurrentIndex(index);
}

void PreferencesDialog::restoreDefaultsOfPage() {
    // currentPage returns a stack index. It converts to a model page only because the pages were
    // added in the model's page order.
    model_.restoreDefaults(PreferencesModel::Page(currentPage()));
    // The Print and Tools pages read their stored values again.
    warnUnreadable();
}

void PreferencesDialog::saveAndClose() {
    try {
        // accept is reached only after the write succeeds. A SettingsError leaves the dialog open
        // with every edit in place.
        WriteSettings(model_.valuesToSave());
    } catch (const SettingsError& e) {
        dialogs().showMessage(failure(QStringLiteral("The preferences were not saved"), e,
                                      QStringLiteral("Nothing was changed.")));
        return;
    }
    accept();
}

void PreferencesDialog::backupSettings() {
    FileRequest request;
    request.title = QStringLiteral("Backup Preferences");
    request.fileName = kBackupFileName;
    request.defaultSuffix = QStringLiteral("reg");
    request.filter = QStringLiteral("Registration Entry Files (*.reg)");
    request.directory = GetSpecialFolder(kFolderDocuments);
    // An empty path means the file dialog was cancelled.
    const QString path = dialogs().saveFileName(request);
    if (path.isEmpty())
        return;
    QString problem;
    try {
        // writeSettingsBackup reports a failure as returned text, with empty text meaning success.
        // A thrown SettingsError is turned into the same kind of text, so both go through one
        // message.
        problem = writeSettingsBackup(path);
    } catch (const SettingsError& e) {
        problem = e.message();
    }
    if (problem.isEmpty())
        return;
    MessageRequest r;
    r.title = QStringLiteral("Preferences");
    r.instruction = QStringLiteral("The backup was not written");
    r.text = QStringLiteral("The preferences could not be written to \"%1\": %2").arg(displayFileName(path), problem);
    // Problem texts may already end with a full stop. This adds one only when it is missing.
    if (!r.text.endsWith(u'.'))
        r.text += u'.';
    r.icon = MessageIcon::Error;
    dialogs().showMessage(r);
}

void PreferencesDialog::restoreBackup() {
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
    try {
        // The plan is worked out before anything is written. A refusal, an empty plan or a No
        // answer all return with the stored settings untouched.
        const RestorePlan plan = planSettingsRestoreFile(path);
        if (plan.refused()) {
            r.text = QStringLiteral("\"%1\" cannot be restored, and no setting was changed:\n%2")
                         .arg(shownPath, bulleted(plan.refusals));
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
                     .arg(shownPath, bulleted(changes));
        r.icon = MessageIcon::Question;
        r.buttons = MessageButton::Yes | MessageButton::No;
        // No is the default button, so pressing Enter does not overwrite the settings.
        r.defaultButton = MessageButton::No;
        if (dialogs().showMessage(r) != MessageButton::Yes)
            return;
        applySettingsRestore(plan);
    } catch (const SettingsError& e) {
        MessageRequest error = failure(r.instruction, e, QStringLiteral("No setting was changed."));
        dialogs().showMessage(error);
        return;
    }
    // Set only after applySettingsRestore has returned without throwing. It stays true even if the
    // dialog is later cancelled.
    restored_ = true;
    // The window shows the settings as they now are, on the same page.
    const int page = currentPage();
    // readAll replaces any unsaved edits with the restored values, as the question warned. It also
    // reports restored values that cannot be used.
    readAll();
    showPage(page);
}

} // namespace quadrel
