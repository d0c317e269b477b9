#include "fill_commands.h"

#include "autofill.h"
#include "dialog_seam.h"
#include "grid_view.h"
#include "launch_tool.h"
#include "progress_task.h"
#include "puzzle_state.h"
#include "command_context.h"
#include "puzzle_document.h"
#include "settings.h"
#include "word_finder.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <atomic>

namespace quadrel {

namespace {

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
    , document_(context.document()) {}

FillCommands::~FillCommands() = default;

WordFinder* FillCommands::wordFinder() const { return finder_; }

std::shared_ptr<const WordIndex> FillCommands::wordIndex() {
    if (words_)
        return words_;
    const int language = ReadSetting("GridLanguage", 0);
    const QString list = WordIndex::defaultListFor(language);
    auto words = std::make_shared<WordIndex>(allowedKeysFor(language));
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
    if (!finder_) {
        finder_ = new WordFinder(document_, words);
        finderWindow_ = finder_->addToArea(context_.area());
        const QWidget* grid = context_.gridWindow().parentWidget();
        finderWindow_->move(grid->x() + grid->width() + 8, grid->y());
    }
    finderWindow_->show();
    finder_->show();
    finderWindow_->raise();
    finder_->refresh();
}

void FillCommands::autofill() {
    if (!context_.needsPuzzle())
        return;
    const std::shared_ptr<const WordIndex> words = wordIndex();
    if (!words)
        return;
    const PuzzleRecord record = document_.record();
    const std::optional<FillResult> done = runWithProgress<FillResult>(
        &context_.dialogParent(), QStringLiteral("Autofill"), QStringLiteral("Filling the grid ..."),
        [record, words](QPromise<FillResult>& promise, const std::atomic<bool>& cancelled) {
            FillOptions options;
            options.timeoutSeconds = 120;
            options.cancel = &cancelled;
            promise.setProgressRange(0, 100);
            options.progress = [&promise](double share) {
                promise.setProgressValue(std::clamp(int(share * 100), 0, 99));
            };
            promise.addResult(Autofill(record, *words, options));
        });
    if (!done)
        return;
    const FillResult& result = *done;
    if (result.filled) {
        document_.replaceRecord(result.record, QStringLiteral("Autofill"));
        return;
    }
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
