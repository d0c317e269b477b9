/*
 * Checks the screen scaling helpers after setScreenMetrics: sizes scale by screen height or pixels
 * per inch, exact halves round to the even neighbour, and the reference cell size comes from the
 * client height. Each test resets to a default ScreenMetrics so later tests start from defaults.
 */
#include "screen_metrics.h"

#include <gtest/gtest.h>

using namespace quadrel;

TEST(ScreenMetrics, ScalesRoundingHalvesToEven) {
    ScreenMetrics m;
    m.screenHeight = 1080;
    m.pixelsPerInch = 96;
    setScreenMetrics(m);
    EXPECT_EQ(ScaleByScreenHeight(22), 26); // 26.4
    EXPECT_EQ(ScaleByPixelsPerInch(16), 16);

    // A factor of 1.5 at 1350 means a base height of 900, so 1080 above gave 1.2 and 22 × 1.2 =
    // 26.4 rounded to 26.
    m.screenHeight = 1350; // factor 1.5
    m.pixelsPerInch = 144;
    setScreenMetrics(m);
    EXPECT_EQ(ScaleByScreenHeight(5), 8); // 7.5 -> 8
    EXPECT_EQ(ScaleByScreenHeight(3), 4); // 4.5 -> 4
    EXPECT_EQ(ScaleByPixelsPerInch(17), 26); // 25.5 -> 26
    EXPECT_EQ(ScaleByPixelsPerInch(15), 22); // 22.5 -> 22
    setScreenMetrics(ScreenMetrics{});
}

TEST(ScreenMetrics, RoundHalfEvenHandlesNegativeValues) {
    EXPECT_EQ(roundHalfEven(-5, 2), -2);
    EXPECT_EQ(roundHalfEven(-7, 2), -4);
    EXPECT_EQ(roundHalfEven(-8, 3), -3);
    EXPECT_EQ(roundHalfEven(7, -2), -4);
}

TEST(ScreenMetrics, ReferenceCellSizeIsClientHeightLessMenuDiv27) {
    ScreenMetrics m;
    m.fullScreenClientHeight = 830;
    m.menuHeight = 20;
    setScreenMetrics(m);
    EXPECT_EQ(ReferenceCellSize(), 30);
    m.fullScreenClientHeight = 10; // a tiny screen still gives a usable square
    setScreenMetrics(m);
    // (10 − 20) / 27 is below zero, yet the expected size is 1.
    EXPECT_EQ(ReferenceCellSize(), 1);
    setScreenMetrics(ScreenMetrics{});
}
