#pragma once

#include "quadrel_error.h"

#include "puzzle_record.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quadrel {

// A clue bank that cannot be opened, read or written; what() says so in
// words a user understands, naming the file.
class ClueBankError : public QuadrelError {
public:
    using QuadrelError::QuadrelError;
};

// One clue of the bank. An answer and clue written again are kept once, with
// how often they were used in `count`; source and date are of the first use.
struct BankClue {
    qint64 id = 0;
    QString answer; // upper case, as in the grid
    QString clue;
    QString source; // puzzle file and byline, or where an import came from
    QString date;   // yyyy-MM-dd
    int count = 1;
    friend bool operator==(const BankClue&, const BankClue&) = default;
};

struct HarvestResult {
    int puzzles = 0;   // puzzles read
    int skipped = 0;   // already harvested and unchanged since
    int failed = 0;    // not readable as puzzles
    int clues = 0;     // clues added or counted again
    bool cancelled = false;
    QStringList errors; // one line per failed file
};

// What adding a clue read from an exchange file did.
enum class ImportedClue {
    Added,   // new to the bank
    Counted, // known, and its count grew
    Known,   // known with these uses already counted: nothing changed
    Skipped, // no answer or no clue: not kept
};

// The SQLite database of clues. Every call either does what it says or throws
// ClueBankError and leaves the database as it was.
class ClueBank {
public:
    // Opens (creating when missing) the bank at `path`. A file that is not a
    // bank, or one another program holds locked, throws. kMemoryBank: a bank
    // held in memory only, gone when closed (for fuzzing).
    explicit ClueBank(const QString& path);
    static constexpr const char* kMemoryBank = ":memory:";
    ~ClueBank();
    ClueBank(const ClueBank&) = delete;
    ClueBank& operator=(const ClueBank&) = delete;

    const QString& path() const { return path_; }

    // Adds a clue, or counts a known one `count` more times. Returns its id;
    // 0 for an empty answer or clue, which are not kept. Control characters
    // (line breaks, tabs, NUL) of the clue and the source are kept as blanks.
    qint64 add(const QString& answer, const QString& clue, const QString& source = {}, const QString& date = {},
               int count = 1);
    // Adds a clue read from an exchange file, counting no use twice however
    // often the file is read: the bank remembers how many uses each source
    // gave a clue and adds only what that grew by. The clue's own source (of
    // its first use) stands for every use the bank counted, so it raises the
    // count to its own at most.
    ImportedClue addImported(const BankClue& clue);
    // Changes a clue's answer and text; one that becomes another's duplicate
    // merges into it. False when there is no such clue.
    bool edit(qint64 id, const QString& answer, const QString& clue);
    bool remove(qint64 id);
    bool contains(const QString& answer, const QString& clue) const;
    int size() const;

    // Clues whose answer fits `pattern` (letters, '?' for any one letter),
    // most used first.
    std::vector<BankClue> byAnswer(const QString& pattern, int limit = 1000) const;
    // Clues holding every word of `words` (a word ending in '*' matches as a
    // prefix), most used first.
    std::vector<BankClue> byWords(const QString& words, int limit = 1000) const;
    // The most used clue of exactly this answer that `usable` accepts (any
    // clue when it is not given).
    std::optional<QString> mostUsed(const QString& answer,
                                    const std::function<bool(const QString&)>& usable = {}) const;

    // Every clue of a puzzle; `source` names it.
    int addPuzzle(const PuzzleRecord& record, const QString& source, const QString& date);
    // Every clue of these .xwd files, each file once unless it has changed
    // since. `progress(done, total)` returning false cancels; what was
    // harvested until then is kept.
    HarvestResult harvest(const QStringList& files, const std::function<bool(int, int)>& progress = {});

    // All clues, in order of answer then clue.
    std::vector<BankClue> all() const;

    // Runs `work` as one transaction: all of it is kept or none.
    void transaction(const std::function<void()>& work);
    // The same for work that only adds clues (add, addImported): the word
    // index takes the new clues at the end, all at once, which is several
    // times faster than one at a time for a large import.
    void addMany(const std::function<void()>& work);

private:
    void exec(const char* sql) const;
    [[noreturn]] void fail(const QString& doing) const;
    // The statement of `sql` (a literal), prepared once and kept; throws.
    sqlite3_stmt* prepared(const char* sql, const QString& doing) const;
    std::vector<BankClue> query(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) const;

    QString path_;
    sqlite3* db_ = nullptr;
    int depth_ = 0;
    mutable std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

// The .xwd files of a folder and its subfolders, sorted.
QStringList puzzleFilesIn(const QString& folder);

// The bank the tools setting BankDataFile names. When none is named and
// `create` is set, one in the data folder is named (and the setting written);
// otherwise empty.
QString bankDataFile(bool create);

// An answer as kept: upper case, without blanks or control characters.
QString bankAnswer(const QString& text);
// Text as kept: every control character (and line or paragraph separator)
// a blank, no blanks at either end.
QString bankText(const QString& text);

// UTF-8 as text, every character kept: QString::fromUtf8 drops a U+FEFF at
// the start, after which a clue or answer read back is not the one stored.
QString utf8Text(QByteArrayView bytes);

// Every square of the entry's word holds a letter: no empty square, no query
// square. Only such a word is an answer to learn or to clue.
bool isFinishedWord(QByteArrayView word);

} // namespace quadrel
