/*
 * Opens one offscreen window for a whole test suite and gives each test a fresh renderer, so tests
 * share the GL context but no renderer. If the window cannot open, the error text is kept and
 * SetUp skips each test with it. A test fills `frame`, calls RenderImage, then finds pixels
 * through the projection of that same camera.
 */
#include "RenderFixture.h"

#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine::Testing {

std::unique_ptr<Window> RenderFixture::window;
std::string RenderFixture::unavailable;

void RenderFixture::SetUpTestSuite() {
    try {
        window = Window::Open({.offscreen = true});
    } catch (const WindowError& error) {
        unavailable = error.what();
    }
}

void RenderFixture::TearDownTestSuite() { window.reset(); }

void RenderFixture::SetUp() {
    if (!window) GTEST_SKIP() << "no offscreen OpenGL 3.3 context on this machine: " << unavailable;
    size = window->GetDrawableSize();
    renderer = std::make_unique<Renderer>(RendererSettings{}, diagnostics);
    // A camera 10 units behind the origin looking along +z, no fog unless a test wants it.
    frame.camera.position = {0, 0, -10};
    frame.camera.rotation = glm::quat(1, 0, 0, 0);
    frame.environment.fog = false;
}

void RenderFixture::TearDown() {
    // Destroyed before the comparison, so whatever it reports while shutting down counts too.
    // After a skipped SetUp the pointer is null and this does nothing.
    renderer.reset();
    EXPECT_EQ(diagnostics.str(), "") << "the renderer reported problems";
}

RgbaImage RenderFixture::RenderImage() {
    renderer->Render(frame, size);
    RgbaImage image;
    renderer->ReadPixels(image);
    return image;
}

glm::vec3 RenderFixture::Project(const glm::vec3& world) const {
    return CameraProjection(frame.camera, size).WorldToScreen(world);
}

glm::u8vec4 RenderFixture::PixelAt(const RgbaImage& image, const glm::vec3& world) const {
    const glm::vec3 screen = Project(world);
    // Floor, not a plain cast: -0.5 must become -1 and fail the bounds check, where truncation
    // would give the valid column 0.
    const int x = int(std::floor(screen.x)), y = int(std::floor(screen.y));
    EXPECT_TRUE(image.Contains(x, y)) << "the point projects off screen, at " << x << ", " << y;
    return image.Contains(x, y) ? image.Pixel(x, y) : glm::u8vec4(0);
}

DrawItem RenderFixture::Cube(const glm::vec3& position, const glm::vec4& color, bool unlit, float cubeSize) {
    DrawItem item;
    item.mesh = PrimitiveMesh(PrimitiveType::Cube);
    item.model = glm::scale(glm::translate(glm::mat4(1.0f), position), glm::vec3(cubeSize));
    item.color = color;
    item.unlit = unlit;
    return item;
}

glm::ivec4 ToBytes(const glm::vec4& color) {
    return glm::ivec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

int ColorDistance(glm::u8vec4 pixel, const glm::vec4& color) {
    const glm::ivec4 expected = ToBytes(color);
    int distance = 0;
    // The largest gap wins: channel gaps of 2, 0 and 7 give 7.
    for (int c = 0; c < 3; ++c) distance = std::max(distance, std::abs(int(pixel[c]) - expected[c]));
    return distance;
}

}  // namespace Engine::Testing
