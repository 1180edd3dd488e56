/*
 * Checks the projection fitted around a camera's view for the shadow map of a directional light.
 * Each test sets up a CameraView, turns it into a CameraProjection, calls FitDirectionalShadow and
 * then projects world points to see where they land. The points cover the visible volume, a caster
 * outside it, and a fixed point seen before and after a camera move.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/ShadowFit.h"

namespace Engine {
namespace {

// After the division by w, a covered point lies within -1 to 1 on all three axes, depth included.
// The small margin allows for rounding at the edges, where the tested corners may lie.
bool InsideClip(const glm::mat4& viewProjection, const glm::vec3& point) {
    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return glm::all(glm::lessThanEqual(glm::abs(ndc), glm::vec3(1.0f + 1e-4f)));
}

TEST(ShadowFit, CoversWhatTheCameraSeesOutToTheShadowDistance) {
    // A slanted light, one straight down, which is parallel to the world's up axis, and one almost
    // level.
    const glm::vec3 lights[] = {{-0.35f, -1, 0.45f}, {0, -1, 0}, {1, -0.2f, 0}};
    CameraView view;
    view.position = {3, 17, -21};
    view.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -13, 21)), glm::vec3(0, 1, 0));
    const CameraProjection camera(view, {540, 960});
    const float shadowDistance = 40.0f;
    for (const glm::vec3& light : lights) {
        const ShadowProjection shadow = FitDirectionalShadow(camera, light, shadowDistance, 2048, -1000.0f);
        // Corners, edge middles and centre of the 540 x 960 screen at three depths: 27 points per
        // light.
        for (float depth : {view.nearClip, 10.0f, shadowDistance})
            for (float x : {0.0f, 270.0f, 540.0f})
                for (float y : {0.0f, 480.0f, 960.0f})
                    EXPECT_TRUE(InsideClip(shadow.viewProjection, camera.ScreenToWorld({x, y, depth})))
                        << "screen " << x << ", " << y << " at depth " << depth;
        EXPECT_GT(shadow.texelSize, 0.0f);
    }
}

TEST(ShadowFit, ReachesBackToCastersTowardTheLight) {
    CameraView view;
    view.position = {0, 10, -10};
    view.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -1, 1)), glm::vec3(0, 1, 0));
    const CameraProjection camera(view, {540, 960});
    const glm::vec3 light(0, -1, 0);
    // A caster high above the view, shading what the camera sees.
    const glm::vec3 caster = camera.ScreenToWorld({270, 480, 15}) + glm::vec3(0, 80, 0);
    const ShadowProjection shadow =
        FitDirectionalShadow(camera, light, 30.0f, 1024, DepthAlongLight(caster, light));
    EXPECT_TRUE(InsideClip(shadow.viewProjection, caster));
}

TEST(ShadowFit, MovesInWholeTexels) {
    CameraView view;
    view.rotation = glm::quatLookAtLH(glm::normalize(glm::vec3(0.2f, -1, 1)), glm::vec3(0, 1, 0));
    const glm::vec3 light(-0.35f, -1, 0.45f);
    view.position = {0, 10, 0};
    const ShadowProjection before =
        FitDirectionalShadow(CameraProjection(view, {540, 960}), light, 30, 1024, 0);
    // Only the position changes; rotation, light and map size stay the same, so any shift on the
    // map comes from this small move.
    view.position = {0.013f, 10, 0.021f};
    const ShadowProjection after =
        FitDirectionalShadow(CameraProjection(view, {540, 960}), light, 30, 1024, 0);
    // A fixed world point shifts on the map by a whole number of texels, so edges do not crawl.
    const glm::vec3 point(1, 0, 5);
    // Clip space is 2 units wide and the map 1024 texels, so multiplying by 512 turns clip units
    // into texels: a shift of 2/1024 becomes 1.
    const glm::vec2 a = glm::vec2(before.viewProjection * glm::vec4(point, 1)) * 512.0f;
    const glm::vec2 b = glm::vec2(after.viewProjection * glm::vec4(point, 1)) * 512.0f;
    const glm::vec2 shift = b - a;
    // The distance to the nearest whole number must be about zero. No shift at all passes as well.
    EXPECT_NEAR(shift.x, std::round(shift.x), 1e-2f);
    EXPECT_NEAR(shift.y, std::round(shift.y), 1e-2f);
}

}  // namespace
}  // namespace Engine
