/*
 * Draws small scenes offscreen and checks the pixels, draw statistics and diagnostics that come
 * out. A test fills the fixture's frame, renders it, and samples the image either where a world
 * point projects or at fixed screen pixels, with row 0 at the bottom. Items stay in the frame from
 * one render to the next, so a test that draws several scenes clears it in between, or keeps it on
 * purpose to draw the same items again. The fixture fails a test that leaves text in the
 * diagnostics, so an expected message has to be checked and then emptied.
 */
#include <glm/ext/matrix_transform.hpp>

#include "RenderFixture.h"
#include "engine/render/Gl.h"
#include "engine/render/Primitives.h"

namespace Engine::Testing {
namespace {

using RendererTest = RenderFixture;

TEST_F(RendererTest, EachCubeShowsItsOwnColourAtItsProjectedCentre) {
    const struct {
        glm::vec3 position;
        glm::vec4 color;
    } cubes[] = {
        {{-2, 2, 0}, {0.9f, 0.2f, 0.1f, 1}},
        {{2, 2, 0}, {0.1f, 0.3f, 0.8f, 1}},
        {{0, -3, 2}, {0.95f, 0.85f, 0.1f, 1}},
        {{0, 0, 0}, {0.4f, 0.4f, 0.4f, 1}},
    };
    // Unlit, so the pixel should be the cube's own colour with no shading; the tolerance of 2
    // leaves room for rounding.
    for (const auto& cube : cubes) AddCube(cube.position, cube.color, true);
    const RgbaImage image = RenderImage();
    for (const auto& cube : cubes) {
        const glm::u8vec4 pixel = PixelAt(image, cube.position);
        EXPECT_LE(ColorDistance(pixel, cube.color), 2)
            << "cube at " << cube.position.x << ", " << cube.position.y << " shows " << glm::ivec4(pixel).r
            << " " << int(pixel.g) << " " << int(pixel.b);
    }
}

TEST_F(RendererTest, LitCubesKeepTheirHueAndShadeTheirFacesDifferently) {
    const glm::vec4 colors[] = {{0.9f, 0.15f, 0.1f, 1}, {0.1f, 0.8f, 0.15f, 1}, {0.15f, 0.2f, 0.9f, 1}};
    // Looking down on the cubes from the front, so the top and the front face are both in view.
    frame.camera.position = {0, 6, -8};
    // The direction is the negated camera position, so the camera looks straight at the origin,
    // where the middle cube sits.
    frame.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -6, 8)), glm::vec3(0, 1, 0));
    for (int i = 0; i < 3; ++i) AddCube({float(i - 1) * 2.5f, 0, 0}, colors[i], false, 1.5f);
    const RgbaImage image = RenderImage();
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 center(float(i - 1) * 2.5f, 0, 0);
        // The cubes are 1.5 wide, so 0.75 up from the centre is the middle of the top face and
        // 0.75 toward the camera the middle of the front face.
        const glm::u8vec4 top = PixelAt(image, center + glm::vec3(0, 0.75f, 0));
        const glm::u8vec4 front = PixelAt(image, center + glm::vec3(0, 0, -0.75f));
        for (const glm::u8vec4& pixel : {top, front}) {
            // Index of the largest channel, with ties going to the earlier one. It can be compared
            // with the cube's number because the colours are listed red, green, blue.
            const int strongest = pixel.r >= pixel.g && pixel.r >= pixel.b ? 0 : pixel.g >= pixel.b ? 1 : 2;
            EXPECT_EQ(strongest, i) << "cube " << i << " changed hue";
        }
        // The light comes from above and behind the camera's left: the top is brighter than the front.
        EXPECT_GT(top[i], front[i] + 20) << "cube " << i;
    }
}

