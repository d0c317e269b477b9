#pragma once

#include "clue_bank.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace quadrel {

// Exchange of a bank as comma-separated values: a header line, then answer,
// clue, source, date and count a line. Fields holding a comma, a quote or a
// line break are quoted, their quotes doubled. Written as UTF-8; a file that
// is not UTF-8 is read as Windows-1252, as older tools write it. A missing
// count is 1.
QByteArray bankCsv(const std::vector<BankClue>& clues);
// Throws ClueBankError naming the line of a malformed file.
std::vector<BankClue> parseBankCsv(const QByteArray& bytes);

// What a file may be: far more than any bank holds, little enough to read
// without a second thought. A row (with its quoted line breaks) is a clue,
// never near this long; a file of zeros is one endless row.
inline constexpr qint64 kBankCsvMaxBytes = qint64(2) << 30;
inline constexpr qint64 kBankCsvMaxRowBytes = 64 * 1024;
// A file is read this many bytes at a time.
inline constexpr qsizetype kBankCsvPiece = 256 * 1024;

// The clues of a bank file, read one row at a time so that a file of any
// allowed size takes little memory.
class BankCsvReader {
public:
    // Opens the file at `path` (by the bytes of its name) as every input is
    // opened: only a regular file of at most kBankCsvMaxBytes is read, nothing
    // blocks. Throws ClueBankError naming the file.
    explicit BankCsvReader(const QString& path);
    // Reads bytes already in memory, taken `piece` bytes at a time as a file
    // would be (small pieces test the seams between them).
    explicit BankCsvReader(QByteArray bytes, qsizetype piece = kBankCsvPiece);
    ~BankCsvReader();
    BankCsvReader(const BankCsvReader&) = delete;
    BankCsvReader& operator=(const BankCsvReader&) = delete;

    // The next clue; false after the last. Throws ClueBankError naming the
    // line of a malformed row (and the file, when reading one).
    bool next(BankClue& clue);
    // How many bytes are read of how many.
    qint64 position() const { return consumed_; }
    qint64 size() const { return size_; }

    class Source;

private:
    void start();
    bool nextRow(QList<QByteArray>& fields);
    bool refill();
    [[noreturn]] void fail(const QString& message) const;

    std::unique_ptr<Source> source_;
    QString name_; // for messages; empty for bytes in memory
    QByteArray buffer_;
    qsizetype at_ = 0;
    qint64 consumed_ = 0;
    qint64 size_ = 0;
    bool utf8_ = true;
    bool headerPossible_ = true;
    bool afterCr_ = false; // a row ended on CR: an LF next is part of its end
    qint64 line_ = 1; // 2 GB of line breaks count past an int
};

// What an import did, row by row.
struct BankImport {
    int rows = 0;    // clue rows read
    int added = 0;   // new to the bank
    int counted = 0; // known, counted again for new uses
    int known = 0;   // known with these uses already counted
    int skipped = 0; // without an answer or a clue
    bool cancelled = false;
    friend bool operator==(const BankImport&, const BankImport&) = default;
};

// "3 clues read: 1 new, 1 counted again, 1 already in the bank", and the
// rows skipped.
QString bankImportReport(const BankImport& done);

// The whole bank to a file. Returns the number of clues; throws ClueBankError.
int exportBankCsv(const ClueBank& bank, const QString& path);
// A file into the bank as one transaction: all of it is kept or none.
// `progress(done, total)` in bytes of the file; returning false cancels and
// changes nothing. Throws ClueBankError.
BankImport importBankCsv(ClueBank& bank, const QString& path,
                         const std::function<bool(qint64, qint64)>& progress = {});

} // namespace quadrel
