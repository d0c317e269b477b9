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

#include <sqlite3.h>

namespace quadrel {

namespace {

const char* const kSchema = R"sql(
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
CREATE TRIGGER IF NOT EXISTS clues_added AFTER INSERT ON clues BEGIN
    INSERT INTO clue_words (rowid, clue) VALUES (new.id, new.clue);
END;
CREATE TRIGGER IF NOT EXISTS clues_removed AFTER DELETE ON clues BEGIN
    INSERT INTO clue_words (clue_words, rowid, clue) VALUES ('delete', old.id, old.clue);
END;
CREATE TRIGGER IF NOT EXISTS clues_changed AFTER UPDATE OF clue ON clues BEGIN
    INSERT INTO clue_words (clue_words, rowid, clue) VALUES ('delete', old.id, old.clue);
    INSERT INTO clue_words (rowid, clue) VALUES (new.id, new.clue);
END;
CREATE TABLE IF NOT EXISTS harvested (path TEXT PRIMARY KEY, modified TEXT NOT NULL);
)sql";

// A prepared statement, finalized on every path out.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
    ~Statement() { sqlite3_finalize(stmt_); }
    bool ok() const { return ok_; }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int index, const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int index, qint64 value) { sqlite3_bind_int64(stmt_, index, value); }
    int step() { return sqlite3_step(stmt_); }
    QString text(int column) const {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)),
                                 sqlite3_column_bytes(stmt_, column));
    }
    qint64 number(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

BankClue clueAt(sqlite3_stmt* s) {
    auto text = [s](int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    return {sqlite3_column_int64(s, 0), text(1), text(2), text(3), text(4), int(sqlite3_column_int64(s, 5))};
}

// A user's words as an FTS5 query: each word quoted so that its punctuation
// is text, not query syntax; a trailing '*' asks for a prefix.
QString wordsQuery(const QString& words) {
    QStringList terms;
    for (QString word : words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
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

QString bankAnswer(const QString& text) {
    QString answer = text.toUpper();
    answer.remove(u' ');
    return answer;
}

ClueBank::ClueBank(const QString& path) : path_(path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw ClueBankError(QStringLiteral("The clue bank %1 is not a file.").arg(QDir::toNativeSeparators(path)));
    QDir().mkpath(info.absolutePath());
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const QString why = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        throw ClueBankError(QStringLiteral("The clue bank %1 cannot be opened: %2.")
                                .arg(QDir::toNativeSeparators(path), why));
    }
    // Another program writing the bank gets a moment to finish before we give up.
    sqlite3_busy_timeout(db_, 2000);
    try {
        exec(kSchema);
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

ClueBank::~ClueBank() { sqlite3_close(db_); }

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

qint64 ClueBank::add(const QString& answer, const QString& clue, const QString& source, const QString& date,
                     int count) {
    const QString a = bankAnswer(answer);
    const QString c = clue.trimmed();
    if (a.isEmpty() || c.isEmpty())
        return 0;
    Statement s(db_, "INSERT INTO clues (answer, length, clue, source, date, count) VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                     "ON CONFLICT (answer, clue) DO UPDATE SET count = count + excluded.count RETURNING id");
    if (!s.ok())
        fail(QStringLiteral("written"));
    s.bind(1, a);
    s.bind(2, qint64(a.size()));
    s.bind(3, c);
    s.bind(4, source);
    s.bind(5, date.isEmpty() ? QDate::currentDate().toString(Qt::ISODate) : date);
    s.bind(6, qint64(qMax(count, 1)));
    if (s.step() != SQLITE_ROW)
        fail(QStringLiteral("written"));
    const qint64 id = s.number(0);
    if (s.step() != SQLITE_DONE)
        fail(QStringLiteral("written"));
    return id;
}

bool ClueBank::edit(qint64 id, const QString& answer, const QString& clue) {
    const QString a = bankAnswer(answer);
    const QString c = clue.trimmed();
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
        if (!twin.empty()) {
            // Written the same as another clue: one clue, used as often as both.
            Statement up(db_, "UPDATE clues SET count = count + ?1 WHERE id = ?2");
            up.bind(1, qint64(was.count));
            up.bind(2, twin.front().id);
            if (!up.ok() || up.step() != SQLITE_DONE)
                fail(QStringLiteral("written"));
            remove(id);
            return;
        }
        Statement up(db_, "UPDATE clues SET answer = ?1, length = ?2, clue = ?3 WHERE id = ?4");
        if (!up.ok())
            fail(QStringLiteral("written"));
        up.bind(1, a);
        up.bind(2, qint64(a.size()));
        up.bind(3, c);
        up.bind(4, id);
        if (up.step() != SQLITE_DONE)
            fail(QStringLiteral("written"));
    });
    return found;
}

bool ClueBank::remove(qint64 id) {
    Statement s(db_, "DELETE FROM clues WHERE id = ?1");
    if (!s.ok())
        fail(QStringLiteral("written"));
    s.bind(1, id);
    if (s.step() != SQLITE_DONE)
        fail(QStringLiteral("written"));
    return sqlite3_changes(db_) > 0;
}

std::vector<BankClue> ClueBank::query(const char* sql, const std::function<void(sqlite3_stmt*)>& bind) const {
    Statement s(db_, sql);
    if (!s.ok())
        fail(QStringLiteral("read"));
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
    const QByteArray a = bankAnswer(answer).toUtf8(), c = clue.trimmed().toUtf8();
    return !query("SELECT id, answer, clue, source, date, count FROM clues WHERE answer = ?1 AND clue = ?2",
                  [&](sqlite3_stmt* s) {
                      sqlite3_bind_text(s, 1, a.constData(), int(a.size()), SQLITE_TRANSIENT);
                      sqlite3_bind_text(s, 2, c.constData(), int(c.size()), SQLITE_TRANSIENT);
                  })
                .empty();
}

int ClueBank::size() const {
    Statement s(db_, "SELECT count(*) FROM clues");
    if (!s.ok() || s.step() != SQLITE_ROW)
        fail(QStringLiteral("read"));
    return int(s.number(0));
}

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

std::optional<QString> ClueBank::mostUsed(const QString& answer) const {
    const QString a = bankAnswer(answer);
    const QByteArray u = a.toUtf8();
    const auto found = query("SELECT id, answer, clue, source, date, count FROM clues WHERE length = ?1 AND answer = ?2 "
                             "ORDER BY count DESC, date DESC, clue LIMIT 1",
                             [&](sqlite3_stmt* s) {
                                 sqlite3_bind_int64(s, 1, a.size());
                                 sqlite3_bind_text(s, 2, u.constData(), int(u.size()), SQLITE_TRANSIENT);
                             });
    if (found.empty())
        return std::nullopt;
    return found.front().clue;
}

std::vector<BankClue> ClueBank::all() const {
    return query("SELECT id, answer, clue, source, date, count FROM clues ORDER BY answer, clue", [](sqlite3_stmt*) {});
}

int ClueBank::addPuzzle(const PuzzleRecord& record, const QString& source, const QString& date) {
    int added = 0;
    transaction([&] {
        for (const Entry& e : NumberEntries(record)) {
            // An unfinished word is no answer to learn.
            if (e.clue.isEmpty() || e.word.contains('?') || e.word.contains(' '))
                continue;
            if (add(decodeCp1252(e.word), decodeCp1252(e.clue), source, date))
                ++added;
        }
    });
    return added;
}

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
                    Statement seen(db_, "SELECT modified FROM harvested WHERE path = ?1");
                    seen.bind(1, path);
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
                QString source = QFileInfo(path).fileName();
                const QString byline = decodeCp1252(record.Byline.bytes()).trimmed();
                if (!byline.isEmpty())
                    source += QStringLiteral(" (%1)").arg(byline);
                result.clues += addPuzzle(record, source, QFileInfo(path).lastModified().date().toString(Qt::ISODate));
                ++result.puzzles;
                Statement mark(db_, "INSERT OR REPLACE INTO harvested (path, modified) VALUES (?1, ?2)");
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
    files.removeDuplicates();
    files.sort();
    return files;
}

QString bankDataFile(bool create) {
    QString path = ReadSetting(QStringLiteral("BankDataFile"), "");
    if (path.isEmpty() && create) {
        path = GetSpecialFolder(kFolderAppData) + QStringLiteral("/Quadrel/cluebank.db");
        WriteSetting(QStringLiteral("BankDataFile"), path);
    }
    return path;
}

} // namespace quadrel
