/*
 * Keeps the Preferences window's values apart from its widgets, driven by one table of fields that
 * fixes, for each value, its page, what Defaults does to it, when Save writes it and whether it is
 * read when the window is shown. Each table row has a matching slot in values_, so one index names
 * the same setting in both. read() and restoreDefaults() fill the slots from the settings through
 * readValue, which falls back to the window default and notes a problem. The setters check each
 * value with the catalogue before storing it and mark it chosen, and valuesToSave() filters the
 * slots by their saving rule. Each change is announced through changed() for its page.
 */
#include "preferences_model.h"

#include "settings.h"
#include "settings_catalog.h"

#include <QProcess>
#include <QStandardPaths>

#include <climits>

namespace quadrel {

namespace {

using Page = PreferencesModel::Page;

// What the Defaults button puts in a value.
enum class OnDefaults {
    Factory,   // the window's default
    Untick,    // off, whatever the default
    ReadAgain, // the stored value: Defaults brings back what was typed and saved
};

// When Save writes a value.
enum class SavedWhen {
    Always,
    Chosen,         // once an edit or Defaults set it
    FilledOrStored, // an empty box over a value never stored keeps the readers' own placeholders
};

// Marks a field with no number of its own, so windowDefault takes the catalogue's number instead.
constexpr int kCatalogueNumber = INT_MIN;

// One row per edited value; readAtShow false makes read() put the window default in the slot
// instead of the stored value.
struct Field {
    const char* name;
    Page page;
    OnDefaults defaults;
    SavedWhen saved;
    bool readAtShow;
    // The window's own default where it has always differed from the catalogue's.
    int number;
    const char* text;
};

// The baseline row: Defaults restores the window default, Save always writes it, it is read at
// show, and both defaults come from the catalogue; the builders below each change one or two of
// these.
constexpr Field shown(const char* name, Page page) {
    return {name, page, OnDefaults::Factory, SavedWhen::Always, true, kCatalogueNumber, nullptr};
}
constexpr Field shownFrom(const char* name, Page page, int number) {
    Field f = shown(name, page);
    f.number = number;
    return f;
}
constexpr Field shownFrom(const char* name, Page page, const char* text) {
    Field f = shown(name, page);
    f.text = text;
    return f;
}
constexpr Field untickedByDefaults(const char* name, Page page) {
    Field f = shown(name, page);
    f.defaults = OnDefaults::Untick;
    return f;
}
// Saved only once ticked (or set by Defaults): until then it stays as stored.
constexpr Field chosenByTicking(const char* name, Page page) {
    Field f = untickedByDefaults(name, page);
    f.saved = SavedWhen::Chosen;
    return f;
}
// Starts unticked whatever is stored.
constexpr Field neverReadBack(const char* name, Page page) {
    Field f = untickedByDefaults(name, page);
    f.readAtShow = false;
    return f;
}
// Typed text: Defaults brings back what is stored.
constexpr Field typedText(const char* name, Page page) {
    Field f = shown(name, page);
    f.defaults = OnDefaults::ReadAgain;
    return f;
}
// An address line is typed text on the Print page whose empty box is written only if the setting
// was already stored.
constexpr Field addressLine(const char* name) {
    Field f = typedText(name, Page::Print);
    f.saved = SavedWhen::FilledOrStored;
    return f;
}

// Every value the window edits, in the order Save writes them.
constexpr Field kFields[] = {
    shown("DefNewGridSize", Page::General),
    shown("HistoryMaximum", Page::General),
    shown("DefClipOption", Page::General),
    // Defaults unticks the sound box too, though it starts ticked.
    untickedByDefaults("PlaySounds", Page::General),
    untickedByDefaults("UseCursors", Page::General),
    untickedByDefaults("Threading", Page::General),
    untickedByDefaults("EntryCounts", Page::General),
    untickedByDefaults("OpenLastEdit", Page::General),
    shown("SlideOn", Page::General),

    shown("FilledSqColor", Page::View),
    shown("BlankSqColor", Page::View),
    shown("HiliteSqColor", Page::View),
    shown("FontColor", Page::View),
    shown("FontName", Page::View),
    // The grid draws 16 points when nothing is stored; this window shows 11.
    shownFrom("FontSize", Page::View, 11),
    shown("FontStyle", Page::View),
    // Keep Desktop or Default Desktop; Defaults ticks the second.
    chosenByTicking("UserDesktop", Page::View),

    addressLine("Name"),
    addressLine("Add1"),
    addressLine("Add2"),
    addressLine("Add3"),
    addressLine("Add4"),
    shown("PaperSize", Page::Print),

    typedText("DictPath", Page::Tools),
    typedText("ThesPath", Page::Tools),
    neverReadBack("ToolsOnTop", Page::Tools),

    // The clue lists use Arial at 11 points when nothing is stored; this
    // window shows Times New Roman at 10.
    shownFrom("DefsFontName", Page::Fonts, "Times New Roman"),
    shown("DefsFontColor", Page::Fonts),
    shownFrom("DefsFontSize", Page::Fonts, 10),
    shown("DefsFontStyle", Page::Fonts),
    shown("AutoFontName", Page::Fonts),
    shown("AutoFontColor", Page::Fonts),
    shown("AutoFontSize", Page::Fonts),
    shown("AutoFontStyle", Page::Fonts),

    shown("GridLanguage", Page::Language),
};

const SettingInfo& infoOf(const Field& f) { return settingInfo(QLatin1String(f.name)); }

// On/off values as their setting stores them: the Boolean ones as -1.
qint32 onOffValue(const SettingInfo& info, bool on) {
    return on ? (info.type == SettingType::Boolean ? -1 : 1) : 0;
}

// Text settings take the row's text, numbers the row's number, each falling back to the
// catalogue's; for example, DefsFontSize gives 10 and HistoryMaximum gives the catalogue's number.
RegistryValue windowDefault(const Field& f) {
    const SettingInfo& info = infoOf(f);
    if (info.type == SettingType::Text)
        return f.text ? QString::fromUtf8(f.text) : QString::fromUtf8(info.text);
    return qint32(f.number != kCatalogueNumber ? f.number : info.number);
}

// Only checks that an entry exists, not that it is valid; a settings error counts as not stored.
bool storedNow(const QString& name) {
    try {
        return settingsStore().value(settingsKeyOf(name), name).has_value();
    } catch (const SettingsError&) {
        return false;
    }
}

// read() announces each of these pages so that every page shows the freshly read values.
constexpr Page kPages[] = {Page::General, Page::View, Page::Print, Page::Tools, Page::Fonts, Page::Language};

// Bold, italic, underline and strike-out.
constexpr int kFontStyleBits = 1 | 2 | 4 | 8;

} // namespace

// Slots start as window defaults, with stored and chosen false, so the model is usable before
// read().
PreferencesModel::PreferencesModel(QObject* parent)
    : QObject(parent) {
    for (const Field& f : kFields)
        values_.push_back(Slot{windowDefault(f)});
}

// The fallback's type picks the text or the number reader, so it must be the type the setting
// holds. An accepted on/off value is brought to the setting's own on value: a Boolean setting
// stored as 1 comes back as -1.
RegistryValue PreferencesModel::readValue(int index, const RegistryValue& fallback) {
    const Field& f = kFields[index];
    const QString name = QLatin1String(f.name);
    const SettingInfo& info = infoOf(f);
    try {
        // A value of the wrong type gives the fallback, and the settings tell the user once a run.
        RegistryValue value;
        if (const QString* text = std::get_if<QString>(&fallback))
            value = ReadSetting(name, *text);
        else
            value = qint32(ReadSetting(name, int(std::get<qint32>(fallback))));
        const QString problem = settingValueProblem(info, value);
        if (problem.isEmpty()) {
            if (info.values == SettingValues::OnOff)
                return onOffValue(info, std::get<qint32>(value) != 0);
            return value;
        }
        problems_.append(problem);
    } catch (const SettingsError& e) {
        problems_.append(e.message());
    }
    return fallback;
}

// Clearing chosen means a Chosen-only value such as UserDesktop is not saved again until it is
// edited after this read.
void PreferencesModel::read() {
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        const Field& f = kFields[i];
        Slot& slot = values_[i];
        slot.value = f.readAtShow ? readValue(i, windowDefault(f)) : windowDefault(f);
        // Only address lines track whether they were stored; every other slot keeps stored false.
        slot.stored = f.saved == SavedWhen::FilledOrStored && storedNow(QLatin1String(f.name));
        slot.chosen = false;
    }
    for (Page page : kPages)
        Q_EMIT changed(page);
}

