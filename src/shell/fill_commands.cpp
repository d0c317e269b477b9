/*
 * Runs the Tools tab's word finder, autofill and external dictionary and thesaurus commands
 * against one shared word index for the grid language. The index in words_ is set in one of three
 * ways: wordIndex() reads it on the calling thread under a wait cursor for commands the user asked
 * for, loadWordsInBackground() reads it on a worker for the fill health check, and setWordIndex()
 * supplies one directly. Square edits and record replacements restart a single-shot timer whose
 * timeout runs checkFillHealth(), which flags in the grid the squares of entries no word fits and
 * emits their count. Autofill works on a copy of the record off the interface thread and applies
 * its result with one replaceRecord() call.
 */
#include "fill_commands.h"

#include "autofill.h"
#include "dialog_seam.h"
#include "grid_editing.h"
#include "fill_health.h"
#include "grid_view.h"
#include "launch_tool.h"
#include "progress_task.h"
#include "puzzle_state.h"
#include "command_context.h"
#include "puzzle_document.h"
#include "settings.h"
#include "word_finder.h"

#include <QApplication>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <atomic>

namespace quadrel {

namespace {

// Builds a MessageRequest with the program's title and hands it to dialogs().showMessage(); the
// autofill and word-list messages of this file all go through here.
void tell(const QString& text, MessageIcon icon) {
    MessageRequest r;
    r.title = QStringLiteral("Quadrel 7");
    r.text = text;
    r.icon = icon;
    dialogs().showMessage(r);
}

} // namespace

FillCommands::FillCommands(CommandContext& context, QObject* parent)
    : QObject(parent)
    , context_(context)
    , document_(context.document())
    , healthTimer_(new QTimer(this)) {
    // Not on every key: a moment after the edits, and once per burst.
    healthTimer_->setSingleShot(true);
    // start() restarts a running timer, so a run of keystrokes that each restart it yields one
    // check, 150 ms after the last of them.
    healthTimer_->setInterval(150);
    connect(healthTimer_, &QTimer::timeout, this, &FillCommands::checkFillHealth);
    const auto soon = [this] { healthTimer_->start(); };
    connect(&document_, &PuzzleDocument::squaresChanged, this, soon);
    connect(&document_, &PuzzleDocument::recordReplaced, this, soon);
    // Another grid language may want other words.
    connect(&settingsAnnouncer(), &SettingsAnnouncer::settingsChanged, this, [this] {
        // Only the alphabet size is compared: a cached index built for a language with another
        // alphabet size is dropped, and the timer's check then starts a background load for the
        // current language.
        if (words_ && words_->alphabetSize() != WordIndex(allowedKeysFor(ReadSetting("GridLanguage", 0))).alphabetSize())
            words_.reset();
        healthTimer_->start();
    });
}

// Schedules a health check so the flags follow the new list; a background load finishing later
// keeps this index, because the loader only takes its result while words_ is empty.
void FillCommands::setWordIndex(std::shared_ptr<const WordIndex> words) {
    words_ = std::move(words);
    healthTimer_->start();
}

void FillCommands::loadWordsInBackground() {
    // A load already running, or an index already present, means there is nothing to start, so
    // repeated checks start at most one load at a time.
    if (loading_ || words_)
        return;
    loading_ = true;
    const int language = ReadSetting("GridLanguage", 0);
    auto* watcher = new QFutureWatcher<std::shared_ptr<const WordIndex>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        loading_ = false;
        // The result is taken only if neither wordIndex() nor setWordIndex() filled words_
        // meanwhile; a null result leaves words_ empty. checkFillHealth() then runs with whatever
        // words_ now holds.
        if (!words_ && watcher->future().resultCount() > 0)
            words_ = watcher->result();
        watcher->deleteLater();
        checkFillHealth();
    });
    // The language is captured by value and the worker builds its own index, touching no member of
    // this object off the interface thread.
    watcher->setFuture(QtConcurrent::run([language]() -> std::shared_ptr<const WordIndex> {
        const QString list = WordIndex::defaultListFor(language);
        auto words = std::make_shared<WordIndex>(allowedKeysFor(language));
        if (list.isEmpty() || words->addFile(list) <= 0)
            return nullptr;
        return words;
    }));
}

// With no puzzle open, clears the flags and reports zero entries; without an index it only starts
// the load, whose finish calls back here.
void FillCommands::checkFillHealth() {
    if (!document_.isOpen()) {
        context_.gridWindow().setFlaggedSquares({});
        Q_EMIT fillTroubleChanged(0);
        return;
    }
    if (!words_) {
        loadWordsInBackground();
        return;
    }
    const std::vector<Entry> stuck = entriesWithoutFill(document_.record(), *words_);
    context_.gridWindow().setFlaggedSquares(squaresOf(stuck));
    Q_EMIT fillTroubleChanged(int(stuck.size()));
}

FillCommands::~FillCommands() = default;

WordFinder* FillCommands::wordFinder() const { return finder_; }

// Unlike the background load, this blocks under a wait cursor and tells the user when no list
// could be read; it returns null then, and each caller stops.
std::shared_ptr<const WordIndex> FillCommands::wordIndex() {
    if (words_)
        return words_;
    const int language = ReadSetting("GridLanguage", 0);
    const QString list = WordIndex::defaultListFor(language);
    auto words = std::make_shared<WordIndex>(allowedKeysFor(language));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // -1 stands for "no list file", so a missing list and a list that added no words both reach
    // the warning below.
    const qsizetype added = list.isEmpty() ? -1 : words->addFile(list);
    QApplication::restoreOverrideCursor();
    if (added <= 0) {
        tell(QStringLiteral("No word list of the grid language was found (the system's lists live in "
                            "/usr/share/dict). For scripts, quadrel fill takes lists with --words."),
             MessageIcon::Warning);
        return nullptr;
    }
    words_ = std::move(words);
    return words_;
}

