/*
 * Checks the Windows-1252 conversion both ways, over all 256 bytes, at chosen code points and for
 * characters the code page lacks.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

using namespace vx;

TEST(Cp1252, EveryByteRoundTrips) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    const QString text = cp1252::decode(all);
    // Stops here on a wrong length, since at(b) below needs an index under 256.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(cp1252::encode(text), all);
    EXPECT_TRUE(cp1252::encodable(text));
    // The one-byte form (a gauge's stream) agrees with the whole-text one.
    for (int b = 0; b < 256; ++b) EXPECT_EQ(cp1252::decode(static_cast<char>(b)), text.at(b)) << b;
}

TEST(Cp1252, MapsTheWindowsRange) {
    // Code points from the published windows-1252 table.
    struct Case { unsigned char byte; char16_t cp; };
    // Bytes such as 0x81, which have no character assigned, become the control code of the same
    // number, which lets them round-trip.
    const Case cases[] = {{0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F},
                          {0x90, 0x0090}, {0x9D, 0x009D}, {0x96, 0x2013}, {0x9F, 0x0178},
                          {0xE9, 0x00E9}, {0x02, 0x0002}};
    for (const Case& c : cases) {
        const QString s = cp1252::decode(QByteArray(1, static_cast<char>(c.byte)));
        EXPECT_EQ(s.at(0).unicode(), c.cp) << int(c.byte);
    }
}

TEST(Cp1252, UnmappableCharactersBecomeQuestionMarks) {
    const QString s = QStringLiteral("a\u0101b\u4E2D");
    // One question mark per lost character, so the length stays four.
    EXPECT_EQ(cp1252::encode(s), QByteArray("a?b?"));
    EXPECT_FALSE(cp1252::encodable(s));
}
