/*
 * Checks how a window's size is chosen, first as plain arithmetic on given screen sizes, then with
 * real hidden windows on the test display.
 */
#include <gtest/gtest.h>

#include "engine/sdl/SdlWindow.h"
#include "tests/engine/sdl/SdlTestSupport.h"

namespace {

using engine::SdlWindow;
using engine::WindowSize;

TEST(SdlWindowFit, TheDefaultSizeShrinksToTheLargestPortraitSizeThatFits) {
    struct Case {
        const char* screen;
        WindowSize wanted;
        WindowSize available;
        WindowSize expected;
    };
    // Shrunken sizes are whole multiples of 9 x 16. For 1366 x 710 the height allows 710 / 16 = 44
    // steps, giving 396 x 704; for 300 x 2000 the width allows 33, giving 297 x 528. One step is
    // the least.
    const Case cases[] = {
        {"a full HD screen keeps the default", {540, 960}, {1920, 1050}, {540, 960}},
        {"exactly enough room", {540, 960}, {540, 960}, {540, 960}},
        // 768 lines less a 28-line panel and a 30-line title bar.
        {"a 1366 x 768 laptop", {540, 960}, {1366, 710}, {396, 704}},
        {"a narrow area limits the width", {540, 960}, {300, 2000}, {297, 528}},
        {"a wide wish on a small screen", {1200, 500}, {1000, 700}, {387, 688}},
        {"nothing left still opens a window", {540, 960}, {0, 0}, {9, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const WindowSize fitted = SdlWindow::FitSize(c.wanted, c.available);
        EXPECT_EQ(fitted, c.expected) << fitted.width << " x " << fitted.height;
    }
}

class SdlWindowTest : public sdltest::SdlFixture {
protected:
    static engine::SdlWindowSettings Settings(bool fit) {
        engine::SdlWindowSettings settings;
        settings.hidden = true;
        settings.softwareRenderer = true;
        settings.fitToDisplay = fit;
        return settings;
    }
};

TEST_F(SdlWindowTest, TheDefaultWindowFitsTheUsableDisplayAndAnAskedSizeIsKept) {
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    // On a taller display the default might fit unshrunk, and the bounds below would say nothing.
    ASSERT_LT(usable.h, 960) << "the test display is taller than the default window";

    SdlWindow fitted(Settings(true));
    const engine::Vector2 size = fitted.windowSize();
    // The dummy display cannot tell the window's frame: room is kept for a title bar.
    EXPECT_LE(size.y, static_cast<float>(usable.h) - 48);
    EXPECT_LE(size.x, static_cast<float>(usable.w));
    // Heights move in steps of 16, so less than one step may be left unused.
    EXPECT_GT(size.y, static_cast<float>(usable.h) - 48 - 16) << "as large as fits";
    // Cross-multiplied form of width : height = 9 : 16.
    EXPECT_FLOAT_EQ(size.x * 16, size.y * 9);

    // Without fitting, the size stays even though it is taller than the display.
    SdlWindow asked(Settings(false));
    EXPECT_EQ(asked.windowSize(), engine::Vector2(540, 960));
}

}  // namespace
