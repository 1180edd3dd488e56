#pragma once
// A runtime to build scenes in and a scene renderer drawing them offscreen, for tests that look
// at what the scene layer shows. Tests skip, with the reason, where SDL's offscreen driver
// cannot give an OpenGL 3.3 core context.
//
// It keeps the renderer's own headers out of the test files: the camera component's header and
// the renderer's camera math both declare an Engine::Ray, so no file may see both.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <sstream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/FrameStats.h"

namespace Engine::Testing {

class SceneRenderFixture : public ::testing::Test {
protected:
    SceneRenderFixture();
    ~SceneRenderFixture() override;
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /// Draws the loaded scenes and keeps the picture.
    void Draw();
    /// The pixel of the last picture under a screen point (pixels, origin bottom-left).
    glm::u8vec4 PixelAt(glm::vec2 screenPoint) const;
    /// Whether any pixel of the last picture within `radius` of a screen point is within
    /// `tolerance` of `color` on every channel.
    bool AnyPixelNear(glm::vec2 screenPoint, int radius, const glm::vec4& color, int tolerance = 8) const;
    /// What the last Draw() sent to the GPU.
    const FrameStats& Stats() const;
    glm::vec2 ScreenSize() const { return glm::vec2(_size); }
    /// Largest difference of the colour channels between a pixel and a 0-1 colour (alpha ignored).
    static int ColorDistance(glm::u8vec4 pixel, const glm::vec4& color);

    Runtime runtime;
    std::ostringstream diagnostics;

private:
    struct Picture;
    glm::ivec2 _size{0};
    std::unique_ptr<Picture> _picture;
};

}  // namespace Engine::Testing
