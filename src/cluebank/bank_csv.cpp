#include "bank_csv.h"

#include "cp1252.h"
#include "file_access.h"

namespace quadrel {

namespace {

constexpr qint64 kChunk = 256 * 1024;

QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

bool startsWithBom(QByteArrayView bytes) { return bytes.startsWith("\xEF\xBB\xBF"); }

// Whether the whole file is UTF-8, looked at in pieces. A piece is cut before
// the last byte that can start a character, so no character is split; the
// few bytes after the cut go with the next piece.
bool fileIsUtf8(RegularFileReader& file) {
    QByteArray piece;
    std::unique_ptr<char[]> chunk(new char[kChunk]);
    for (;;) {
        const qint64 n = file.read(chunk.get(), kChunk);
        if (n < 0)
            return false; // the caller reads the failure from the file
        piece.append(chunk.get(), qsizetype(n));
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
    : file_(std::make_unique<RegularFileReader>(path, kBankCsvMaxBytes)), name_(displayFileName(path)) {
    if (file_->ok()) {
        size_ = file_->size();
        utf8_ = fileIsUtf8(*file_);
        file_->rewind();
    }
    if (!file_->ok())
        throw ClueBankError(QStringLiteral("The file '%1' cannot be read: %2.").arg(name_, file_->status().reason));
    if (refill() && startsWithBom(buffer_))
        at_ = 3;
}

BankCsvReader::BankCsvReader(QByteArray bytes) : buffer_(std::move(bytes)), size_(buffer_.size()) {
    consumed_ = size_;
    if (startsWithBom(buffer_))
        at_ = 3;
    utf8_ = QByteArrayView(buffer_).sliced(at_).isValidUtf8();
}

BankCsvReader::~BankCsvReader() = default;

void BankCsvReader::fail(const QString& message) const {
    if (!name_.isEmpty())
        throw ClueBankError(QStringLiteral("The file '%1' cannot be imported: %2.").arg(name_, message));
    throw ClueBankError(message.front().toUpper() + message.mid(1) + u'.');
}

bool BankCsvReader::refill() {
    if (!file_)
        return false;
    buffer_.resize(kChunk);
    const qint64 n = file_->read(buffer_.data(), kChunk);
    if (n < 0)
        throw ClueBankError(QStringLiteral("The file '%1' cannot be read: %2.").arg(name_, file_->status().reason));
    buffer_.resize(qsizetype(n));
    at_ = 0;
    consumed_ += n;
    return n > 0;
}

// One row as its fields' bytes: the syntax is all ASCII, so it is found the
// same in UTF-8 and in Windows-1252.
bool BankCsvReader::nextRow(QList<QByteArray>& fields) {
    fields.clear();
    QByteArray field;
    bool quoted = false, quoteInQuotes = false, started = false, any = false;
    const int rowLine = line_;
    qint64 rowBytes = 0;
    for (;;) {
        if (at_ == buffer_.size() && !refill()) {
            if (quoted && !quoteInQuotes)
                fail(QStringLiteral("the quoted field that starts on line %1 is never closed").arg(rowLine));
            if (any)
                fields << field;
            return any;
        }
        const char ch = buffer_[at_++];
        if (afterCr_) {
            afterCr_ = false;
            if (ch == '\n')
                continue;
        }
        any = true;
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
                quoted = false; // the field's closing quote: what follows is read as unquoted
            } else {
                if (ch == '"')
                    quoteInQuotes = true;
                else
                    field += ch;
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
        const int rowLine = line_;
        if (!nextRow(fields))
            return false;
        if (fields.size() == 1 && fields.front().isEmpty())
            continue; // a blank line
        auto text = [&](qsizetype i) {
            const QByteArray bytes = fields.value(i);
            return utf8_ ? QString::fromUtf8(bytes) : decodeCp1252(bytes);
        };
        const bool first = headerPossible_;
        headerPossible_ = false;
        if (first && text(0).trimmed().compare(QStringLiteral("answer"), Qt::CaseInsensitive) == 0)
            continue;
        if (fields.size() < 2)
            fail(QStringLiteral("line %1 has no clue: each row needs an answer and a clue").arg(rowLine));
        clue = BankClue();
        clue.answer = text(0).trimmed();
        clue.clue = text(1);
        clue.source = text(2);
        clue.date = text(3).trimmed();
        bool ok = false;
        const int count = text(4).trimmed().toInt(&ok);
        clue.count = ok && count > 0 ? count : 1;
        return true;
    }
}

std::vector<BankClue> parseBankCsv(const QByteArray& bytes) {
    BankCsvReader reader(bytes);
    std::vector<BankClue> clues;
    BankClue clue;
    while (reader.next(clue))
        clues.push_back(clue);
    return clues;
}

QString bankImportReport(const BankImport& done) {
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
    const auto clues = bank.all();
    if (const QString problem = writeFileAtomically(path, bankCsv(clues)); !problem.isEmpty())
        throw ClueBankError(writeFailureSentence(path, problem));
    return int(clues.size());
}

namespace {
struct Cancelled {};
} // namespace

BankImport importBankCsv(ClueBank& bank, const QString& path, const std::function<bool(qint64, qint64)>& progress) {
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
                if (progress && result.rows % 4096 == 0 && !progress(reader.position(), reader.size()))
                    throw Cancelled();
            }
        });
    } catch (const Cancelled&) {
        return BankImport{.cancelled = true};
    }
    if (progress)
        progress(reader.size(), reader.size());
    return result;
}

} // namespace quadrel
