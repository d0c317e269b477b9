/*
 * Keeps clues in an SQLite database. ClueBank opens or creates the database, applies the schema,
 * and caches prepared statements by their SQL for the life of the connection. Writes run through
 * transaction, which nests later calls inside the outermost BEGIN IMMEDIATE. addMany also drops
 * the per-insert full-text trigger for a bulk load and indexes the new rows at the end. add,
 * addImported and edit normalise answers with bankAnswer and other text with bankText. byAnswer,
 * byWords and mostUsed search, while addPuzzle and harvest learn from puzzle files. Every SQLite
 * error becomes a ClueBankError through fail.
 */
#include "clue_bank.h"

#include "cp1252.h"
#include "grid_geometry.h"
#include "puzzle_file.h"
#include "settings.h"
#include "special_folders.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>

#include <sqlite3.h>

namespace quadrel {

namespace {

// clue_words is an FTS5 index over clues.clue that stores no text of its own. The delete and
// update triggers, with clues_added for inserts, keep it in step; any row change made without them
// leaves the index stale. UNIQUE (answer, clue) is the conflict that the ON CONFLICT clauses below
// rely on. length is stored so searches of one answer length can use clues_by_length.
const char* const kSchema = R"sql(
-- Counts are read as int: every sum stops at 2147483647.
CREATE TABLE IF NOT EXISTS clues (
    id INTEGER PRIMARY KEY,
    answer TEXT NOT NULL,
    length INTEGER NOT NULL,
    clue TEXT NOT NULL,
    source TEXT NOT NULL DEFAULT '',
    date TEXT NOT NULL DEFAULT '',
    count INTEGER NOT NULL DEFAULT 1,
    UNIQUE (answer, clue)
);
CREATE INDEX IF NOT EXISTS clues_by_length ON clues (length, answer);
CREATE VIRTUAL TABLE IF NOT EXISTS clue_words USING fts5 (clue, content='clues', content_rowid='id');
CREATE TRIGGER IF NOT EXISTS clues_removed AFTER DELETE ON clues BEGIN
    INSERT INTO clue_words (clue_words, rowid, clue) VALUES ('delete', old.id, old.clue);
END;
CREATE TRIGGER IF NOT EXISTS clues_changed AFTER UPDATE OF clue ON clues BEGIN
    INSERT INTO clue_words (clue_words, rowid, clue) VALUES ('delete', old.id, old.clue);
    INSERT INTO clue_words (rowid, clue) VALUES (new.id, new.clue);
END;
CREATE TABLE IF NOT EXISTS harvested (path TEXT PRIMARY KEY, modified TEXT NOT NULL);
-- The uses each source gave a clue through imports, so that a file read
-- again counts nothing twice. Forgotten with the clue, or when its text changes.
CREATE TABLE IF NOT EXISTS imported_uses (
    clue_id INTEGER NOT NULL,
    source TEXT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (clue_id, source)
) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS clues_uses_removed AFTER DELETE ON clues BEGIN
    DELETE FROM imported_uses WHERE clue_id = old.id;
END;
CREATE TRIGGER IF NOT EXISTS clues_uses_changed AFTER UPDATE OF answer, clue ON clues BEGIN
    DELETE FROM imported_uses WHERE clue_id = old.id;
END;
)sql";

// Apart from the schema: addMany() drops it for a while.
const char* const kAddedTrigger = R"sql(
CREATE TRIGGER IF NOT EXISTS clues_added AFTER INSERT ON clues BEGIN
    INSERT INTO clue_words (rowid, clue) VALUES (new.id, new.clue);
END;
)sql";

// A kept prepared statement in use: reset and cleared on every path out, so
// the next use starts afresh.
class Statement {
public:
    // The bank owns and finalizes the statement; this wrapper only resets it. A throw between bind
    // and step therefore still leaves it ready for the next use.
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt) {}
    ~Statement() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since utf8 is gone when bind returns.
        sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(stmt_, index, value); }
    int step() { return sqlite3_step(stmt_); }
    QString text(int column) const {
        return utf8Text(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                       sqlite3_column_bytes(stmt_, column)));
    }
    qint64 number(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_;
};

// Unicode control characters (category Cc), plus the line and paragraph separators U+2028 and
// U+2029.
bool isControl(QChar ch) {
    return ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
}

