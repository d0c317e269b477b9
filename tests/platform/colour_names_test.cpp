/*
 * Tests the conversion between colour texts and QColor in both directions: standard names, system
 * names, hexadecimal and decimal numbers, and the rejection of other text. Hex numbers are read as
 * $00BBGGRR, with blue in the high byte and red in the low one. System names follow the
 * application palette rather than fixed values. colourToName writes a standard name where one
 * matches and a hex number otherwise, and what it writes reads back to the same colour. Bad text
 * must throw ColourNameError with the text quoted.
 */
#include "colour_names.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

using namespace quadrel;

TEST(ColourNames, ReadsStandardNamesAndNumbers) {
    // Name matching ignores case. "$00FF8000" reads as blue FF, green 80, red 00, giving 0x0080FF,
    // and decimal "255" fills only the low byte, which is red.
    const struct {
        const char* text;
        QRgb rgb;
    } cases[] = {
        {"clBlack", 0x000000},   {"clWhite", 0xFFFFFF},   {"clYellow", 0xFFFF00},  {"clMaroon", 0x800000},
        {"clGreen", 0x008000},   {"clOlive", 0x808000},   {"clNavy", 0x000080},    {"clPurple", 0x800080},
        {"clTeal", 0x008080},    {"clGray", 0x808080},    {"clSilver", 0xC0C0C0},  {"clRed", 0xFF0000},
        {"clLime", 0x00FF00},    {"clBlue", 0x0000FF},    {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF},
        {"CLYELLOW", 0xFFFF00},  {"$00FF8000", 0x0080FF}, // blue, green, red
        {"$000000FF", 0xFF0000}, {"$00c0dcc0", 0xC0DCC0}, {"255", 0xFF0000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Alpha is masked off, so only the red, green and blue channels are compared.
        EXPECT_EQ(colourFromName(QString::fromLatin1(c.text)).rgb() & 0xFFFFFF, c.rgb);
    }
}

TEST(ColourNames, SystemNamesFollowThePalette) {
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(colourFromName(QStringLiteral("clBtnFace")).rgb(),
              palette.color(QPalette::Active, QPalette::Button).rgb());
    EXPECT_EQ(colourFromName(QStringLiteral("clWindow")).rgb(),
              palette.color(QPalette::Active, QPalette::Base).rgb());
    EXPECT_EQ(colourFromName(QStringLiteral("clHighlight")).rgb(),
              palette.color(QPalette::Active, QPalette::Highlight).rgb());
    // clInactiveCaption takes the Window role from the Inactive colour group, unlike the others,
    // which use the Active group.
    EXPECT_EQ(colourFromName(QStringLiteral("clInactiveCaption")).rgb(),
              palette.color(QPalette::Inactive, QPalette::Window).rgb());
    // The same colour by its system number.
    EXPECT_EQ(colourFromName(QStringLiteral("$FF00000F")), colourFromName(QStringLiteral("clBtnFace")));
    // -16777201 is 0xFF00000F read as a signed 32-bit value (4278190095 minus 2^32), so decimal
    // and hex forms of a system number agree.
    EXPECT_EQ(colourFromName(QStringLiteral("-16777201")), colourFromName(QStringLiteral("clBtnFace")));
}

TEST(ColourNames, WritesStandardNamesElseHexNumbers) {
    EXPECT_EQ(colourToName(QColor(0, 0, 0)), QStringLiteral("clBlack"));
    EXPECT_EQ(colourToName(QColor(255, 255, 0)), QStringLiteral("clYellow"));
    EXPECT_EQ(colourToName(QColor(0xC0, 0xC0, 0xC0)), QStringLiteral("clSilver"));
    // Orange (FF, 80, 00) has no standard name, so it is written as $000080FF, with red in the
    // lowest byte.
    EXPECT_EQ(colourToName(QColor(0xFF, 0x80, 0x00)), QStringLiteral("$000080FF"));
    // The alpha of 100 is dropped, and the top byte is written as 00.
    EXPECT_EQ(colourToName(QColor(0x12, 0xAB, 0xEF, 100)), QStringLiteral("$00EFAB12"));
    // Each of these colours, written and read back, must compare equal to the colour it started
    // from.
    for (const QColor c : {QColor(1, 2, 3), QColor(Qt::red), QColor(0xA6, 0xCA, 0xF0)})
        EXPECT_EQ(colourFromName(colourToName(c)), c);
}

// Each text must throw ColourNameError whose message contains the text in single quotes, even the
// empty one, which gives a pair of quotes.
TEST(ColourNames, RejectsTextThatIsNoColour) {
    for (const char* text : {"clBlak", "", "$", "$GG000000", "$100000000", "yellow", "$FF0000FF"}) {
        SCOPED_TRACE(text);
        try {
            colourFromName(QString::fromLatin1(text));
            // This is reached only when no exception was thrown; an exception of another type
            // would propagate and fail the test.
            ADD_FAILURE() << "accepted";
        } catch (const ColourNameError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("'") + text + "'"), std::string::npos)
                << e.what();
        }
    }
}