TEST_F(RendererTest, DrawCallsDoNotGrowWithTheNumberOfCubes) {
    // Draws `count` cubes in rows of 20 plus one sphere, and returns the statistics by value, so
    // the first result is a copy that the second render cannot change. The sphere is in both
    // frames, so its triangles cancel out of the difference.
    const auto statsFor = [&](int count) {
        frame.Clear();
        for (int i = 0; i < count; ++i)
            AddCube({float(i % 20) - 10, float(i / 20) - 5, 5}, {0.5f, 0.5f, 0.5f, 1}, false, 0.4f);
        DrawItem sphere;
        sphere.mesh = PrimitiveMesh(PrimitiveType::Sphere);
        frame.AddItem(sphere);
        renderer->Render(frame, size);
        return renderer->GetFrameStats();
    };
    // 20 cubes fill one row and 200 fill ten. The 180 extra cubes at 12 triangles, drawn in two
    // passes, must add 4320 triangles and not a single draw call.
    const FrameStats few = statsFor(20);
    const FrameStats many = statsFor(200);
    EXPECT_EQ(few.drawCalls, many.drawCalls);
    const std::int64_t cubeTriangles = 12;
    // Every cube is drawn in the shadow pass and the lit pass.
    EXPECT_EQ(many.triangles - few.triangles, 2 * 180 * cubeTriangles);
}

TEST_F(RendererTest, AMirroredCubeLooksLikeTheCubeItMirrors) {
    frame.camera.position = {0, 5, -8};
    frame.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -5, 8)), glm::vec3(0, 1, 0));
    AddCube({-1.5f, 0, 0}, {0.8f, 0.5f, 0.2f, 1});
    // A cube is symmetric, so mirroring it must change nothing: not its faces, not its shading.
    DrawItem mirrored = Cube({1.5f, 0, 0}, {0.8f, 0.5f, 0.2f, 1});
    // A negative x scale gives the matrix a negative determinant, which reverses the winding of
    // its triangles. Face culling that ignored this would drop the near faces and show the inside
    // of the cube.
    mirrored.model = glm::scale(mirrored.model, {-1, 1, 1});
    frame.AddItem(mirrored);
    const RgbaImage image = RenderImage();
    // One point on the top face and two on the front, the last of them off centre, so that shading
    // across a face is compared as well.
    for (const glm::vec3 offset :
         {glm::vec3(0, 0.5f, 0), glm::vec3(0, 0, -0.5f), glm::vec3(0.2f, 0.3f, -0.5f)}) {
        // Widened to ints before subtracting: as unsigned bytes, 3 - 5 would wrap to 254.
        const glm::ivec4 left = PixelAt(image, glm::vec3(-1.5f, 0, 0) + offset);
        const glm::ivec4 right = PixelAt(image, glm::vec3(1.5f, 0, 0) + offset);
        const glm::ivec4 difference = glm::abs(left - right);
        EXPECT_LE(std::max({difference.r, difference.g, difference.b}), 3)
            << "face at " << offset.x << ", " << offset.y << ", " << offset.z;
    }
}

TEST_F(RendererTest, ABlendedCubeMixesWithWhatIsBehindIt) {
    // The opaque red cube reaches from z 2.5 to 5.5, wholly behind the blue one. Half blue over
    // full red gives 127.5 in both channels, hence 128 give or take 3. If the blue cube's back
    // face were blended in as well, red would drop to about 64.
    AddCube({0, 0, 4}, {1, 0, 0, 1}, true, 3);
    AddCube({0, 0, 0}, {0, 0, 1, 0.5f}, true);
    const RgbaImage image = RenderImage();
    const glm::u8vec4 pixel = PixelAt(image, {0, 0, 0});
    EXPECT_NEAR(pixel.r, 128, 3);
    EXPECT_NEAR(pixel.g, 0, 3);
    EXPECT_NEAR(pixel.b, 128, 3);
}

TEST_F(RendererTest, ShadowsDarkenTheGroundOnlyBelowCasters) {
    frame.camera.position = {0, 8, -8};
    // From (0, 8, -8), this direction looks down at 45 degrees and meets the ground at the origin.
    frame.camera.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -1, 1)), glm::vec3(0, 1, 0));
    frame.environment.light.direction = {1, -1, 0};
    // The second pass is the control: the same scene with casting off shows that the dark spot
    // comes from the shadow and not from the angle or the shading of the ground.
    for (bool casts : {true, false}) {
        SCOPED_TRACE(casts ? "casting" : "not casting");
        frame.Clear();
        DrawItem ground;
        ground.mesh = PrimitiveMesh(PrimitiveType::Plane);
        ground.color = {0.8f, 0.8f, 0.8f, 1};
        frame.AddItem(ground);
        // A cube 1.5 above the ground: the light, falling at 45 degrees toward +x, puts its
        // shadow 1.5 to its right.
        DrawItem cube = Cube({0, 1.5f, 0}, {0.8f, 0.8f, 0.8f, 1});
        cube.castsShadow = casts;
        frame.AddItem(cube);
        const RgbaImage image = RenderImage();
        // With the light at 45 degrees, a point of the cube at (x, y) lands at x + y. The cube
        // spans x from -0.5 to 0.5 and y from 1 to 2, so its shadow runs from 0.5 to 2.5 and this
        // sample is in the middle. The open sample lies on the far side, away from the shadow.
        const glm::u8vec4 shaded = PixelAt(image, {1.5f, 0, 0});
        const glm::u8vec4 open = PixelAt(image, {-2.5f, 0, 0});
        if (casts)
            EXPECT_LT(shaded.g + 40, open.g);
        else
            EXPECT_NEAR(shaded.g, open.g, 3);
    }
}

