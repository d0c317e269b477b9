#pragma once

#include "preferences_model.h"

#include <QColor>
#include <QFont>
#include <QGroupBox>
#include <QWidget>

#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace quadrel {

// A titled group of radio buttons, in columns filled top to bottom.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& title, const QStringList& items, int columns = 1, QWidget* parent = nullptr);
    // -1 when no item is chosen.
    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;

Q_SIGNALS:
    void itemChosen(int index);

private:
    QButtonGroup* group_;
};

// A page of the Preferences window. Its bound controls show the model's
// values whenever those on the page change, and write each edit back.
class PreferencesPage : public QWidget {
    Q_OBJECT

public:
    PreferencesPage(PreferencesModel& model, PreferencesModel::Page page, QWidget* parent = nullptr);

protected:
    void bindTick(QCheckBox* box, const QString& name);
    void bindNumber(QSpinBox* box, const QString& name);
    void bindChoice(RadioGroup* group, const QString& name);
    void bindText(QLineEdit* edit, const QString& name);
    // Shows the model's values in the bound controls, then showValues().
    void refresh();
    // What else the page shows of the model: samples, swatches.
    virtual void showValues() {}
    // Asks for a font with the font window and keeps it in the model.
    void chooseFont(const QString& prefix, const QString& title);

    PreferencesModel& model_;

private:
    std::vector<std::function<void()>> shows_;
    // Controls set from the model signal as if edited; those are not edits.
    bool showing_ = false;
};

// A colour as a setting names it; black when it names none.
QColor shownColour(const QString& name);
// A font as the settings keep it; sizes below 1 point show at 1.
QFont shownFont(const FontSelection& font);

QCheckBox* makeCheckBox(const char* objectName, const char* caption);
QLineEdit* makeLineEdit(const char* objectName);
QPushButton* makePushButton(const char* objectName, const char* caption);

} // namespace quadrel
