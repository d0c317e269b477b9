#pragma once

#include "clue_bank.h"

#include <QByteArray>
#include <QString>

namespace quadrel {

// Exchange of a bank as comma-separated values: a header line, then answer,
// clue, source, date and count a line. Fields holding a comma, a quote or a
// line break are quoted, their quotes doubled. Written as UTF-8; a file that
// is not UTF-8 is read as Windows-1252, as older tools write it. A missing
// count is 1.
QByteArray bankCsv(const std::vector<BankClue>& clues);
// Throws ClueBankError naming the line of a malformed file.
std::vector<BankClue> parseBankCsv(const QByteArray& bytes);

// The whole bank to a file, and a file into the bank (one transaction).
// Returns the number of clues; throws ClueBankError.
int exportBankCsv(const ClueBank& bank, const QString& path);
int importBankCsv(ClueBank& bank, const QString& path);

} // namespace quadrel
