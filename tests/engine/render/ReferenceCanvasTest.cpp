// The interface's reference canvas fitted to screens of other shapes.
#include <gtest/gtest.h>

#include "engine/ui/ReferenceCanvas.h"

namespace Engine {
namespace {

struct FitCase {
    const char* screen;
    glm::vec2 screenSize;
    glm::vec4 rect;  // canvas: x, y from the top-left, width, height
    glm::vec2 min;   // screen: bottom-left corner, origin bottom-left
    glm::vec2 size;
};

TEST(ReferenceCanvas, FitsWholeAndCentredAndTurnsTopDownRectsIntoBottomUpPixels) {
    const FitCase cases[] = {
        {"the default window, half the canvas", {540, 960}, {0, 0, 1080, 1920}, {0, 0}, {540, 960}},
        {"a rect near the top-left", {540, 960}, {100, 200, 300, 400}, {50, 660}, {150, 200}},
        {"a square window fits by height, centred across",
         {1080, 1080},
         {0, 0, 1080, 1920},
         {236.25f, 0},
         {607.5f, 1080}},
        {"a tall phone fits by width, centred up and down",
         {1080, 2400},
         {0, 1820, 1080, 100},
         {0, 240},
         {1080, 100}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.screen);
        const ScreenRect rect = ReferenceCanvas(c.screenSize).ToScreen(c.rect);
        EXPECT_FLOAT_EQ(rect.min.x, c.min.x);
        EXPECT_FLOAT_EQ(rect.min.y, c.min.y);
        EXPECT_FLOAT_EQ(rect.size.x, c.size.x);
        EXPECT_FLOAT_EQ(rect.size.y, c.size.y);
        // A tap on the rect's top-left corner lands on the canvas at the rect's x, y.
        const glm::vec2 back = ReferenceCanvas(c.screenSize).ToCanvas({rect.min.x, rect.min.y + rect.size.y});
        EXPECT_NEAR(back.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(back.y, c.rect.y, 1e-3f);
    }
}

}  // namespace
}  // namespace Engine