TEST_F(RendererTest, FogTurnsFarObjectsIntoTheFogColour) {
    frame.environment.fog = true;
    frame.environment.fogStart = 15;
    frame.environment.fogEnd = 60;
    frame.environment.fogColor = {0.6f, 0.7f, 0.9f};
    const glm::vec4 red(0.9f, 0.1f, 0.1f, 1);
    // Before the fog, inside it, and past its end; spread out so none hides another.
    const struct {
        glm::vec3 position;
        float size;
    } cubes[] = {{{-1.5f, 0, 0}, 1}, {{0, 0, 27.5f}, 3.75f}, {{10, 0, 70}, 8}};
    for (const auto& cube : cubes) AddCube(cube.position, red, true, cube.size);
    const RgbaImage image = RenderImage();
    const std::pair<float, float> range(frame.environment.fogStart, frame.environment.fogEnd);
    for (const auto& cube : cubes) {
        // Fog is expected at the surface that is seen, so the distance is taken to the front face
        // and not to the cube's centre.
        const glm::vec3 frontCenter = cube.position - glm::vec3(0, 0, cube.size * 0.5f);
        const float distance = glm::distance(frontCenter, frame.camera.position);
        // Worked through for the three cubes: the first face is about 9.6 away and clamps to 0;
        // the second is 35.625 away, giving 20.625 / 45, or about 0.46; the third is about 76.7
        // away and clamps to 1, the pure fog colour.
        const float fog = std::clamp((distance - range.first) / (range.second - range.first), 0.0f, 1.0f);
        const glm::vec4 expected = glm::mix(red, glm::vec4(frame.environment.fogColor, 1), fog);
        EXPECT_LE(ColorDistance(PixelAt(image, frontCenter), expected), 3) << "cube " << distance << " away";
    }
}

TEST_F(RendererTest, TheSkyRunsFromTheHorizonToTheZenithAboveAndTheGroundBelow) {
    frame.environment.skyHorizon = {0.9f, 0.9f, 0.9f};
    frame.environment.skyZenith = {0.1f, 0.3f, 0.9f};
    frame.environment.skyGround = {0.4f, 0.3f, 0.2f};
    // Looking level: the horizon runs across the middle of the screen.
    const RgbaImage image = RenderImage();
    // The camera has no tilt, so the view direction in the middle row has no height and shows the
    // plain horizon colour.
    const glm::u8vec4 horizon = image.Pixel(size.x / 2, size.y / 2);
    const glm::u8vec4 top = image.Pixel(size.x / 2, size.y - 1);
    const glm::u8vec4 bottom = image.Pixel(size.x / 2, 0);
    EXPECT_LE(ColorDistance(horizon, glm::vec4(frame.environment.skyHorizon, 1)), 3);
    // Part way toward the zenith's colour: less red, as blue.
    EXPECT_LT(top.r, horizon.r - 40);
    // Horizon and zenith have the same blue, 0.9, so blue must hold still while red falls.
    EXPECT_GE(top.b, horizon.b - 3);
    // Part way toward the ground's colour: less blue.
    EXPECT_LT(bottom.b, horizon.b - 40);
    // The ground colour has more red than blue while the horizon has them equal, so any mix of the
    // two with some ground in it is redder than it is blue.
    EXPECT_GT(bottom.r, bottom.b);
    // The gradient depends on the height of the view direction alone.
    EXPECT_EQ(image.Pixel(0, size.y - 1), image.Pixel(size.x - 1, size.y - 1));
}

