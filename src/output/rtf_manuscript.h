#pragma once

#include "puzzle_record.h"

#include <QByteArray>
#include <QString>

namespace quadrel {

// The constructor's name and address as the manuscript prints them.
struct ManuscriptAddress {
    QString name = QStringLiteral("Your Name");
    QString add1 = QStringLiteral("Address 1");
    QString add2 = QStringLiteral("Address 2");
    QString add3 = QStringLiteral("Address 3");
    QString add4; // a fourth line only when set
};

// Name and Add1..Add4 from the settings store, with the manuscript's defaults.
ManuscriptAddress readManuscriptAddress();

// Text for an RTF document in Windows-1252: a backslash or brace is escaped so
// that it shows as itself, an unfilled square's byte 0 becomes a blank;
// everything else, letters above 127 included, stays the byte it is.
QByteArray rtfText(QByteArrayView text);

// The title of a manuscript written to `path`: its file name without the
// folder and the last extension.
QString manuscriptTitle(const QString& path);

// The editor's manuscript in Rich Text Format, Windows-1252 with CR LF line
// ends: header with name, address and the three pieces of the statistics
// line, the across and down clues (quotes curled) with numbers and answers,
// and a second section with the address and the place for the grid picture.
QByteArray RtfManuscript(const PuzzleRecord& record, const QString& title, const QString& statisticsLine,
                         const ManuscriptAddress& address);

} // namespace quadrel
