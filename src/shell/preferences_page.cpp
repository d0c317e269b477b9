/*
 * Supplies the widgets the Preferences pages are built from: a radio-button group that reports
 * only the button turned on, and a page base that ties controls to named model values. Each bind
 * call connects the control's edit signal to a model setter and queues a closure that copies the
 * model's value back into the control. When the model announces a change on the page, refresh()
 * runs those closures in bind order with showing_ set, so the control signals they raise are not
 * taken as edits. It then lets the page draw its samples.
 */
#include "preferences_page.h"

#include "colour_names.h"
#include "dialog_seam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace quadrel {

// ---- RadioGroup ----

RadioGroup::RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(title, parent)
    , group_(new QButtonGroup(this)) {
    auto* grid = new QGridLayout(this);
    // Rounded up: 5 items in 2 columns give 3 rows, so items 0 to 2 fill column 0 and items 3 and
    // 4 fill column 1. With no items the loop never divides by rows.
    const int rows = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i]);
        group_->addButton(radio, i);
        grid->addWidget(radio, i % rows, i / rows);
    }
    // The stretch on the row past the last one keeps the buttons packed at the top.
    grid->setRowStretch(rows, 1);
    // idToggled fires for the button turned off as well; forwarding only the one turned on gives
    // one itemChosen per change.
    connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            Q_EMIT itemChosen(id);
    });
}

int RadioGroup::itemIndex() const { return group_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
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

// ---- PreferencesPage ----

PreferencesPage::PreferencesPage(PreferencesModel& model, PreferencesModel::Page page, QWidget* parent)
    : QWidget(parent)
    , model_(model) {
    // Signals for the other pages are ignored, so a page redraws only when its own values change.
    connect(&model_, &PreferencesModel::changed, this, [this, page](PreferencesModel::Page changed) {
        if (changed == page)
            refresh();
    });
}

void PreferencesPage::refresh() {
    // The closures set controls whose signals would reach the setters; without this guard, a
    // redraw would mark unchanged values as chosen, and Save would write them.
    showing_ = true;
    for (const auto& show : shows_)
        show();
    showing_ = false;
    showValues();
}

void PreferencesPage::bindTick(QCheckBox* box, const QString& name) {
    connect(box, &QCheckBox::toggled, this, [this, name](bool on) {
        if (!showing_)
            model_.setOn(name, on);
    });
    shows_.push_back([this, box, name] { box->setChecked(model_.isOn(name)); });
}

void PreferencesPage::bindNumber(QSpinBox* box, const QString& name) {
    connect(box, &QSpinBox::valueChanged, this, [this, name](int value) {
        if (!showing_)
            model_.setNumber(name, value);
    });
    shows_.push_back([this, box, name] { box->setValue(model_.number(name)); });
}

void PreferencesPage::bindChoice(RadioGroup* group, const QString& name) {
    connect(group, &RadioGroup::itemChosen, this, [this, name](int index) {
        if (!showing_)
            model_.setNumber(name, index);
    });
    // A stored number with no matching button shows no choice.
    shows_.push_back([this, group, name] { group->setItemIndex(model_.number(name)); });
}

void PreferencesPage::bindText(QLineEdit* edit, const QString& name) {
    connect(edit, &QLineEdit::textChanged, this, [this, name](const QString& text) {
        if (!showing_)
            model_.setText(name, text);
    });
    shows_.push_back([this, edit, name] {
        // Setting the same text would still move the cursor of someone typing.
        const QString text = model_.text(name);
        if (edit->text() != text)
            edit->setText(text);
    });
}

// A cancelled font window leaves the model as it was; an accepted one is redrawn through setFont's
// changed signal.
void PreferencesPage::chooseFont(const QString& prefix, const QString& title) {
    FontRequest request;
    request.title = title;
    request.current = model_.font(prefix);
    if (const std::optional<FontSelection> chosen = dialogs().chooseFont(request))
        model_.setFont(prefix, *chosen);
}

// ---- helpers ----

QColor shownColour(const QString& name) {
    // An unknown colour name shows as black instead of failing.
    try {
        return colourFromName(name);
    } catch (const ColourNameError&) {
        return Qt::black;
    }
}

QFont shownFont(const FontSelection& font) {
    QFont f(font.name);
    f.setPointSize(std::max(1, font.size));
    // Style bits: 1 bold, 2 italic, 4 underline, 8 strike-out; style 5 shows bold and underlined.
    f.setBold(font.style & 1);
    f.setItalic(font.style & 2);
    f.setUnderline(font.style & 4);
    f.setStrikeOut(font.style & 8);
    return f;
}

QCheckBox* makeCheckBox(const char* objectName, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption));
    box->setObjectName(QLatin1String(objectName));
    return box;
}

QLineEdit* makeLineEdit(const char* objectName) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(objectName));
    return edit;
}

QPushButton* makePushButton(const char* objectName, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption));
    button->setObjectName(QLatin1String(objectName));
    // Without auto-default, the focused button does not become the dialog's default, the one that
    // Enter presses.
    button->setAutoDefault(false);
    return button;
}

} // namespace quadrel
