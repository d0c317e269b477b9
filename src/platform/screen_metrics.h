#pragma once

namespace quadrel {

// Screen facts that layouts scale by. The GUI fills them once at start from the
// primary screen and the style; programs without a display keep the defaults,
// and tests set exact values.
struct ScreenMetrics {
    int screenWidth = 1920;
    int screenHeight = 1080;
    int pixelsPerInch = 96;
    int fullScreenClientHeight = 1017; // available height less a window caption
    int menuHeight = 20;
    int captionHeight = 23;
    int frameThickness = 4;
};

const ScreenMetrics& screenMetrics();
void setScreenMetrics(const ScreenMetrics& metrics);

// n * numerator / denominator rounded to the nearest integer, halves to even.
int roundHalfEven(long long numerator, long long denominator);

// n scaled from a 900-pixel-high screen to this one.
int ScaleByScreenHeight(int n);
// n scaled from 96 pixels per inch to this screen.
int ScaleByPixelsPerInch(int n);
// The nominal side of one grid square: (client height - menu height) div 27.
int ReferenceCellSize();
// The height of a sizing window frame.
int FrameThickness();

} // namespace quadrel