// Factory and Untick mark the value chosen, so Save writes it; ReadAgain rereads the setting, may
// add problems, and counts as not chosen.
void PreferencesModel::restoreDefaults(Page page) {
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        const Field& f = kFields[i];
        if (f.page != page)
            continue;
        Slot& slot = values_[i];
        switch (f.defaults) {
        case OnDefaults::Factory:
            slot.value = windowDefault(f);
            slot.chosen = true;
            break;
        case OnDefaults::Untick:
            slot.value = qint32(0);
            slot.chosen = true;
            break;
        case OnDefaults::ReadAgain:
            slot.value = readValue(i, windowDefault(f));
            slot.stored = f.saved == SavedWhen::FilledOrStored && storedNow(QLatin1String(f.name));
            slot.chosen = false;
            break;
        }
    }
    // A single signal covers the whole page, so its controls are redrawn once.
    Q_EMIT changed(page);
}

// removeDuplicates keeps the first copy, so the order is that in which each problem was first met.
QStringList PreferencesModel::takeProblems() {
    QStringList out = problems_;
    out.removeDuplicates();
    problems_.clear();
    return out;
}

int PreferencesModel::indexOf(const QString& name) const {
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        if (name == QLatin1String(kFields[i].name))
            return i;
    }
    // Debug builds stop on an unknown name; otherwise -1 makes number() give 0, text() an empty
    // string, and the setters do nothing.
    Q_ASSERT_X(false, "PreferencesModel", qPrintable(QStringLiteral("not a preference: ") + name));
    return -1;
}