TEST_F(RendererTest, SpritesShowTheirColourWhereTheyAre) {
    const glm::vec4 particleColor(1, 0.5f, 0, 1), trailColor(0, 1, 0.5f, 1), labelColor(1, 0, 1, 1);
    frame.AddParticle({{-2, 2, 0}, 1.0f, particleColor});
    // The trail is sampled at (-2, -2), halfway along its first segment and clear of the joints;
    // the dip at the third point makes it bend further on.
    const glm::vec3 trail[] = {{-3, -2, 0}, {-1, -2, 0}, {1, -2.5f, 0}, {3, -2, 0}};
    frame.AddTrail(trail, 0.5f, trailColor);
    frame.AddLabel("########", {2, 2, 0}, 1.0f, labelColor);
    const RgbaImage image = RenderImage();
    EXPECT_LE(ColorDistance(PixelAt(image, {-2, 2, 0}), particleColor), 2) << "particle";
    EXPECT_LE(ColorDistance(PixelAt(image, {-2, -2, 0}), trailColor), 2) << "trail";
    // Text has gaps between strokes: count the label's pixels around its centre.
    const glm::vec3 center = Project({2, 2, 0});
    // The search covers 81 by 31 pixels, 2511 in all, of which more than 200 must be within 2 of
    // the label's colour. Pixels at the edge of a stroke that mix with the sky do not count.
    int labelPixels = 0;
    for (int dy = -15; dy <= 15; ++dy)
        for (int dx = -40; dx <= 40; ++dx)
            labelPixels +=
                ColorDistance(image.Pixel(int(center.x) + dx, int(center.y) + dy), labelColor) <= 2;
    EXPECT_GT(labelPixels, 200) << "label";
}

TEST_F(RendererTest, WorldSpritesHideBehindNearerMeshes) {
    // The cube fills z from -1 to 1 and the yellow particle sits at z 3, straight behind it from
    // the camera. The particle is added after the cube, so order alone would not keep it hidden.
    AddCube({0, 0, 0}, {0.2f, 0.2f, 0.2f, 1}, true, 2);
    frame.AddParticle({{0, 0, 3}, 1.0f, {1, 1, 0, 1}});
    const RgbaImage image = RenderImage();
    EXPECT_LE(ColorDistance(PixelAt(image, {0, 0, 0}), {0.2f, 0.2f, 0.2f, 1}), 2);
}

TEST_F(RendererTest, ScreenRectsCoverTheirPixelsUpToTheirFillAmount) {
    const glm::vec4 color(0.2f, 0.9f, 0.3f, 1);
    // The rect spans x 100 to 300, so a fill of 0.25 ends at 150, between the samples near 140 and
    // 160, and a fill of 0.5 ends at 200, between those near 190 and 210. A fill of 0 must leave
    // even the first sample uncovered.
    const struct {
        float fill;
        float coveredUpTo;
    } cases[] = {{1, 1}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        frame.Clear();
        AddCube({0, 0, 0}, {1, 0, 0, 1}, true, 3);  // the rect must cover the world beneath it
        frame.AddScreenRect({100, 300}, {200, 100}, color, c.fill);
        const RgbaImage image = RenderImage();
        for (float along : {0.05f, 0.2f, 0.3f, 0.45f, 0.55f, 0.95f}) {
            const int x = 100 + int(along * 200), y = 350;
            const bool covered = along < c.coveredUpTo;
            EXPECT_EQ(ColorDistance(image.Pixel(x, y), color) <= 1, covered)
                << "at " << along << " of the width";
        }
        // The rect's rows are 300 to 399, so 299 is the first row outside it.
        EXPECT_GT(ColorDistance(image.Pixel(150, 299), color), 1) << "below the rect";
        EXPECT_GT(ColorDistance(image.Pixel(150, 401), color), 1) << "above the rect";
    }
}

