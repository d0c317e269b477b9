#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QMdiSubWindow;

namespace quadrel {

class CommandContext;
class PuzzleDocument;
class WordFinder;
class WordIndex;

// The Tools tab's word finder and autofill, on the word list of the grid
// language (loaded once, on first use).
class FillCommands : public QObject {
    Q_OBJECT

public:
    explicit FillCommands(CommandContext& context, QObject* parent = nullptr);
    ~FillCommands() override;

    void showWordFinder();
    // The external dictionary and thesaurus programs of the Tools preferences.
    void dictionary();
    void thesaurus();
    // Fills the empty squares of the whole grid off the user interface thread,
    // with a progress window that can cancel; the fill is one undo step.
    void autofill();

    // Tests give their own list.
    void setWordIndex(std::shared_ptr<const WordIndex> words) { words_ = std::move(words); }
    WordFinder* wordFinder() const;

private:
    std::shared_ptr<const WordIndex> wordIndex();

    CommandContext& context_;
    PuzzleDocument& document_;
    std::shared_ptr<const WordIndex> words_;
    QPointer<WordFinder> finder_;
    QMdiSubWindow* finderWindow_ = nullptr;
};

} // namespace quadrel