// Columns are read in the order id, answer, clue, source, date, count, which every SELECT passed
// to query follows.
BankClue clueAt(sqlite3_stmt* s) {
    auto text = [s](int c) {
        return utf8Text(
            QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c)));
    };
    return {sqlite3_column_int64(s, 0), text(1), text(2), text(3), text(4), int(sqlite3_column_int64(s, 5))};
}

// A user's words as an FTS5 query: each word quoted so that its punctuation
// is text, not query syntax; a trailing '*' asks for a prefix. A control
// character parts words like a blank (a NUL would end the query's text).
QString wordsQuery(const QString& words) {
    QStringList terms;
    QString text = words;
    for (QChar& ch : text)
        if (isControl(ch))
            ch = u' ';
    for (QString word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const bool prefix = word.endsWith(u'*');
        if (prefix)
            word.chop(1);
        word.remove(u'"');
        if (word.isEmpty())
            continue;
        terms << u'"' + word + u'"' + (prefix ? QStringLiteral("*") : QString());
    }
    return terms.join(u' ');
}

} // namespace

// Answers are upper case with all blanks and control characters removed, so " new york " gives
// "NEWYORK".
QString bankAnswer(const QString& text) {
    QString answer = text.toUpper();
    answer.removeIf([](QChar ch) { return ch.isSpace() || isControl(ch); });
    return answer;
}

// Control characters become spaces and the ends are trimmed; inner runs of blanks are kept.
QString bankText(const QString& text) {
    QString kept = text;
    for (QChar& ch : kept)
        if (isControl(ch))
            ch = u' ';
    return kept.trimmed();
}