TEST_F(RendererTest, AScreenRectOverEverythingHidesWhatIsDrawnBeforeIt) {
    const glm::vec4 cover(0.12f, 0.16f, 0.22f, 1);
    const glm::vec2 whole(size);
    // `hides` says whether the rect leaves nothing beneath it visible. That takes full alpha, full
    // fill, corners rounded by less than half a pixel and every screen pixel covered; each of the
    // last four cases breaks just one of these.
    const struct {
        const char* what;
        glm::vec2 min, extent;
        float alpha, fill, cornerRadius;
        bool hides;
    } cases[] = {
        {"the whole screen", {0, 0}, whole, 1, 1, 0, true},
        {"past every edge", {-5, -5}, whole + 10.0f, 1, 1, 0, true},
        {"a corner radius below half a pixel", {0, 0}, whole, 1, 1, 0.4f, true},
        {"translucent", {0, 0}, whole, 0.99f, 1, 0, false},
        {"rounded corners", {0, 0}, whole, 1, 1, 8, false},
        {"a pixel short", {0, 0}, whole - glm::vec2(1, 0), 1, 1, 0, false},
        {"not filled to the right edge", {0, 0}, whole, 1, 0.99f, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        frame.Clear();
        AddCube({0, 0, 0}, {1, 0, 0, 1}, true, 3);
        // This yellow rect comes before the cover and is sampled at (25, 25), where it must
        // vanish; the green one comes after and must stay visible at (115, 115).
        frame.AddScreenRect({10, 10}, {30, 30}, {1, 1, 0, 1});
        frame.AddScreenRect(c.min, c.extent, {glm::vec3(cover), c.alpha}, c.fill, c.cornerRadius);
        frame.AddScreenRect({100, 100}, {30, 30}, {0, 1, 0, 1});
        const RgbaImage image = RenderImage();
        // The screen layer is one draw; the world adds its own.
        EXPECT_EQ(renderer->GetFrameStats().drawCalls == 1, c.hides);
        EXPECT_LE(ColorDistance(image.Pixel(115, 115), {0, 1, 0, 1}), 1) << "what comes after shows";
        // The other covers let something beneath show through somewhere, so only the draw count
        // and the later rect are checked for them.
        if (!c.hides) continue;
        // Compared exactly, alpha included: with nothing blended in, the pixel must be the rounded
        // cover colour, 31, 41, 56, 255. The points are the centre, the yellow rect and two
        // opposite corners.
        for (const glm::ivec2 at : {glm::ivec2(size / 2), glm::ivec2(25, 25), glm::ivec2(0, 0), size - 1})
            EXPECT_EQ(glm::ivec4(image.Pixel(at.x, at.y)), ToBytes(cover)) << "at " << at.x << ", " << at.y;
    }
}

TEST_F(RendererTest, AFrameAfterACoveredOneHidesFarMeshesBehindNearOnes) {
    frame.AddScreenRect({0, 0}, glm::vec2(size), {0, 0, 0, 1});
    // The image is not used. This render only takes the renderer through a covered frame, so that
    // any depth state it leaves behind would spoil the next one.
    RenderImage();
    frame.Clear();
    // Drawn in this order, the far cube would cover the near one without a depth test.
    AddCube({0, 0, 0}, {0, 0, 1, 1}, true, 2);
    // Its front face is at z 1, behind the near cube's front at z -1, and it is the larger of the
    // two on screen, so a missing depth test would turn the sampled centre red.
    AddCube({0, 0, 4}, {1, 0, 0, 1}, true, 6);
    EXPECT_LE(ColorDistance(PixelAt(RenderImage(), {0, 0, 0}), {0, 0, 1, 1}), 1);
}

TEST_F(RendererTest, ScreenElementsDrawInTheOrderGiven) {
    frame.AddScreenRect({100, 100}, {100, 100}, {1, 0, 0, 1});
    frame.AddScreenRect({150, 150}, {100, 100}, {0, 0, 1, 1});
    const RgbaImage image = RenderImage();
    // The rects overlap from 150 to 200 on both axes, so (175, 175) lies in both and (125, 125) in
    // the first alone.
    EXPECT_LE(ColorDistance(image.Pixel(175, 175), {0, 0, 1, 1}), 1) << "the later rect is on top";
    EXPECT_LE(ColorDistance(image.Pixel(125, 125), {1, 0, 0, 1}), 1);
}

TEST_F(RendererTest, ScreenTextInksInsideItsMeasuredBox) {
    const glm::vec4 white(1, 1, 1, 1);
    // With a black sky and no meshes, a bright pixel can only come from the text.
    frame.environment.skyHorizon = frame.environment.skyZenith = frame.environment.skyGround = {0, 0, 0};
    const glm::vec2 position(270, 500);
    frame.AddScreenText("Railhold 123", position, 40, white, {0.5f, 0.5f});
    const glm::vec2 box = renderer->GetFont().Measure("Railhold 123", 40);
    const RgbaImage image = RenderImage();
    int inside = 0, outside = 0;
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            if (image.Pixel(x, y).r < 128) continue;
            // `position` is the middle of the box, so half the measured size is allowed on each
            // side of it. Pixel centres lie at +0.5, and one extra pixel leaves room for soft
            // glyph edges.
            const bool inBox = std::abs(x + 0.5f - position.x) <= box.x * 0.5f + 1 &&
                               std::abs(y + 0.5f - position.y) <= box.y * 0.5f + 1;
            ++(inBox ? inside : outside);
        }
    // Without this, text that was not drawn at all would pass the check for ink outside the box.
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, CustomMeshesDrawUpdateAndGo) {
    const glm::vec3 points[] = {{-3, 0, 0}, {3, 0, 0}};
    const glm::vec3 normals[] = {{0, 0, -1}, {0, 0, -1}};  // facing the camera
    const MeshId ribbon = renderer->CreateMesh(MakeRibbon(points, normals, 1.0f, false));
    EXPECT_TRUE(renderer->HasMesh(ribbon));
    const glm::vec4 color(0.2f, 0.6f, 0.9f, 1);
    // Added once and never cleared: the later renders draw this same item, so they show what
    // became of the mesh behind its id.
    frame.AddItem({ribbon, glm::mat4(1), color, false, true});
    EXPECT_LE(ColorDistance(PixelAt(RenderImage(), {2.5f, 0, 0}), color), 2);

    // Ends at x 0, so the sample at 2.5, covered by the first ribbon, must now miss while the id
    // stays the same.
    const glm::vec3 shorter[] = {{-3, 0, 0}, {0, 0, 0}};
    renderer->UpdateMesh(ribbon, MakeRibbon(shorter, normals, 1.0f, false));
    EXPECT_GT(ColorDistance(PixelAt(RenderImage(), {2.5f, 0, 0}), color), 10) << "the mesh was not replaced";

    renderer->DestroyMesh(ribbon);
    EXPECT_FALSE(renderer->HasMesh(ribbon));
    // Sampled at -1.5, which both ribbons covered, so an old copy of either would be seen. Three
    // frames are drawn to show that the message is not repeated.
    for (int i = 0; i < 3; ++i) EXPECT_GT(ColorDistance(PixelAt(RenderImage(), {-1.5f, 0, 0}), color), 10);
    // Said once, not once a frame.
    EXPECT_EQ(diagnostics.str(), "renderer: 1 draw items skipped, their meshes do not exist (first: mesh " +
                                     std::to_string(ribbon.index) + ")\n");
    // TearDown expects empty diagnostics, so the message just checked has to be removed.
    diagnostics.str("");
    // The next mesh takes the freed index; the old id names neither it nor anything else.
    const MeshId next = renderer->CreateMesh(MakeRibbon(points, normals, 1.0f, false));
    // With the index reused, an id must carry more than its index to be told apart, or the old id
    // would now reach the new mesh.
    EXPECT_EQ(next.index, ribbon.index);
    EXPECT_TRUE(renderer->HasMesh(next));
    EXPECT_FALSE(renderer->HasMesh(ribbon));
    EXPECT_THROW(renderer->UpdateMesh(ribbon, MakeRibbon(shorter, normals, 1.0f, false)), std::invalid_argument);
}

