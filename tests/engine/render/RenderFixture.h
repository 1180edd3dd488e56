#pragma once
// An offscreen window and a renderer for tests that look at pixels. Tests using it skip, with the
// reason, on machines where SDL's offscreen driver cannot give an OpenGL 3.3 core context.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <sstream>
#include <string>

#include "engine/platform/Window.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Renderer.h"

namespace Engine::Testing {

class RenderFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// Draws `frame` at the window's size and reads the pixels back.
    RgbaImage RenderImage();
    /// Where a world point lands on the screen of `frame.camera`.
    glm::vec3 Project(const glm::vec3& world) const;
    /// The pixel under a world point in `image`.
    glm::u8vec4 PixelAt(const RgbaImage& image, const glm::vec3& world) const;
    /// A cube of `size` at `position`.
    static DrawItem Cube(const glm::vec3& position, const glm::vec4& color, bool unlit = false,
                         float size = 1.0f);
    /// Adds Cube(...) to the frame.
    void AddCube(const glm::vec3& position, const glm::vec4& color, bool unlit = false, float size = 1.0f) {
        frame.AddItem(Cube(position, color, unlit, size));
    }

    glm::ivec2 size{0};
    std::ostringstream diagnostics;
    std::unique_ptr<Renderer> renderer;
    RenderFrame frame;

private:
    static std::unique_ptr<Window> window;
    static std::string unavailable;
};

/// 0-255 channels of a 0-1 colour.
glm::ivec4 ToBytes(const glm::vec4& color);
/// Largest per-channel difference of the colour channels (alpha ignored).
int ColorDistance(glm::u8vec4 pixel, const glm::vec4& color);

}  // namespace Engine::Testing