void FillCommands::dictionary() {
    if (!LaunchTool(ReadSetting("DictPath", "")))
        ShowAttention(QStringLiteral("Dictionary path not properly configured in Tools section of Preferences."));
}

void FillCommands::thesaurus() {
    if (!LaunchTool(ReadSetting("ThesPath", "")))
        ShowAttention(QStringLiteral("Thesaurus path not properly configured in Tools section of Preferences."));
}

void FillCommands::showWordFinder() {
    if (!context_.needsPuzzle())
        return;
    const std::shared_ptr<const WordIndex> words = wordIndex();
    if (!words)
        return;
    // finder_ is a QPointer, so a finder that was destroyed is null here and gets built again.
    if (!finder_) {
        finder_ = new WordFinder(document_, words);
        finderWindow_ = finder_->addToArea(context_.area());
        const QWidget* grid = context_.gridWindow().parentWidget();
        // Placed 8 pixels right of the grid's subwindow, level with its top, only when first
        // built; later calls leave it wherever the user moved it.
        finderWindow_->move(grid->x() + grid->width() + 8, grid->y());
    }
    finderWindow_->show();
    finder_->show();
    finderWindow_->raise();
    finder_->refresh();
}

void FillCommands::autofill(FillScope scope) {
    if (!context_.needsPuzzle())
        return;
    const std::shared_ptr<const WordIndex> words = wordIndex();
    if (!words)
        return;
    // A copy: the worker fills it while the document can still change, and squares outside a
    // marked region are restored from it.
    const PuzzleRecord record = document_.record();
    // Which entries may be filled, and which squares may change.
    std::vector<std::pair<Square, Direction>> only;
    std::vector<Square> region;
    if (scope == FillScope::Entry) {
        const Selection& s = document_.selection();
        if (!s.isActive() || !record.isWhite(s.square.column, s.square.row)) {
            tell(QStringLiteral("Select an entry in the grid to fill it."), MessageIcon::Information);
            return;
        }
        // Entries are named by their first square and direction, as in the region loop below.
        only.push_back({runStart(record, s.square, *s.direction), *s.direction});
    } else if (scope == FillScope::Region) {
        region = context_.gridWindow().markedRegion();
        if (region.empty()) {
            tell(QStringLiteral("Drag across the squares to fill, in Fill Grid, then choose this again."),
                 MessageIcon::Information);
            return;
        }
        for (const Entry& e : NumberEntries(record)) {
            // dc is 1 across and 0 down; a down entry starting at (3,2) of length 4 covers (3,2),
            // (3,3), (3,4) and (3,5). An entry joins `only` as soon as one of its squares lies in
            // the region.
            const int dc = e.direction == Direction::Across ? 1 : 0;
            for (int i = 0; i < e.length(); ++i) {
                const Square at{e.column + dc * i, e.row + (1 - dc) * i};
                if (std::find(region.begin(), region.end(), at) != region.end()) {
                    only.push_back({{e.column, e.row}, e.direction});
                    break;
                }
            }
        }
    }
    // Record, index and entry list are captured by value for the worker; an empty optional ends
    // the command with no message.
    const std::optional<FillResult> done = runWithProgress<FillResult>(
        &context_.dialogParent(), QStringLiteral("Autofill"), QStringLiteral("Filling the grid ..."),
        [record, words, only](QPromise<FillResult>& promise, const std::atomic<bool>& cancelled) {
            FillOptions options;
            options.timeoutSeconds = 120;
            options.cancel = &cancelled;
            options.onlyEntries = only;
            promise.setProgressRange(0, 100);
            options.progress = [&promise](double share) {
                // A share of 1.0 gives int(100), clamped to 99, so the bar stays below 100 until
                // the result is added.
                promise.setProgressValue(std::clamp(int(share * 100), 0, 99));
            };
            promise.addResult(Autofill(record, *words, options));
        });
    if (!done)
        return;
    FillResult result = *done;
    if (result.filled) {
        // Outside a marked region the grid stays as it was.
        if (!region.empty()) {
            // Squares run 1..side on each axis; every square outside the region is copied back
            // from the record taken before the fill, so an entry that crosses the region's edge
            // changes only inside it.
            for (int r = 1; r <= record.side(); ++r)
                for (int c = 1; c <= record.side(); ++c)
                    if (std::find(region.begin(), region.end(), Square{c, r}) == region.end())
                        result.record.setSquare(c, r, record.square(c, r));
        }
        document_.replaceRecord(result.record, QStringLiteral("Autofill"));
        return;
    }
    // A cancelled fill ends quietly; only a search that stopped on its own reports why.
    if (result.cancelled)
        return;
    // A search that tried every choice has proved something; one that ran out
    // of time has not, and the constructor should know which.
    const QString verdict = result.proven ? QStringLiteral("No fill exists with the words of the list.")
                                          : QStringLiteral("No fill was found in time.");
    tell(result.trouble.isEmpty()
             ? verdict
             : QStringLiteral("%1 These entries were the trouble: %2.")
                   .arg(verdict, result.trouble.join(QStringLiteral(", "))),
         MessageIcon::Information);
}

} // namespace quadrel