TEST_F(RendererTest, MalformedMeshesAndPrimitiveChangesAreRefused) {
    // Three points allow the indices 0 to 2, so 5 reaches past the end.
    MeshData bad{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {}, {0, 1, 5}};
    EXPECT_THROW(renderer->CreateMesh(bad), std::invalid_argument);
    const MeshId cube = PrimitiveMesh(PrimitiveType::Cube);
    EXPECT_THROW(renderer->DestroyMesh(cube), std::invalid_argument);
    EXPECT_THROW(renderer->UpdateMesh(cube, MakePrimitive(PrimitiveType::Sphere)), std::invalid_argument);
    EXPECT_THROW(renderer->UpdateMesh(MeshId{9999, 1}, MakePrimitive(PrimitiveType::Sphere)), std::invalid_argument);
    // The refused calls must leave the cube in place, since frames refer to it by this same id.
    EXPECT_TRUE(renderer->HasMesh(cube));
}

TEST_F(RendererTest, FramesFollowTheRequestedSize) {
    AddCube({0, 0, 0}, {1, 1, 1, 1}, true);
    // The frame goes from wide to small and square and then to the window's size, so the render
    // target has to follow each change of size and shape.
    for (const glm::ivec2 requested : {glm::ivec2(200, 100), glm::ivec2(64, 64), size}) {
        renderer->Render(frame, requested);
        RgbaImage image;
        renderer->ReadPixels(image);
        EXPECT_EQ(image.width, requested.x);
        EXPECT_EQ(image.height, requested.y);
        EXPECT_LE(ColorDistance(image.Pixel(requested.x / 2, requested.y / 2), {1, 1, 1, 1}), 1);
    }
    // The render before this one drew the cube, so a count of 0 also shows that old statistics do
    // not linger.
    renderer->Render(frame, {0, 0});
    EXPECT_EQ(renderer->GetFrameStats().drawCalls, 0) << "a minimised window draws nothing";
}

