// Twips and settings-file colours.

#include "platform/bgrcolor.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

TEST(Twips, ToAndFromPixels) {
    struct Case {
        int twips, dpi, pixels;
    };
    for (const Case c : {
             Case{1440, 96, 96},
             Case{800, 96, 53}, // 53.3
             Case{600, 96, 40},
             Case{4000, 120, 333}, // 333.3
             Case{1, 96, 1},       // a shown column never rounds away to nothing
             Case{0, 96, 0},
             Case{-15, 96, 0},
         }) {
        EXPECT_EQ(vx::twipsToPixels(c.twips, c.dpi), c.pixels) << c.twips << " at " << c.dpi;
    }
    // Whole pixels survive the way there and back at the common resolutions.
    for (int dpi : {72, 96, 120, 144, 192})
        for (int px : {1, 13, 53, 267, 1000})
            EXPECT_EQ(vx::twipsToPixels(vx::pixelsToTwips(px, dpi), dpi), px) << px << "@" << dpi;
    EXPECT_EQ(vx::pixelsToTwips(96, 96), 1440);
}

TEST(BgrColor, RedInTheLowByte) {
    struct Case {
        int32_t bgr;
        QColor color;
    };
    for (const Case& c : {
             Case{0x000000FF, QColor(255, 0, 0)},
             Case{0x00FF0000, QColor(0, 0, 255)},
             Case{0x00C0C0FF, QColor(255, 192, 192)},
             Case{0x003030FF, QColor(255, 48, 48)},
             Case{0, QColor(0, 0, 0)},
         }) {
        EXPECT_EQ(vx::colorFromBgr(c.bgr), c.color) << std::hex << c.bgr;
        EXPECT_EQ(vx::bgrFromColor(c.color), c.bgr) << std::hex << c.bgr;
    }
    // The high byte carries no colour.
    EXPECT_EQ(vx::colorFromBgr(static_cast<int32_t>(0x80E0E0E0u)), QColor(224, 224, 224));
}