QString utf8Text(QByteArrayView bytes) {
    // ConvertInitialBom drops a leading byte-order mark from the text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

// A byte at or below QuerySquare, a BlackSquare or a '?' makes the word unfinished. An empty word
// is never finished.
bool isFinishedWord(QByteArrayView word) {
    for (const char byte : word) {
        const auto code = static_cast<std::uint8_t>(byte);
        if (code <= QuerySquare || code == BlackSquare || byte == '?')
            return false;
    }
    return !word.isEmpty();
}

// The in-memory name skips the file checks. An existing path that is not a file is refused, and
// the parent folder is created so SQLite can create the file.
ClueBank::ClueBank(const QString& path) : path_(path) {
    if (path != QLatin1String(kMemoryBank)) {
        const QFileInfo info(path);
        if (info.exists() && !info.isFile())
            throw ClueBankError(QStringLiteral("The clue bank %1 is not a file.").arg(QDir::toNativeSeparators(path)));
        QDir().mkpath(info.absolutePath());
    }
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 leaves db_ null only when it could not allocate. Otherwise the handle
        // holds the message and must still be closed.
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        throw ClueBankError(QStringLiteral("The clue bank %1 cannot be opened: %2.")
                                .arg(QDir::toNativeSeparators(path), why));
    }
    // Another program writing the bank gets a moment to finish before we give up.
    sqlite3_busy_timeout(db_, 2000);
    // A constructor that throws runs no destructor, so the handle is closed here before
    // rethrowing.
    try {
        exec(kSchema);
        exec(kAddedTrigger);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

ClueBank::~ClueBank() {
    for (const auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

// Statements are prepared once with the PERSISTENT hint and cached under their SQL. A failed
// prepare throws, naming what was being done.
sqlite3_stmt* ClueBank::prepared(const char* sql, const QString& doing) const {
    if (const auto found = statements_.find(sql); found != statements_.end())
        return found->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        fail(doing);
    statements_.emplace(sql, stmt);
    return stmt;
}

// Common codes get plain wording and others keep SQLite's message. For example, a full disk gives
// "The clue bank <path> cannot be written: the disk is full."
void ClueBank::fail(const QString& doing) const {
    const int code = sqlite3_errcode(db_);
    QString why;
    switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        why = QStringLiteral("the file is damaged or is not a clue bank");
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        why = QStringLiteral("another program is using it; try again when it has finished");
        break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        why = QStringLiteral("the file cannot be written");
        break;
    case SQLITE_FULL:
        why = QStringLiteral("the disk is full");
        break;
    default:
        why = QString::fromUtf8(sqlite3_errmsg(db_));
    }
    throw ClueBankError(QStringLiteral("The clue bank %1 cannot be %2: %3.")
                            .arg(QDir::toNativeSeparators(path_), doing, why));
}

void ClueBank::exec(const char* sql) const {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("read"));
}

// depth_ counts open transactions. An inner call just runs its work, so a throw reaches the outer
// call and rolls back everything. BEGIN IMMEDIATE takes the write lock before the work starts, so
// a busy database fails first. A failed COMMIT is rolled back before fail throws.
void ClueBank::transaction(const std::function<void()>& work) {
    if (depth_ > 0) {
        work();
        return;
    }
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(QStringLiteral("written"));
    ++depth_;
    try {
        work();
    } catch (...) {
        --depth_;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    --depth_;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        fail(QStringLiteral("written"));
    }
}

// SQLite reads a negative cache_size as KiB: -32768 is 32 MiB and -2000 about 2 MB. The scope
// guard restores the old value even when the work throws.
void ClueBank::addMany(const std::function<void()>& work) {
    // A larger page cache for the while (32 MB, not the 2 MB of every day):
    // a large import writes its indexes all over the file.
    qint64 cache = -2000;
    {
        Statement s(prepared("PRAGMA cache_size", QStringLiteral("read")));
        if (s.step() == SQLITE_ROW)
            cache = s.number(0);
    }
    exec("PRAGMA cache_size = -32768");
    const auto restore = qScopeGuard([&] {
        sqlite3_exec(db_, ("PRAGMA cache_size = " + QByteArray::number(cache)).constData(), nullptr, nullptr, nullptr);
    });
    transaction([&] {
        // The largest id before the work; new rows are indexed from just past it.
        qint64 last = 0;
        {
            Statement s(prepared("SELECT coalesce(max(id), 0) FROM clues", QStringLiteral("read")));
            if (s.step() != SQLITE_ROW)
                fail(QStringLiteral("read"));
            last = s.number(0);
        }
        // Dropped and made again inside the transaction: a failure brings it back.
        exec("DROP TRIGGER clues_added");
        // While the trigger is gone, inserts skip the full-text index. Updates and deletes made by
        // the work still go through the clues_changed and clues_removed triggers.
        work();
        {
            // New rows take ids past the largest.
            Statement s(prepared("INSERT INTO clue_words (rowid, clue) SELECT id, clue FROM clues WHERE id > ?1",
                                 QStringLiteral("written")));
            s.bind(1, last);
            if (s.step() != SQLITE_DONE)
                fail(QStringLiteral("written"));
        }
        exec(kAddedTrigger);
    });
}

// Returns 0 when the answer or clue normalises to empty. A duplicate (answer, clue) adds its count
// to the stored one, capped at 2147483647, and keeps the stored source and date. RETURNING id
// gives the row's id for both a new and a repeated clue. An empty date becomes today's date in ISO
// form, and a count below 1 becomes 1.
qint64 ClueBank::add(const QString& answer, const QString& clue, const QString& source, const QString& date,
                     int count) {
    const QString a = bankAnswer(answer);
    const QString c = bankText(clue);
    if (a.isEmpty() || c.isEmpty())
        return 0;
    Statement s(prepared("INSERT INTO clues (answer, length, clue, source, date, count) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (answer, clue) "
                         "DO UPDATE SET count = min(count + excluded.count, 2147483647) RETURNING id",
                         QStringLiteral("written")));
    s.bind(1, a);
    s.bind(2, qint64(a.size()));
    s.bind(3, c);
    const QString d = bankText(date);
    s.bind(4, bankText(source));
    s.bind(5, d.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : d);
    s.bind(6, qint64(qMax(count, 1)));
    if (s.step() != SQLITE_ROW)
        fail(QStringLiteral("written"));
    const qint64 id = s.number(0);
    if (s.step() != SQLITE_DONE)
        fail(QStringLiteral("written"));
    return id;
}

// Counting is by how many uses each source is known to have given. Example: a clue stored from
// source A with count 2, read with A and 5, grows by 3 (Counted); read again, it grows by 0
// (Known). Read with B and 4, it grows by 4, and imported_uses remembers (B, 4); B with 4 again is
// Known, and B with 6 later adds 2.
ImportedClue ClueBank::addImported(const BankClue& clue) {
    const QString a = bankAnswer(clue.answer);
    const QString c = bankText(clue.clue);
    if (a.isEmpty() || c.isEmpty())
        return ImportedClue::Skipped;
    const QString source = bankText(clue.source);
    const qint64 count = qMax(clue.count, 1);
    const QString written = QStringLiteral("written");
    {
        // Most rows of a large import are new: one step adds them.
        Statement s(prepared("INSERT INTO clues (answer, length, clue, source, date, count) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (answer, clue) DO NOTHING",
                             written));
        const QString date = bankText(clue.date);
        s.bind(1, a);
        s.bind(2, qint64(a.size()));
        s.bind(3, c);
        s.bind(4, source);
        s.bind(5, date.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : date);
        s.bind(6, count);
        if (s.step() != SQLITE_DONE)
            fail(written);
        // sqlite3_changes is non-zero only when DO NOTHING did not fire, that is, when the row is
        // new.
        if (sqlite3_changes(db_) > 0)
            return ImportedClue::Added;
    }
    qint64 id = 0, had = 0;
    QString ownSource;
    {
        Statement known(prepared("SELECT id, count, source FROM clues WHERE answer = ?1 AND clue = ?2", written));
        known.bind(1, a);
        known.bind(2, c);
        // The insert just conflicted on this answer and clue, so the row must exist.
        if (known.step() != SQLITE_ROW)
            fail(written);
        id = known.number(0);
        had = known.number(1);
        ownSource = known.text(2);
    }
    qint64 grown = 0;
    if (source == ownSource) {
        grown = count - had;
    } else {
        qint64 counted = 0;
        {
            Statement uses(prepared("SELECT count FROM imported_uses WHERE clue_id = ?1 AND source = ?2", written));
            uses.bind(1, id);
            uses.bind(2, source);
            const int rc = uses.step();
            if (rc == SQLITE_ROW)
                counted = uses.number(0);
            else if (rc != SQLITE_DONE)
                fail(written);
        }
        grown = count - counted;
        if (grown > 0) {
            Statement remember(prepared("INSERT OR REPLACE INTO imported_uses (clue_id, source, count) "
                                        "VALUES (?1, ?2, ?3)",
                                        written));
            remember.bind(1, id);
            remember.bind(2, source);
            remember.bind(3, count);
            if (remember.step() != SQLITE_DONE)
                fail(written);
        }
    }
    if (grown <= 0)
        return ImportedClue::Known;
    Statement up(prepared("UPDATE clues SET count = min(count + ?1, 2147483647) WHERE id = ?2", written));
    up.bind(1, grown);
    up.bind(2, id);
    if (up.step() != SQLITE_DONE)
        fail(written);
    return ImportedClue::Counted;
}

// Returns false for an empty answer or clue, or an unknown id. An edit that changes nothing
// returns true without writing.
bool ClueBank::edit(qint64 id, const QString& answer, const QString& clue) {
    const QString a = bankAnswer(answer);
    const QString c = bankText(clue);
    if (a.isEmpty() || c.isEmpty())
        return false;
    bool found = false;
    transaction([&] {
        const auto old = query("SELECT id, answer, clue, source, date, count FROM clues WHERE id = ?1",
                               [id](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, id); });
        if (old.empty())
            return;
        found = true;
        const BankClue& was = old.front();
        if (was.answer == a && was.clue == c)
            return;
        const auto twin = query("SELECT id, answer, clue, source, date, count FROM clues WHERE answer = ?1 AND clue = ?2",
                                [&](sqlite3_stmt* s) {
                                    const QByteArray ua = a.toUtf8(), uc = c.toUtf8();
                                    sqlite3_bind_text(s, 1, ua.constData(), int(ua.size()), SQLITE_TRANSIENT);
                                    sqlite3_bind_text(s, 2, uc.constData(), int(uc.size()), SQLITE_TRANSIENT);
                                });
        // The twin cannot be this row itself, because an unchanged answer and clue returned above.
        // After the merge, removing this row drops its index entry and imported uses through the
        // triggers.
        if (!twin.empty()) {
            // Written the same as another clue: one clue, used as often as both.
            Statement up(prepared("UPDATE clues SET count = min(count + ?1, 2147483647) WHERE id = ?2",
                                  QStringLiteral("written")));
            up.bind(1, qint64(was.count));
            up.bind(2, twin.front().id);
            if (up.step() != SQLITE_DONE)
                fail(QStringLiteral("written"));
            remove(id);
            return;
        }
        // The clues_changed and clues_uses_changed triggers refresh the index and forget imported
        // uses, so a later import counts again against the new text.
        Statement up(
            prepared("UPDATE clues SET answer = ?1, length = ?2, clue = ?3 WHERE id = ?4", QStringLiteral("written")));
        up.bind(1, a);
        up.bind(2, qint64(a.size()));
        up.bind(3, c);
        up.bind(4, id);
        if (up.step() != SQLITE_DONE)
            fail(QStringLiteral("written"));
    });
    return found;
}

// True only when a row was deleted. The triggers drop its full-text entry and imported uses.
bool ClueBank::remove(qint64 id) {
    Statement s(prepared("DELETE FROM clues WHERE id = ?1", QStringLiteral("written")));
    s.bind(1, id);
    if (s.step() != SQLITE_DONE)
        fail(QStringLiteral("written"));
    return sqlite3_changes(db_) > 0;
}

// The callback binds on the raw statement. The SQL must select the six columns in clueAt's order.
std::vector<BankClue> ClueBank::query(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) const {
    Statement s(prepared(sql, QStringLiteral("read")));
    bind(s.get());
    std::vector<BankClue> out;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW)
        out.push_back(clueAt(s.get()));
    if (rc != SQLITE_DONE)
        fail(QStringLiteral("read"));
    return out;
}

