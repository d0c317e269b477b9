#pragma once

#include "page_document.h"

#include <QString>

class QIODevice;

namespace quadrel {

// Writes every page of the document as one sheet of a PDF, fonts embedded.
// Empty on success, else what went wrong.
QString writePdf(const PageDocument& document, QIODevice* device, const QString& title);

// The same into a file, written beside it and renamed when complete, so a
// failure leaves no partial file and an existing file intact.
QString savePdfFile(const PageDocument& document, const QString& path, const QString& title);

} // namespace quadrel