TEST_F(RendererTest, MultisamplingSmoothsEdgesWhereTheDriverOffersIt) {
    // A white square turned 30 degrees on black: its slanted edges are where smoothing shows.
    frame.environment.skyHorizon = frame.environment.skyZenith = frame.environment.skyGround = {0, 0, 0};
    DrawItem square;
    square.mesh = PrimitiveMesh(PrimitiveType::Cube);
    // The turn is about the view axis, so the front face stays square to the camera and hides the
    // sides. The scale is uniform, so its order with the rotation makes no difference.
    square.model =
        glm::rotate(glm::scale(glm::mat4(1), glm::vec3(4)), glm::radians(30.0f), glm::vec3(0, 0, 1));
    square.unlit = true;
    frame.AddItem(square);
    // Counts the pixels that are neither nearly black nor nearly white. The renderer is a
    // parameter so that both draw the very same frame.
    const auto partlyCovered = [&](Renderer& r) {
        r.Render(frame, size);
        RgbaImage image;
        r.ReadPixels(image);
        int count = 0;
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x) count += image.Pixel(x, y).r > 20 && image.Pixel(x, y).r < 235;
        return count;
    };
    RendererSettings single;
    single.msaaSamples = 0;
    Renderer plain(single, diagnostics);
    EXPECT_EQ(plain.GetMsaaSamples(), 0);
    EXPECT_EQ(partlyCovered(plain), 0) << "without multisampling every pixel is in or out";
    // Comes after the checks without multisampling, so those still run on a machine that has to
    // skip the rest.
    if (renderer->GetMsaaSamples() == 0)
        GTEST_SKIP() << renderer->GetDeviceName() << " offers no multisampling";
    EXPECT_GT(partlyCovered(*renderer), 200);
}

TEST_F(RendererTest, TheWindowShowsTheFrameThatIsRead) {
    // Slanted edges, where the samples of a multisampled frame differ, and a sprite over the sky.
    DrawItem cube = Cube({0, 0, 0}, {0.9f, 0.3f, 0.2f, 1});
    cube.model = glm::rotate(glm::scale(glm::mat4(1), glm::vec3(3)), glm::radians(30.0f), glm::vec3(0, 0, 1));
    frame.AddItem(cube);
    frame.AddParticle({{1.5f, 1.0f, -2.0f}, 0.8f, {0.2f, 0.4f, 1.0f, 0.7f}});
    frame.AddScreenRect({10, 10}, {40.5f, 20.25f}, {1, 1, 0, 0.5f}, 1.0f, 6.0f);
    // Run with the default settings and with multisampling off, since a multisampled frame must be
    // resolved before its pixels can be read or shown.
    for (RendererSettings settings : {RendererSettings{}, RendererSettings{.msaaSamples = 0}}) {
        Renderer r(settings, diagnostics);
        r.Render(frame, size);
        RgbaImage read;
        r.ReadPixels(read);
        std::vector<std::uint8_t> shown(std::size_t(size.x) * size.y * 4);
        // Framebuffer 0 is the window's own, so these bytes are what was put on the window, while
        // `read` holds what ReadPixels returned.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Rows are packed without padding whatever alignment was set before, as the size of
        // `shown` assumes.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
        int worst = 0;
        // Every fourth byte is alpha and is left out, so the match is required of the colours
        // alone.
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (i % 4 != 3) worst = std::max(worst, std::abs(int(shown[i]) - int(read.rgba[i])));
        EXPECT_LE(worst, 1) << r.GetMsaaSamples() << " samples";
    }
}

}  // namespace
}  // namespace Engine::Testing