bool PreferencesModel::isOn(const QString& name) const { return number(name) != 0; }

int PreferencesModel::number(const QString& name) const {
    const int i = indexOf(name);
    // A slot holding text gives 0 here, just as a missing name does.
    const qint32* n = i < 0 ? nullptr : std::get_if<qint32>(&values_[i].value);
    return n ? *n : 0;
}

QString PreferencesModel::text(const QString& name) const {
    const int i = indexOf(name);
    const QString* t = i < 0 ? nullptr : std::get_if<QString>(&values_[i].value);
    return t ? *t : QString();
}

bool PreferencesModel::isChosen(const QString& name) const {
    const int i = indexOf(name);
    return i >= 0 && values_[i].chosen;
}

// chosen is set only when the catalogue takes the value, so a refused value leaves both value and
// flag as they were.
bool PreferencesModel::store(int index, const RegistryValue& value) {
    if (!settingValueProblem(infoOf(kFields[index]), value).isEmpty())
        return false;
    values_[index].value = value;
    values_[index].chosen = true;
    return true;
}

void PreferencesModel::set(const QString& name, const RegistryValue& value) {
    const int i = indexOf(name);
    if (i < 0)
        return;
    // An equal value that is not yet chosen still goes through store and becomes chosen, so
    // ticking a box to the value it already holds makes a Chosen-only value saved.
    if (values_[i].value == value && values_[i].chosen)
        return;
    store(i, value);
    // Emitted even when store refused the value, so the page redraws the model's value over the
    // control's rejected one.
    Q_EMIT changed(kFields[i].page);
}

void PreferencesModel::setOn(const QString& name, bool on) {
    const int i = indexOf(name);
    if (i >= 0)
        set(name, onOffValue(infoOf(kFields[i]), on));
}

void PreferencesModel::setNumber(const QString& name, int value) { set(name, qint32(value)); }

void PreferencesModel::setText(const QString& name, const QString& value) { set(name, value); }

FontSelection PreferencesModel::font(const QString& prefix) const {
    return FontSelection{text(prefix + QStringLiteral("Name")), number(prefix + QStringLiteral("Size")),
                         number(prefix + QStringLiteral("Style")), text(prefix + QStringLiteral("Color"))};
}

// Each of the four parts is stored on its own: a refused colour keeps the old colour while the
// name, size and style still change. For example, style 0x13 is kept as 3, bold and italic. One
// signal follows for the name's page.
void PreferencesModel::setFont(const QString& prefix, const FontSelection& font) {
    const int name = indexOf(prefix + QStringLiteral("Name"));
    const int size = indexOf(prefix + QStringLiteral("Size"));
    const int style = indexOf(prefix + QStringLiteral("Style"));
    const int colour = indexOf(prefix + QStringLiteral("Color"));
    if (name < 0 || size < 0 || style < 0 || colour < 0)
        return;
    store(name, font.name);
    store(size, qint32(clampToSetting(infoOf(kFields[size]), font.size)));
    store(style, qint32(font.style & kFontStyleBits));
    store(colour, font.colour);
    Q_EMIT changed(kFields[name].page);
}

// For example, Add3 left empty and never stored is skipped, so the readers keep their own
// placeholder; a stored Add3 cleared to empty is written as empty, so the clearing sticks.
QList<RegistryEntry> PreferencesModel::valuesToSave() const {
    QList<RegistryEntry> out;
    for (int i = 0; i < int(std::size(kFields)); ++i) {
        const Field& f = kFields[i];
        const Slot& slot = values_[i];
        if (f.saved == SavedWhen::Chosen && !slot.chosen)
            continue;
        if (f.saved == SavedWhen::FilledOrStored && std::get<QString>(slot.value).isEmpty() && !slot.stored)
            continue;
        out.append({QLatin1String(f.name), slot.value});
    }
    return out;
}

// For example, "tool -x" gives the path of tool as found on the search path, or just "tool" when
// the search fails. Only a forward slash counts as naming a folder.
QString programOfCommandLine(const QString& commandLine) {
    const QString program = QProcess::splitCommand(commandLine).value(0);
    if (program.isEmpty() || program.contains(u'/'))
        return program;
    const QString found = QStandardPaths::findExecutable(program);
    return found.isEmpty() ? program : found;
}

// QProcess::splitCommand reads a tripled quote inside quotes as one literal quote, so a path like
// my"tool x becomes "my"""tool x" and splits back to the path unchanged.
QString asCommandWord(const QString& path) {
    if (!path.contains(u' ') && !path.contains(u'\t') && !path.contains(u'"'))
        return path;
    QString quoted = path;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    return u'"' + quoted + u'"';
}

} // namespace quadrel
