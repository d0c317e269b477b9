#pragma once

#include "page_document.h"

class QPainter;

namespace quadrel {

// Paints one recorded page. The painter's transform maps document units to
// the device, with the origin at the printable area's top-left corner; fonts
// are sized for the painter's device, so a preview, a printer and a PDF writer
// all show the page as it was measured.
void replayPage(QPainter& painter, const PageDocument& document, int pageIndex);

} // namespace quadrel
