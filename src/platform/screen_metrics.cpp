/*
 * Holds one process-wide ScreenMetrics, a function-local static that setScreenMetrics overwrites
 * and every scaler reads, and scales layout sizes from reference screens by exact integer
 * arithmetic that rounds halves to even.
 */
#include "screen_metrics.h"

namespace quadrel {

namespace {
ScreenMetrics& current() {
    static ScreenMetrics metrics;
    return metrics;
}
} // namespace

const ScreenMetrics& screenMetrics() { return current(); }
void setScreenMetrics(const ScreenMetrics& metrics) { current() = metrics; }

int roundHalfEven(long long numerator, long long denominator) {
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    long long q = numerator / denominator;
    long long r = numerator % denominator;
    if (r < 0) { // make the remainder non-negative so q is the floor
        r += denominator;
        --q;
    }
    // Example: 3*1350/900 = 4.5 gives q=4, which is even and stays 4; 1*1350/900 = 1.5 gives q=1,
    // which is odd and becomes 2.
    if (2 * r > denominator || (2 * r == denominator && (q % 2 != 0)))
        ++q;
    return int(q);
}

int ScaleByScreenHeight(int n) { return roundHalfEven(1LL * n * current().screenHeight, 900); }

int ScaleByPixelsPerInch(int n) { return roundHalfEven(1LL * n * current().pixelsPerInch, 96); }

int ReferenceCellSize() {
    // With the defaults, (1017-20)/27 = 36; a tiny or odd client height still gives at least 1.
    const int size = (current().fullScreenClientHeight - current().menuHeight) / 27;
    return size > 0 ? size : 1;
}

int FrameThickness() { return current().frameThickness; }

} // namespace quadrel
