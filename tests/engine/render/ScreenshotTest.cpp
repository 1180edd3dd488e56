/*
 * Draws one frame put together by hand, without a scene, saves it as a PNG and reads the file back
 * to compare it with the rendered image. BuildShowcase fills the fixture's `frame`, RenderImage
 * draws it, and only then can SaveScreenshot write it, since it saves the last frame rendered. The
 * second test covers the other order: saving before anything was rendered throws PngError.
 */
#include <filesystem>
#include <glm/ext/matrix_transform.hpp>
#include <numbers>

#include "RenderFixture.h"
#include "engine/render/Png.h"
#include "engine/render/Primitives.h"

namespace Engine::Testing {
namespace {

class ScreenshotTest : public RenderFixture {
protected:
    // A bit of everything the renderer draws, seen the way the game's camera looks down on its
    // board; the PNG is kept in the build folder for people to look at.
    void BuildShowcase() {
        // Start from the default environment. This must come before the fog distances are set, or
        // it would wipe them out.
        frame.environment = Environment{};
        frame.camera.position = {0, 17, -21};
        // The look direction has to be of unit length. From (0, 17, -21), a step of (0, -13, 21)
        // reaches (0, 4, 0), so the camera aims at a point 4 units above the origin.
        frame.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -13, 21)), glm::vec3(0, 1, 0));
        frame.camera.fieldOfView = 50;
        frame.environment.fogStart = 20;
        frame.environment.fogEnd = 90;

        // Places a built-in mesh with the flags most items share. The track is added directly
        // because it has a mesh of its own and a different first flag.
        const auto add = [&](PrimitiveType type, glm::mat4 model, glm::vec4 color) {
            frame.AddItem({PrimitiveMesh(type), model, color, true, false});
        };
        add(PrimitiveType::Plane, glm::scale(glm::mat4(1), glm::vec3(6)), {0.47f, 0.66f, 0.36f, 1});
        // The matrices apply from right to left: scale first, then move, so the offset is not
        // scaled. A unit cube scaled by 3 and centred at 1.5 stands on the ground and ends at y =
        // 3.
        add(PrimitiveType::Cube,
            glm::translate(glm::mat4(1), {0, 1.5f, 0}) * glm::scale(glm::mat4(1), glm::vec3(3)),
            {0.85f, 0.78f, 0.62f, 1});
        add(PrimitiveType::Cone,
            glm::translate(glm::mat4(1), {0, 3.75f, 0}) *
                glm::scale(glm::mat4(1), glm::vec3(3.4f, 1.5f, 3.4f)),
            {0.75f, 0.25f, 0.2f, 1});
        // Twelve posts, 30 degrees apart, on a circle of radius 5.5. Each is 1.2 high and centred
        // at 0.6, so it stands on the ground.
        for (int i = 0; i < 12; ++i) {
            // Without the cast, i / 12 would be an integer division and every post would end up at
            // angle 0.
            const float angle = float(i) / 12 * 2 * std::numbers::pi_v<float>;
            const glm::vec3 at(std::cos(angle) * 5.5f, 0.6f, std::sin(angle) * 5.5f);
            add(PrimitiveType::Cube,
                glm::translate(glm::mat4(1), at) * glm::scale(glm::mat4(1), {0.3f, 1.2f, 0.3f}),
                {0.55f, 0.42f, 0.3f, 1});
        }
        add(PrimitiveType::Capsule,
            glm::translate(glm::mat4(1), {-4, 0.5f, -7}) * glm::scale(glm::mat4(1), glm::vec3(0.5f)),
            {0.35f, 0.6f, 0.3f, 1});
        add(PrimitiveType::Sphere,
            glm::translate(glm::mat4(1), {-4, 1.3f, -7}) * glm::scale(glm::mat4(1), glm::vec3(0.5f)),
            {0.35f, 0.6f, 0.3f, 1});
        add(PrimitiveType::Cylinder,
            glm::translate(glm::mat4(1), {4, 0.75f, -6}) * glm::scale(glm::mat4(1), {0.8f, 0.75f, 0.8f}),
            {0.3f, 0.45f, 0.8f, 1});

