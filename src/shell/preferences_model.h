#pragma once

#include "dialog_seam.h"
#include "registry_store.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <vector>

namespace quadrel {

// What the Preferences window edits, without the window: the values it
// shows, read through the settings catalogue; the values the Defaults button
// puts on a page; the edits; and the values Save stores. The model only ever
// holds values the settings take, so whatever it saves is valid.
//
// Values are named as the settings name them ("HistoryMaximum"). On/off
// values are edited as true/false and stored as their setting stores them
// (1, or -1 for the Boolean ones).
class PreferencesModel : public QObject {
    Q_OBJECT

public:
    // The window's pages, in the order of its toolbar.
    enum class Page { General, View, Print, Tools, Fonts, Language };

    // Holds the window's defaults until read() is called.
    explicit PreferencesModel(QObject* parent = nullptr);

    // Reads every value as stored. One that cannot be read, or that the
    // catalogue does not accept, gets the window's default, and why is kept
    // for takeProblems(). "Tools Always On Top" is never read back: it starts
    // unticked.
    void read();
    // The page's factory values. The Print and Tools pages read their stored
    // names, address lines and tool command lines again instead.
    void restoreDefaults(Page page);
    // Why values read since the last call could not be shown as stored, each
    // once, in reading order.
    QStringList takeProblems();

    bool isOn(const QString& name) const;
    int number(const QString& name) const;
    QString text(const QString& name) const;
    // A value the setting does not take leaves the model as it was (and says
    // so through changed(), so that a control showing it can show it again).
    void setOn(const QString& name, bool on);
    void setNumber(const QString& name, int value);
    void setText(const QString& name, const QString& value);

    // A font kept in four settings, PREFIX + "Name", "Size", "Style" and
    // "Color" ("DefsFont").
    FontSelection font(const QString& prefix) const;
    // A size is brought within what the setting takes (a font window lets
    // one type any), style bits other than the four are dropped, and a
    // colour or name the settings do not take leaves the old one.
    void setFont(const QString& prefix, const FontSelection& font);

    // Set since read() by an edit or by Defaults. "UserDesktop" is saved only
    // then: until Keep Desktop or Default Desktop is ticked it stays as stored.
    bool isChosen(const QString& name) const;

    // The values Save writes, in the order it writes them.
    QList<RegistryEntry> valuesToSave() const;

Q_SIGNALS:
    // Values on `page` changed, or a setter refused one.
    void changed(PreferencesModel::Page page);

private:
    struct Slot {
        RegistryValue value;
        bool stored = false; // present in the settings file when read
        bool chosen = false;
    };

    int indexOf(const QString& name) const;
    // False, and nothing changed, when the setting does not take `value`.
    bool store(int index, const RegistryValue& value);
    void set(const QString& name, const RegistryValue& value);
    // The stored value, or `fallback` (and a problem noted) when it cannot be shown.
    RegistryValue readValue(int index, const RegistryValue& fallback);

    std::vector<Slot> values_;
    QStringList problems_;
};

// The program a tool's command line starts: its first word, found on the
// search path when it names no folder.
QString programOfCommandLine(const QString& commandLine);
// A program's path as the first word of a command line: quoted when it holds
// blanks or quotes.
QString asCommandWord(const QString& path);

} // namespace quadrel
