/*
 * Writes a PageDocument as a PDF whose sheets match the document's sheet, at one device unit per
 * document unit. writePdf replays each page onto a QPdfWriter after shifting the origin by the
 * document's margins. savePdfFile builds the whole PDF in memory with writePdf, then passes the
 * bytes to writeFileAtomically.
 */
#include "pdf_writer.h"

#include "file_access.h"
#include "page_replay.h"

#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

namespace quadrel {

QString writePdf(const PageDocument& document, QIODevice* device, const QString& title) {
    const int dpi = unitsPerInch(document.units);
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Quadrel"));
    writer.setTitle(title);
    // A resolution equal to the document's units per inch makes one PDF device unit one document
    // unit, so no painter scale is needed.
    writer.setResolution(dpi);
    // A Letter document in tenths of a millimetre, 2159 by 2794, gives 8.5 by 11 inches.
    writer.setPageSize(QPageSize(QSizeF(double(document.width) / dpi, double(document.height) / dpi),
                                 QPageSize::Inch, QString(), QPageSize::FuzzyMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));

    QPainter painter;
    if (!painter.begin(&writer))
        return QStringLiteral("the PDF could not be started");
    const auto pages = int(document.pages.size());
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !writer.newPage())
            return QStringLiteral("the PDF could not take page %1").arg(i + 1);
        painter.save();
        // With zero page margins the origin is the sheet corner, so the document's margins move it
        // to the printable origin that the coordinates start from.
        painter.translate(document.margins.left, document.margins.top);
        replayPage(painter, document, i);
        painter.restore();
    }
    if (!painter.end())
        return QStringLiteral("the PDF could not be finished");
    return QString();
}

QString savePdfFile(const PageDocument& document, const QString& path, const QString& title) {
    // Made whole in memory first: the file is then written (and a full disk
    // seen) in one checked step that leaves an older file whole on failure.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (const QString error = writePdf(document, &buffer, title); !error.isEmpty())
        return error;
    buffer.close();
    if (const QString error = writeFileAtomically(path, bytes); !error.isEmpty())
        return error;
    return QString();
}

} // namespace quadrel
