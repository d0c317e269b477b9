/*
 * Tests the code page 1252 conversions: single characters both ways, whole strings with a strict
 * encoder that fails on any unmappable character, and a lossy encoder that substitutes '?'.
 * keepCp1252 splits pasted text into the part the code page holds, its bytes, and the characters
 * it had to drop.
 */
#include "cp1252.h"

#include <gtest/gtest.h>

using namespace quadrel;

TEST(Cp1252, EveryByteRoundTripsThroughUnicode) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = decodeCp1252(all);
    // Every byte decodes to exactly one UTF-16 unit, and encoding gives back the same bytes, so
    // the mapping is one-to-one over all 256 bytes.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encodeCp1252(text), all);
}

TEST(Cp1252, MapsTheTypographicRangeAndRefusesWhatItCannotHold) {
    EXPECT_EQ(cp1252ToUnicode(0x80), u'\u20AC'); // euro
    EXPECT_EQ(cp1252ToUnicode(0x8A), u'\u0160'); // S caron
    EXPECT_EQ(cp1252ToUnicode(0xC4), u'\u00C4'); // A diaeresis
    EXPECT_EQ(unicodeToCp1252(U'\u0153'), 0x9C);
    EXPECT_EQ(unicodeToCp1252(U'\u0416'), -1); // Cyrillic
    EXPECT_FALSE(encodeCp1252(QStringLiteral("Zhe \u0416")).has_value());
    // The emoji is a surrogate pair but yields a single '?', so substitution counts code points,
    // not UTF-16 units.
    EXPECT_EQ(encodeCp1252Lossy(QStringLiteral("a\u0416\U0001F600b")), QByteArray("a??b"));
}

// A paste keeps what the code page holds and says what it left out.
TEST(Cp1252, KeepsWhatTheCodePageHoldsAndNamesEachCharacterLeftOutOnce) {
    // leftOut lists each dropped character once, in order of first appearance: the doubled Zhe
    // appears once, and the emoji then the CJK character appear in that order.
    const struct {
        QString pasted;
        QString kept;
        QString leftOut;
    } cases[] = {
        {QStringLiteral("Caf\u00E9 \u2014 \u20AC5"), QStringLiteral("Caf\u00E9 \u2014 \u20AC5"), QString()},
        {QStringLiteral("Zhe \u0416 and \u0416!"), QStringLiteral("Zhe  and !"), QStringLiteral("\u0416")},
        {QStringLiteral("\U0001F600a\u4E2D\U0001F600"), QStringLiteral("a"), QStringLiteral("\U0001F600\u4E2D")},
        {QString(), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        const Cp1252Kept result = keepCp1252(c.pasted);
        EXPECT_EQ(result.kept, c.kept);
        EXPECT_EQ(result.leftOut, c.leftOut);
        // The bytes must decode to exactly the kept text, so the two never disagree.
        EXPECT_EQ(decodeCp1252(result.bytes), c.kept);
    }
}
