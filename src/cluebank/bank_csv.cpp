#include "bank_csv.h"

#include "cp1252.h"
#include "file_access.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace quadrel {

namespace {

QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString decodeText(const QByteArray& bytes) {
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(view);
    if (!utf8.hasError())
        return text;
    return decodeCp1252(view);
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

std::vector<BankClue> parseBankCsv(const QByteArray& bytes) {
    const QString text = decodeText(bytes);
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false, fieldStarted = false;
    int line = 1, rowLine = 1;
    auto endField = [&] {
        row << field;
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        endField();
        if (!(row.size() == 1 && row.front().isEmpty()))
            rows.push_back(row);
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (quoted) {
            if (ch == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (ch == u'\n')
                    ++line;
                field += ch;
            }
        } else if (ch == u'"' && !fieldStarted) {
            quoted = fieldStarted = true;
        } else if (ch == u',') {
            endField();
        } else if (ch == u'\r' || ch == u'\n') {
            if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
            ++line;
            rowLine = line;
        } else {
            field += ch;
            fieldStarted = true;
        }
    }
    if (quoted)
        throw ClueBankError(QStringLiteral("The quoted field that starts on line %1 is never closed.").arg(rowLine));
    if (fieldStarted || !row.isEmpty())
        endRow();

    std::vector<BankClue> clues;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& f = rows[r];
        if (r == 0 && f.value(0).trimmed().compare(QStringLiteral("answer"), Qt::CaseInsensitive) == 0)
            continue;
        if (f.size() < 2)
            throw ClueBankError(QStringLiteral("Row %1 has no clue: each row needs an answer and a clue.").arg(r + 1));
        BankClue c;
        c.answer = f[0].trimmed();
        c.clue = f[1];
        c.source = f.value(2);
        c.date = f.value(3).trimmed();
        bool ok = false;
        const int count = f.value(4).trimmed().toInt(&ok);
        c.count = ok && count > 0 ? count : 1;
        clues.push_back(c);
    }
    return clues;
}

int exportBankCsv(const ClueBank& bank, const QString& path) {
    const auto clues = bank.all();
    if (const QString problem = writeFileAtomically(path, bankCsv(clues)); !problem.isEmpty())
        throw ClueBankError(writeFailureSentence(path, problem));
    return int(clues.size());
}

int importBankCsv(ClueBank& bank, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ClueBankError(QStringLiteral("%1 cannot be read: %2.")
                                .arg(QDir::toNativeSeparators(path), file.errorString()));
    std::vector<BankClue> clues;
    try {
        clues = parseBankCsv(file.readAll());
    } catch (const ClueBankError& e) {
        throw ClueBankError(QDir::toNativeSeparators(path) + QStringLiteral(": ") + e.message());
    }
    int added = 0;
    bank.transaction([&] {
        for (const BankClue& c : clues)
            if (bank.add(c.answer, c.clue, c.source, c.date, c.count))
                ++added;
    });
    return added;
}

} // namespace quadrel