bool ClueBank::contains(const QString& answer, const QString& clue) const {
    const QByteArray a = bankAnswer(answer).toUtf8(), c = bankText(clue).toUtf8();
    return !query("SELECT id, answer, clue, source, date, count FROM clues WHERE answer = ?1 AND clue = ?2",
                  [&](sqlite3_stmt* s) {
                      sqlite3_bind_text(s, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
                      sqlite3_bind_text(s, 2, c.constData(), int(c.size()), SQLITE_TRANSIENT);
                  })
                .empty();
}

int ClueBank::size() const {
    Statement s(prepared("SELECT count(*) FROM clues", QStringLiteral("read")));
    if (s.step() != SQLITE_ROW)
        fail(QStringLiteral("read"));
    // count(*) is narrowed to int.
    return int(s.number(0));
}

// The pattern is normalised like an answer, and '?' matches any one character. '*', '[' and ']'
// are wrapped in brackets to stand for themselves, e.g. A*B becomes A[*]B. The stored length must
// equal the pattern's length in QChars.
std::vector<BankClue> ClueBank::byAnswer(const QString& pattern, int limit) const {
    QString p = bankAnswer(pattern);
    if (p.isEmpty())
        return {};
    // GLOB is case sensitive and knows '?'; its other wildcards are letters here.
    QString glob;
    for (QChar ch : p) {
        if (ch == u'*' || ch == u'[' || ch == u']')
            glob += u'[' + QString(ch) + u']';
        else
            glob += ch;
    }
    const QByteArray g = glob.toUtf8();
    // The length narrows the search to one part of the index before GLOB looks.
    return query("SELECT id, answer, clue, source, date, count FROM clues WHERE length = ?1 AND answer GLOB ?2 "
                 "ORDER BY count DESC, answer, clue LIMIT ?3",
                 [&](sqlite3_stmt* s) {
                     sqlite3_bind_int64(s, 1, p.size());
                     sqlite3_bind_text(s, 2, g.constData(), int(g.size()), SQLITE_TRANSIENT);
                     sqlite3_bind_int64(s, 3, limit);
                 });
}

std::vector<BankClue> ClueBank::byWords(const QString& words, int limit) const {
    // A query with no words returns nothing without touching the database.
    const QByteArray q = wordsQuery(words).toUtf8();
    if (q.isEmpty())
        return {};
    return query("SELECT c.id, c.answer, c.clue, c.source, c.date, c.count FROM clue_words "
                 "JOIN clues c ON c.id = clue_words.rowid WHERE clue_words MATCH ?1 "
                 "ORDER BY c.count DESC, c.answer, c.clue LIMIT ?2",
                 [&](sqlite3_stmt* s) {
                     sqlite3_bind_text(s, 1, q.constData(), int(q.size()), SQLITE_TRANSIENT);
                     sqlite3_bind_int64(s, 2, limit);
                 });
}

// Ties go to the newer date, then the clue text. Without a usable filter, LIMIT 1 fetches only the
// top row; with one, LIMIT -1 (no limit in SQLite) fetches all, and the first row it accepts wins.
// Returns nullopt when no row is accepted.
std::optional<QString> ClueBank::mostUsed(const QString& answer,
                                          const std::function<bool(const QString&)>& usable) const {
    const QString a = bankAnswer(answer);
    const QByteArray u = a.toUtf8();
    const auto found = query("SELECT id, answer, clue, source, date, count FROM clues WHERE length = ?1 AND answer = ?2 "
                             "ORDER BY count DESC, date DESC, clue LIMIT ?3",
                             [&](sqlite3_stmt* s) {
                                 sqlite3_bind_int64(s, 1, a.size());
                                 sqlite3_bind_text(s, 2, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                                 sqlite3_bind_int64(s, 3, usable ? -1 : 1);
                             });
    for (const BankClue& c : found)
        if (!usable || usable(c.clue))
            return c.clue;
    return std::nullopt;
}

std::vector<BankClue> ClueBank::all() const {
    return query("SELECT id, answer, clue, source, date, count FROM clues ORDER BY answer, clue", [](sqlite3_stmt*) {});
}

// Runs in its own transaction, or inside harvest's. add returns an id for a repeat as well, so
// added counts every entry stored, including ones that only raised a count.
int ClueBank::addPuzzle(const PuzzleRecord& record, const QString& source, const QString& date) {
    int added = 0;
    transaction([&] {
        for (const Entry& e : NumberEntries(record)) {
            // An unfinished word is no answer to learn.
            if (e.clue.isEmpty() || !isFinishedWord(e.word))
                continue;
            if (add(decodeCp1252(e.word), decodeCp1252(e.clue), source, date))
                ++added;
        }
    });
    return added;
}

// Files go in batches of 200, each in one transaction. A cancel returns from the batch's work, so
// the transaction commits what the batch already did. A thrown ClueBankError rolls back only the
// current batch. progress gets the index before each file, and (total, total) at the end unless
// cancelled.
HarvestResult ClueBank::harvest(const QStringList& files, const std::function<bool(int, int)>& progress) {
    HarvestResult result;
    const int total = int(files.size());
    // Batches keep a cancel or a failure from losing what was already done,
    // without a transaction per puzzle.
    constexpr int kBatch = 200;
    for (int start = 0; start < total && !result.cancelled; start += kBatch) {
        transaction([&] {
            for (int i = start; i < qMin(total, start + kBatch); ++i) {
                if (progress && !progress(i, total)) {
                    result.cancelled = true;
                    return;
                }
                const QString path = QFileInfo(files[i]).absoluteFilePath();
                const QString modified = QFileInfo(path).lastModified().toString(Qt::ISODate);
                {
                    Statement seen(prepared("SELECT modified FROM harvested WHERE path = ?1", QStringLiteral("read")));
                    seen.bind(1, path);
                    // A file whose path and modification time match the record was read before,
                    // and is skipped.
                    if (seen.step() == SQLITE_ROW && seen.text(0) == modified) {
                        ++result.skipped;
                        continue;
                    }
                }
                PuzzleRecord record;
                try {
                    readPuzzleFile(path, record);
                } catch (const PuzzleFileError& e) {
                    ++result.failed;
                    result.errors << QString::fromStdString(e.what());
                    continue;
                }
                // The source is the file name, followed by the byline in brackets when there is
                // one. The date is the file's modification date.
                QString source = QFileInfo(path).fileName();
                const QString byline = decodeCp1252(record.Byline.bytes()).trimmed();
                if (!byline.isEmpty())
                    source += QStringLiteral(" (%1)").arg(byline);
                result.clues += addPuzzle(record, source, QFileInfo(path).lastModified().date().toString(Qt::ISODate));
                ++result.puzzles;
                // The file is marked only after its clues were added, within the same transaction.
                Statement mark(prepared("INSERT OR REPLACE INTO harvested (path, modified) VALUES (?1, ?2)",
                                        QStringLiteral("written")));
                mark.bind(1, path);
                mark.bind(2, modified);
                if (mark.step() != SQLITE_DONE)
                    fail(QStringLiteral("written"));
            }
        });
    }
    if (progress && !result.cancelled)
        progress(total, total);
    return result;
}

QStringList puzzleFilesIn(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, {QStringLiteral("*.xwd"), QStringLiteral("*.XWD")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    // Duplicate names are removed and the rest sorted, so the order does not depend on the
    // directory listing.
    files.removeDuplicates();
    files.sort();
    return files;
}

QString bankDataFile(bool create) {
    QString path = ReadSetting(QStringLiteral("BankDataFile"), "");
    // The first call with create fills in a default path under the app-data folder and saves it,
    // so later calls find the same file. Without create, the result may be empty.
    if (path.isEmpty() && create) {
        path = GetSpecialFolder(kFolderAppData) + QStringLiteral("/Quadrel/cluebank.db");
        WriteSetting(QStringLiteral("BankDataFile"), path);
    }
    return path;
}

} // namespace quadrel