        // A closed track around the tower, with a train of cubes on it.
        std::vector<glm::vec3> points, normals;
        // The last point is at 63/64 of the circle, not back at the start, so no point is doubled;
        // the ribbon itself joins the end to the beginning.
        for (int i = 0; i < 64; ++i) {
            const float angle = float(i) / 64 * 2 * std::numbers::pi_v<float>;
            // Slightly above the ground at y = 0, so the two surfaces do not fight over the same
            // depth.
            points.push_back({std::cos(angle) * 8.0f, 0.02f, std::sin(angle) * 8.0f});
            normals.push_back({0, 1, 0});
        }
        // The points are already in world space, which is why the item below uses an identity
        // matrix.
        const MeshId track = renderer->CreateMesh(MakeRibbon(points, normals, 0.8f, true));
        frame.AddItem({track, glm::mat4(1), {0.35f, 0.33f, 0.32f, 1}, false, false});
        for (int i = 0; i < 4; ++i) {
            // Steps of 0.16 radians on a radius of 8 are about 1.28 units apart, so cubes 1.1 long
            // leave a small gap. Turning by -angle about y lays their long z axis along the
            // tangent of the track.
            const float angle = -1.2f - float(i) * 0.16f;
            const glm::vec3 at(std::cos(angle) * 8.0f, 0.45f, std::sin(angle) * 8.0f);
            const glm::mat4 model = glm::translate(glm::mat4(1), at) *
                                    glm::rotate(glm::mat4(1), -angle, glm::vec3(0, 1, 0)) *
                                    glm::scale(glm::mat4(1), {0.7f, 0.7f, 1.1f});
            add(PrimitiveType::Cube, model,
                i == 0 ? glm::vec4(0.9f, 0.75f, 0.1f, 1) : glm::vec4(0.2f, 0.5f, 0.85f, 1));
        }
        // Zombies walking in from far away, fading into the fog.
        for (int i = 0; i < 10; ++i) {
            const glm::vec3 at(-6.0f + i * 1.4f, 0.9f, 14.0f + (i % 3) * 8.0f);
            add(PrimitiveType::Capsule,
                glm::translate(glm::mat4(1), at) * glm::scale(glm::mat4(1), glm::vec3(0.45f)),
                {0.4f, 0.62f, 0.35f, 1});
        }
        // A rising spiral: t * 20 radians makes about three turns while the height goes from 1 to
        // nearly 3, and the alpha falls from 1 towards 0.
        for (int i = 0; i < 24; ++i) {
            const float t = float(i) / 24;
            frame.AddParticle(
                {{3.0f + 0.9f * std::cos(t * 20), 1.0f + t * 2, -3.0f + 0.9f * std::sin(t * 20)},
                 0.35f,
                 {1.0f, 0.55f + 0.4f * t, 0.1f, 1 - t}});
        }
        const glm::vec3 trail[] = {
            {-6, 1.5f, -2}, {-4.5f, 1.8f, -3}, {-3, 2.2f, -3.5f}, {-1.5f, 2.6f, -3.5f}};
        frame.AddTrail(trail, 0.25f, {1, 1, 0.7f, 0.85f});
        frame.AddLabel("+25", {3, 3.5f, -3}, 0.9f, {1, 0.95f, 0.3f, 1});

        // Screen items are placed in pixels with y counted upwards, so a band starting at screen.y
        // - 90 with a height of 90 touches the top edge.
        const glm::vec2 screen(size);
        frame.AddScreenRect({0, screen.y - 90}, {screen.x, 90}, {0.1f, 0.12f, 0.16f, 0.75f});
        frame.AddScreenText("Railhold", {screen.x * 0.5f, screen.y - 45}, 44, {1, 1, 1, 1});
        frame.AddScreenRect({40, 40}, {screen.x - 80, 28}, {0.2f, 0.2f, 0.2f, 0.8f});
        // Inset by 4 pixels on every side of the rectangle before it: x and y grow by 4, width and
        // height shrink by 8.
        frame.AddScreenRect({44, 44}, {screen.x - 88, 20}, {0.3f, 0.85f, 0.35f, 1}, 0.6f);
        frame.AddScreenText("$ 1.898438E+07", {40, 80}, 28, {1, 1, 1, 1}, {0, 0});
    }
};

TEST_F(ScreenshotTest, WritesThePngOfTheLastFrameAtTheDrawableSize) {
    BuildShowcase();
    const RgbaImage shown = RenderImage();
    const std::string path = std::string(RH_BINARY_DIR) + "/render_showcase.png";
    // A file left by an earlier run must not be able to pass for the one written now.
    std::filesystem::remove(path);
    renderer->SaveScreenshot(path);

    const RgbaImage written = ReadPng(path);
    // The sizes are asserted first, because the loops below index both images by the window's
    // size.
    ASSERT_EQ(written.width, size.x);
    ASSERT_EQ(written.height, size.y);
    // Same picture, same way up: compare a spread of pixels (the PNG holds no alpha).
    for (int y = 0; y < size.y; y += 97)
        for (int x = 0; x < size.x; x += 61)
            ASSERT_EQ(glm::u8vec3(written.Pixel(x, y)), glm::u8vec3(shown.Pixel(x, y)))
                << "at " << x << ", " << y;
}

TEST_F(ScreenshotTest, NothingRenderedYetIsAnError) {
    EXPECT_THROW(renderer->SaveScreenshot(std::string(RH_BINARY_DIR) + "/render_nothing.png"), PngError);
}

}  // namespace
}  // namespace Engine::Testing
