#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QMdiSubWindow;
class QTimer;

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
    // Fills empty squares off the user interface thread, with a progress
    // window that can cancel; the fill is one undo step. Whole: every entry;
    // Entry: the selected entry; Region: the squares a drag marked in the
    // grid, the rest of the grid kept as it is.
    enum class FillScope { Whole, Entry, Region };
    void autofill(FillScope scope = FillScope::Whole);

    // Tests give their own list.
    void setWordIndex(std::shared_ptr<const WordIndex> words);
    WordFinder* wordFinder() const;

Q_SIGNALS:
    // How many entries no word of the lists fits (see fill health).
    void fillTroubleChanged(int entries);

private:
    std::shared_ptr<const WordIndex> wordIndex();
    // The lists are read off the interface thread the first time a puzzle
    // shows; the health check waits for them rather than the start.
    void loadWordsInBackground();
    void checkFillHealth();

    CommandContext& context_;
    PuzzleDocument& document_;
    std::shared_ptr<const WordIndex> words_;
    QPointer<WordFinder> finder_;
    QMdiSubWindow* finderWindow_ = nullptr;
    QTimer* healthTimer_ = nullptr;
    bool loading_ = false;
};

} // namespace quadrel
