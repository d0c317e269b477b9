#include "pdf_writer.h"

#include "page_replay.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace quadrel {

QString writePdf(const PageDocument& document, QIODevice* device, const QString& title) {
    const int dpi = unitsPerInch(document.units);
    QPdfWriter writer(device);
    writer.setCreator(QStringLiteral("Quadrel"));
    writer.setTitle(title);
    writer.setResolution(dpi);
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
        painter.translate(document.margins.left, document.margins.top);
        replayPage(painter, document, i);
        painter.restore();
    }
    if (!painter.end())
        return QStringLiteral("the PDF could not be finished");
    return QString();
}

QString savePdfFile(const PageDocument& document, const QString& path, const QString& title) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    QString error = writePdf(document, &file, title);
    if (error.isEmpty() && file.error() != QFileDevice::NoError)
        error = file.errorString();
    if (!error.isEmpty()) {
        file.cancelWriting();
        return QStringLiteral("cannot write %1: %2").arg(path, error);
    }
    if (!file.commit())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return QString();
}

} // namespace quadrel
