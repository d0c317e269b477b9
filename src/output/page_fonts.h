#pragma once

#include "page_document.h"

#include <QFont>
#include <QPaintDevice>

namespace quadrel {

// The Qt font that draws `font` of a document laid out at `documentDpi` units
// per inch on a device of `deviceDpi` dots per inch, once the painter scales
// document units to device dots. Measuring and every replay use it, so text
// keeps the widths it was laid out with.
QFont qtPageFont(const PageFont& font, int documentDpi, int deviceDpi);

// A paint device that only measures: text metrics at a given resolution, so one
// device unit is one twip (1440) or one tenth of a millimetre (254).
class MeasuringDevice : public QPaintDevice {
public:
    explicit MeasuringDevice(int dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int dpi_;
};

} // namespace quadrel
