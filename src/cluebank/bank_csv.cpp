/*
 * Writes a clue bank as CSV and reads it back one row at a time. BankCsvReader draws bytes from a
 * Source, which is either a file or memory handed out in pieces. The reader first scans the whole
 * input once with isUtf8 to choose UTF-8 or Windows-1252 for every field, then rewinds, drops a
 * byte-order mark and splits rows in nextRow. next turns each row into a BankClue. importBankCsv
 * feeds each clue to ClueBank::addImported inside addMany, tallies each outcome in BankImport and
 * polls progress every 4096 rows; exportBankCsv writes bankCsv's bytes atomically.
 */
#include "bank_csv.h"

#include "cp1252.h"
#include "file_access.h"

namespace quadrel {

namespace {

// Only text holding a comma, quote, CR or LF is quoted, and its quotes are doubled. For example,
// say "hi" becomes "say ""hi""" and plain text is kept as is.
QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// Whether the whole input is UTF-8, looked at in pieces. A piece is cut
// before the last byte that can start a character, so no character is split;
// the few bytes after the cut go with the next piece.
bool isUtf8(BankCsvReader::Source& source);

} // namespace

// Where the bytes come from: a file, or memory handed out piece by piece.
class BankCsvReader::Source {
public:
    virtual ~Source() = default;
    // Up to `max` bytes: how many, 0 at the end, -1 on a failure (problem() says it).
    virtual qint64 read(char* into, qint64 max) = 0;
    // The input is read twice, once by isUtf8 and once for rows, so rewind must go back to the
    // first byte.
    virtual bool rewind() = 0;
    virtual qint64 size() const = 0;
    virtual QString problem() const { return {}; }
    // This is the size of each read and of the reader's buffer; MemorySource overrides it.
    virtual qint64 piece() const { return kBankCsvPiece; }
};

namespace {

class FileSource : public BankCsvReader::Source {
public:
    // kBankCsvMaxBytes is handed to RegularFileReader along with the path.
    explicit FileSource(const QString& path) : file_(path, kBankCsvMaxBytes) {}
    qint64 read(char* into, qint64 max) override { return file_.read(into, max); }
    bool rewind() override { return file_.rewind(); }
    qint64 size() const override { return file_.size(); }
    QString problem() const override { return file_.status().reason; }

private:
    RegularFileReader file_;
};

class MemorySource : public BankCsvReader::Source {
public:
    // The piece is raised to at least 1. A piece of 0 would make every read return 0, which
    // callers take as the end of input.
    MemorySource(QByteArray bytes, qsizetype piece) : bytes_(std::move(bytes)), piece_(qMax<qsizetype>(piece, 1)) {}
    qint64 read(char* into, qint64 max) override {
        // n is the least of the room asked for, the piece and the bytes left. For 10 bytes with
        // piece 4, reads return 4, 4, 2, then 0 at the end.
        const qsizetype n = qMin<qsizetype>(qMin<qsizetype>(qsizetype(max), piece_), bytes_.size() - at_);
        std::copy_n(bytes_.constData() + at_, n, into);
        at_ += n;
        return n;
    }
    bool rewind() override {
        at_ = 0;
        return true;
    }
    qint64 size() const override { return bytes_.size(); }
    qint64 piece() const override { return piece_; }

private:
    QByteArray bytes_;
    qsizetype piece_;
    qsizetype at_ = 0;
};

// The scan looks back at most four bytes for the last byte that is not a continuation (10xxxxxx).
// Example: a piece ending E2 82 cuts at E2, checks what lies before it, and carries E2 82 into the
// next piece. When all four bytes are continuations, no valid UTF-8 can hold them, so the whole
// piece is checked and fails. At the end (n == 0) everything left is checked, so a character cut
// short at the end of the file makes the answer false.
bool isUtf8(BankCsvReader::Source& source) {
    QByteArray piece;
    QByteArray chunk(qsizetype(source.piece()), Qt::Uninitialized);
    for (;;) {
        const qint64 n = source.read(chunk.data(), chunk.size());
        if (n < 0)
            return false; // the caller reads the failure from the source
        piece.append(chunk.constData(), qsizetype(n));
        qsizetype cut = piece.size();
        if (n > 0) {
            const qsizetype floor = qMax<qsizetype>(0, piece.size() - 4);
            for (qsizetype i = piece.size() - 1; i >= floor; --i) {
                if ((static_cast<unsigned char>(piece[i]) & 0xC0) != 0x80) {
                    cut = i;
                    break;
                }
            }
        }
        if (!QByteArrayView(piece).first(cut).isValidUtf8())
            return false;
        if (n == 0)
            return true;
        piece.remove(0, cut);
    }
}

} // namespace

QByteArray bankCsv(const std::vector<BankClue>& clues) {
    QString out = QStringLiteral("answer,clue,source,date,count\r\n");
    for (const BankClue& c : clues)
        out += QStringList{csvField(c.answer), csvField(c.clue), csvField(c.source), csvField(c.date),
                           QString::number(c.count)}
                   .join(u',') +
               QStringLiteral("\r\n");
    return out.toUtf8();
}

BankCsvReader::BankCsvReader(const QString& path)
    : source_(std::make_unique<FileSource>(path)), name_(displayFileName(path)) {
    start();
}

BankCsvReader::BankCsvReader(QByteArray bytes, qsizetype piece)
    : source_(std::make_unique<MemorySource>(std::move(bytes), piece)) {
    start();
}

BankCsvReader::~BankCsvReader() = default;

void BankCsvReader::start() {
    // The size is taken before the scan, which reads the whole input once. A failed rewind, or a
    // read failure recorded by the source, throws with the file's name; a memory source never
    // fails either way.
    size_ = source_->size();
    utf8_ = isUtf8(*source_);
    if (!source_->rewind() || !source_->problem().isEmpty())
        throw ClueBankError(QStringLiteral("The file '%1' cannot be read: %2.").arg(name_, source_->problem()));
    // A byte-order mark is no part of the text, whichever way the rest reads.
    QByteArray head;
    // Up to three bytes are drawn through refill. If they are not the UTF-8 mark, they are put
    // back in front of the rest of the buffer. For inputs shorter than three bytes, head holds all
    // of them.
    while (head.size() < 3 && (at_ < buffer_.size() || refill()))
        head += buffer_[at_++];
    if (head != "\xEF\xBB\xBF") {
        buffer_ = head + buffer_.mid(at_);
        at_ = 0;
    }
}

void BankCsvReader::fail(const QString& message) const {
    if (!name_.isEmpty())
        throw ClueBankError(QStringLiteral("The file '%1' cannot be imported: %2.").arg(name_, message));
    throw ClueBankError(message.front().toUpper() + message.mid(1) + u'.');
}

bool BankCsvReader::refill() {
    // The buffer shrinks to the count actually read, so at_ == buffer_.size() always means it is
    // used up. consumed_ is what position() reports for progress.
    buffer_.resize(qsizetype(source_->piece()));
    const qint64 n = source_->read(buffer_.data(), buffer_.size());
    if (n < 0)
        throw ClueBankError(QStringLiteral("The file '%1' cannot be read: %2.").arg(name_, source_->problem()));
    buffer_.resize(qsizetype(n));
    at_ = 0;
    consumed_ += n;
    return n > 0;
}

// One row as its fields' bytes: the syntax is all ASCII, so it is found the
// same in UTF-8 and in Windows-1252.
bool BankCsvReader::nextRow(QList<QByteArray>& fields) {
    // The row is read byte by byte with these flags. quoted means inside quotes. quoteInQuotes
    // means a quote was seen there, and the next byte decides whether it is a doubled quote or the
    // closing one. started means the field already has content, so a later quote is plain text.
    // Example: "a""b",c gives the fields a"b and c.
    fields.clear();
    QByteArray field;
    bool quoted = false, quoteInQuotes = false, started = false, any = false;
    const qint64 rowLine = line_;
    qint64 rowBytes = 0;
    for (;;) {
        // At the end of input, a quote still pending means the field was closed; an open quote
        // without one is an error. A last row without a line break is still returned when any byte
        // was seen.
        if (at_ == buffer_.size() && !refill()) {
            if (quoted && !quoteInQuotes)
                fail(QStringLiteral("the quoted field that starts on line %1 is never closed").arg(rowLine));
            if (any)
                fields << field;
            return any;
        }
        const char ch = buffer_[at_++];
        // afterCr_ outlives the call, so a CR that ended the previous row swallows the LF after
        // it, even across a buffer seam. CRLF therefore ends one row, not two.
        if (afterCr_) {
            afterCr_ = false;
            if (ch == '\n')
                continue;
        }
        any = true;
        // Every byte counts, quoted line breaks included. A file of zeros therefore fails here as
        // one endless row, once it passes 64 KB.
        if (++rowBytes > kBankCsvMaxRowBytes)
            fail(QStringLiteral("line %1 is longer than %2 KB, which no row of clues is")
                     .arg(rowLine)
                     .arg(kBankCsvMaxRowBytes / 1024));
        if (quoted) {
            if (quoteInQuotes) {
                quoteInQuotes = false;
                if (ch == '"') {
                    field += '"';
                    continue;
                }
                // The byte after a closing quote is read as unquoted text. Because started stays
                // true, "ab"c, yields abc.
                quoted = false; // the field's closing quote: what follows is read as unquoted
            } else {
                if (ch == '"')
                    quoteInQuotes = true;
                else
                    field += ch;
                // Line breaks inside quotes still advance line_, so later messages name the real
                // line, while rowLine keeps the row's first line.
                if (ch == '\n')
                    ++line_;
                continue;
            }
        }
        if (ch == '"' && !started) {
            quoted = started = true;
        } else if (ch == ',') {
            fields << field;
            field.clear();
            started = false;
        } else if (ch == '\r' || ch == '\n') {
            afterCr_ = ch == '\r';
            ++line_;
            fields << field;
            return true;
        } else {
            field += ch;
            started = true;
        }
    }
}

bool BankCsvReader::next(BankClue& clue) {
    QList<QByteArray> fields;
    for (;;) {
        // The line is taken before nextRow, because nextRow advances line_ past the row.
        const qint64 rowLine = line_;
        if (!nextRow(fields))
            return false;
        // A blank line does not use up the chance of a header: only the first non-blank row is
        // tested.
        if (fields.size() == 1 && fields.front().isEmpty())
            continue; // a blank line
        auto text = [&](qsizetype i) {
            const QByteArray bytes = fields.value(i);
            // Every field is decoded by the single choice made in start, either UTF-8 or
            // Windows-1252 for the whole file.
            return utf8_ ? utf8Text(bytes) : decodeCp1252(bytes);
        };
        const bool first = headerPossible_;
        headerPossible_ = false;
        if (first && text(0).trimmed().compare(QStringLiteral("answer"), Qt::CaseInsensitive) == 0)
            continue;
        // Fields past the end read as empty through value(i), so only the answer and clue are
        // required.
        if (fields.size() < 2)
            fail(QStringLiteral("line %1 has no clue: each row needs an answer and a clue").arg(rowLine));
        clue = BankClue();
        clue.answer = text(0).trimmed();
        clue.clue = text(1);
        clue.source = text(2);
        clue.date = text(3).trimmed();
        bool ok = false;
        const int count = text(4).trimmed().toInt(&ok);
        // A missing, non-numeric, zero or negative count becomes 1; " 3 " gives 3 and "x" gives 1.
        clue.count = ok && count > 0 ? count : 1;
        return true;
    }
}

std::vector<BankClue> parseBankCsv(const QByteArray& bytes) {
    // Memory input with the default piece, so an error message names the line but not a file.
    BankCsvReader reader(bytes);
    std::vector<BankClue> clues;
    BankClue clue;
    while (reader.next(clue))
        clues.push_back(clue);
    return clues;
}

QString bankImportReport(const BankImport& done) {
    // The plural is chosen by rows, e.g. "1 clue read" but "2 clues read". Skipped rows are
    // mentioned only when there are any.
    QString text = QStringLiteral("%1 clue%2 read: %3 new, %4 counted again, %5 already in the bank")
                       .arg(done.rows)
                       .arg(done.rows == 1 ? "" : "s")
                       .arg(done.added)
                       .arg(done.counted)
                       .arg(done.known);
    if (done.skipped > 0)
        text += QStringLiteral(", %1 without an answer or a clue (not kept)").arg(done.skipped);
    return text;
}

int exportBankCsv(const ClueBank& bank, const QString& path) {
    // The whole bank is loaded into memory, then written in one atomic step. A write problem
    // throws.
    const auto clues = bank.all();
    if (const QString problem = writeFileAtomically(path, bankCsv(clues)); !problem.isEmpty())
        throw ClueBankError(writeFailureSentence(path, problem));
    return int(clues.size());
}

namespace {
// Thrown out of the work passed to addMany, this unwinds its transaction so the rollback drops
// every row added. It is caught below, and the result keeps only cancelled = true with every count
// zero.
struct Cancelled {};
} // namespace

BankImport importBankCsv(ClueBank& bank, const QString& path, const std::function<bool(qint64, qint64)>& progress) {
    // Opening outside the try lets a file that cannot be opened or read throw its ClueBankError to
    // the caller.
    BankCsvReader reader(path);
    BankImport result;
    try {
        bank.addMany([&] {
            BankClue clue;
            while (reader.next(clue)) {
                ++result.rows;
                switch (bank.addImported(clue)) {
                case ImportedClue::Added: ++result.added; break;
                case ImportedClue::Counted: ++result.counted; break;
                case ImportedClue::Known: ++result.known; break;
                case ImportedClue::Skipped: ++result.skipped; break;
                }
                // Every 4096 rows, progress gets the bytes read so far and the file's size. A
                // false return cancels the import.
                if (progress && result.rows % 4096 == 0 && !progress(reader.position(), reader.size()))
                    throw Cancelled();
            }
        });
    } catch (const Cancelled&) {
        return BankImport{.cancelled = true};
    }
    // The closing call reports completion, and is reached only when the import was not cancelled.
    if (progress)
        progress(reader.size(), reader.size());
    return result;
}

} // namespace quadrel
