/*
 * Feeds small SVG texts to SvgSize::Read and checks either the size it returns or that it explains
 * why there is none, then checks which paths count as SVG. The tables fix the order of precedence:
 * pixel width and height come first, and the viewBox supplies whatever they leave open.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/SvgSize.h"

namespace {

using engine::SvgSize;
using engine::Vector2;

TEST(SvgSize, APictureDeclaresItsSizeInPixelsOrThroughItsViewBox) {
    struct Case {
        const char* what;
        const char* svg;
        Vector2 size;
    };
    // When one side is missing it follows from the viewBox's aspect: width 512 with a 256 by 128
    // box gives 512 * 128 / 256 = 256, and height 64 gives 64 * 256 / 128 = 128. The first two
    // numbers of a viewBox are its origin, so "10,20,300,150" measures 300 by 150.
    const Case cases[] = {
        {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128">)", {256, 128}},
        {"in pixels, with a prolog", "<?xml version=\"1.0\"?>\n<svg width='1080px' height = '1920px'>", {1080, 1920}},
        {"only a viewBox", R"(<svg viewBox="0 0 1080 1920"><rect width="10" height="10"/></svg>)", {1080, 1920}},
        {"viewBox with commas", R"(<svg viewBox="10,20,300,150">)", {300, 150}},
        {"width and the viewBox's aspect", R"(<svg width="512" viewBox="0 0 256 128">)", {512, 256}},
        {"height and the viewBox's aspect", R"(<svg height="64" viewBox="0 0 256 128">)", {128, 64}},
        {"other units give way to the viewBox", R"(<svg width="10cm" height="50%" viewBox="0 0 90 160">)", {90, 160}},
        {"a viewBox attribute of a child is not the picture's",
         R"(<svg width="20" height="30"><symbol viewBox="0 0 5 5"/></svg>)",
         {20, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto size = SvgSize::Read(c.svg, &error);
        ASSERT_TRUE(size.has_value()) << error;
        EXPECT_EQ(*size, c.size);
    }
}

TEST(SvgSize, APictureWithoutAUsableSizeSaysWhy) {
    // Centimetres fail here because no viewBox stands behind them, and "svgx" shows that the whole
    // element name must match, not just its start.
    const char* bad[] = {"<html></html>",
                         "<svg>",
                         R"(<svg width="10cm" height="5cm">)",
                         R"(<svg viewBox="0 0 0 10">)",
                         R"(<svg width="-5" height="5">)",
                         R"(<svgx width="5" height="5">)"};
    for (const char* svg : bad) {
        std::string error;
        EXPECT_FALSE(SvgSize::Read(svg, &error).has_value()) << svg;
        EXPECT_FALSE(error.empty()) << svg;
    }
}

TEST(SvgSize, PicturesAreKnownByTheirExtension) {
    EXPECT_TRUE(SvgSize::IsSvgPath("Rooms/door.svg"));
    EXPECT_TRUE(SvgSize::IsSvgPath("DOOR.SVG"));
    EXPECT_FALSE(SvgSize::IsSvgPath("door.png"));
    EXPECT_FALSE(SvgSize::IsSvgPath("svg"));
}

}  // namespace
