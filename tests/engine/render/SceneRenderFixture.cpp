/*
 * Draws the scenes of the fixture's runtime through a scene renderer and answers questions about
 * the last picture. The window lasts for a suite while the renderer is made anew for each test; if
 * no window opens, SetUp skips with the stored reason. Draw has to run before the pixel lookups
 * and Stats, which only read what it left behind.
 */
#include "SceneRenderFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Window.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/SceneRenderer.h"

namespace Engine::Testing {
namespace {
std::unique_ptr<Window> window;
std::string unavailable;
}  // namespace

// Defined here so the header can hold it by pointer without including the renderer's headers.
struct SceneRenderFixture::Picture {
    std::unique_ptr<SceneRenderer> renderer;
    RgbaImage image;
};

SceneRenderFixture::SceneRenderFixture() : _picture(std::make_unique<Picture>()) {}
// Defaulted here and not in the header, because destroying the unique_ptr needs the complete
// Picture.
SceneRenderFixture::~SceneRenderFixture() = default;

void SceneRenderFixture::SetUpTestSuite() {
    try {
        window = Window::Open({.width = 540, .height = 960, .offscreen = true});
    } catch (const WindowError& error) {
        unavailable = error.what();
    }
}

void SceneRenderFixture::TearDownTestSuite() { window.reset(); }

void SceneRenderFixture::SetUp() {
    if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << unavailable;
    _size = window->GetDrawableSize();
    _picture->renderer = std::make_unique<SceneRenderer>(diagnostics);
}

void SceneRenderFixture::TearDown() {
    // Released while the window is still open, and before the diagnostics are compared, so
    // messages from its destruction count.
    _picture->renderer.reset();
    EXPECT_EQ(diagnostics.str(), "") << "the renderer reported problems";
}

void SceneRenderFixture::Draw() {
    _picture->renderer->Render(runtime, _size);
    _picture->renderer->ReadPixels(_picture->image);
}

glm::u8vec4 SceneRenderFixture::PixelAt(glm::vec2 screenPoint) const {
    const int x = int(std::floor(screenPoint.x)), y = int(std::floor(screenPoint.y));
    EXPECT_TRUE(_picture->image.Contains(x, y)) << "off the picture: " << x << ", " << y;
    return _picture->image.Contains(x, y) ? _picture->image.Pixel(x, y) : glm::u8vec4(0);
}

bool SceneRenderFixture::AnyPixelNear(glm::vec2 screenPoint, int radius, const glm::vec4& color,
                                      int tolerance) const {
    const RgbaImage& image = _picture->image;
    const int cx = int(std::floor(screenPoint.x)), cy = int(std::floor(screenPoint.y));
    // Scans a square, not a circle: radius 2 checks 25 pixels. Those off the picture are passed
    // over, so a point far outside gives false and no failure.
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x)
            if (image.Contains(x, y) && ColorDistance(image.Pixel(x, y), color) <= tolerance) return true;
    return false;
}

const FrameStats& SceneRenderFixture::Stats() const { return _picture->renderer->GetFrameStats(); }

int SceneRenderFixture::ColorDistance(glm::u8vec4 pixel, const glm::vec4& color) {
    int distance = 0;
    for (int c = 0; c < 3; ++c) {
        const int expected = int(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255.0f));
        distance = std::max(distance, std::abs(int(pixel[c]) - expected));
    }
    return distance;
}

}  // namespace Engine::Testing
