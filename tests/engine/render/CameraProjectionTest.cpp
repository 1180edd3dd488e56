/*
 * Checks the mapping between world points and screen points by running it both ways through a
 * table of cameras: a point is projected, then recovered through a ray or through the inverse, and
 * the remaining error is bounded. The axis tests pin directions with values worked out by hand,
 * because a round trip alone would let two matching sign errors cancel out.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/render/CameraProjection.h"

namespace Engine {
namespace {

struct Lens {
    const char* name;
    CameraView view;
    glm::vec2 screen;
};

// Forward may have any length, as it is normalized before quatLookAtLH, which needs a unit
// direction. It must not be parallel to +y: the right axis comes from a cross product with that up
// vector and would vanish.
CameraView Looking(glm::vec3 position, glm::vec3 forward, float fieldOfView = 60.0f) {
    CameraView view;
    view.position = position;
    view.rotation = glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0, 1, 0));
    view.fieldOfView = fieldOfView;
    return view;
}

// Portrait, landscape and 4:3 screens with fields of view from 20 to 90 degrees, so a mix-up of
// width and height shows.
const Lens Lenses[] = {
    {"straight ahead, portrait", Looking({0, 0, -10}, {0, 0, 1}), {540, 960}},
    {"down on a board", Looking({0, 17, -21}, {0, -13, 21}, 50), {540, 960}},
    {"sideways, landscape, wide", Looking({5, 2, 3}, {-1, -0.2f, 0.4f}, 90), {1920, 1080}},
    {"tiny screen, narrow", Looking({-3, 40, 0}, {0.1f, -1, 0.2f}, 20), {64, 48}},
};

// Removes the part of toPoint that runs along the ray and measures what is left, which is right
// only for a unit direction. The ray counts as an endless line here, so a point behind its origin
// can also score near zero; the test checks that side separately.
float DistanceToRay(const Ray& ray, const glm::vec3& point) {
    const glm::vec3 toPoint = point - ray.origin;
    return glm::length(toPoint - ray.direction * glm::dot(toPoint, ray.direction));
}

TEST(CameraProjection, ScreenPointToRayOfAProjectedPointPassesThroughIt) {
    const glm::vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-4, 0.5f, 8}, {1, -2, 30}, {0.3f, 0.1f, 0.2f}};
    for (const Lens& lens : Lenses) {
        const CameraProjection camera(lens.view, lens.screen);
        for (const glm::vec3& point : points) {
            const glm::vec3 screen = camera.WorldToScreen(point);
            // Points between the camera and its near plane are dropped too, since the ray starts
            // on that plane.
            if (screen.z <= lens.view.nearClip) continue;  // behind the camera: no ray reaches it
            const Ray ray = camera.ScreenPointToRay(screen.x, screen.y);
            SCOPED_TRACE(lens.name);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The tolerance grows with depth: 0.03 at depth 30, but never less than 0.001.
            EXPECT_LT(DistanceToRay(ray, point), 1e-3f * std::max(1.0f, screen.z));
            EXPECT_GT(glm::dot(point - ray.origin, ray.direction), 0.0f) << "the point is behind the ray";
            // The ray starts on the near plane.
            EXPECT_NEAR(glm::dot(ray.origin - lens.view.position, camera.Forward()), lens.view.nearClip,
                        1e-4f);
        }
    }
}

TEST(CameraProjection, ScreenToWorldUndoesWorldToScreen) {
    for (const Lens& lens : Lenses) {
        const CameraProjection camera(lens.view, lens.screen);
        // Built from the camera's own axes, so the point is in front of every lens, and off
        // centre.
        const glm::vec3 point = lens.view.position + camera.Forward() * 12.0f + camera.Right() * 1.5f;
        SCOPED_TRACE(lens.name);
        EXPECT_LT(glm::distance(camera.ScreenToWorld(camera.WorldToScreen(point)), point), 1e-3f);
    }
}

// The world is left-handed with +y up: right of the camera is right on screen, up is up,
// and screen y grows from the bottom.
TEST(CameraProjection, AxesLandWhereALeftHandedBottomLeftScreenPutsThem) {
    const CameraProjection camera(Looking({0, 0, -10}, {0, 0, 1}), {540, 960});
    const glm::vec3 center = camera.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(center.x, 270.0f, 1e-3f);
    EXPECT_NEAR(center.y, 480.0f, 1e-3f);
    EXPECT_NEAR(center.z, 10.0f, 1e-4f) << "z is the depth in world units";
    EXPECT_GT(camera.WorldToScreen({1, 0, 0}).x, center.x) << "+x is right";
    EXPECT_GT(camera.WorldToScreen({0, 1, 0}).y, center.y) << "+y is up, with the origin at the bottom";
    EXPECT_LT(camera.WorldToScreen({0, 0, 5}).z, camera.WorldToScreen({0, 0, 20}).z);
    EXPECT_LT(camera.WorldToScreen({0, 0, -20}).z, 0.0f) << "behind the camera";
    // Top of the view at the vertical field of view's edge: tan(30 degrees) * depth.
    EXPECT_NEAR(camera.WorldToScreen({0, std::tan(glm::radians(30.0f)) * 10.0f, 0}).y, 960.0f, 1e-2f);
}

TEST(CameraProjection, CameraAxesFollowItsRotation) {
    CameraView view;
    // This rotation carries +z to +x and +x to -z.
    view.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const CameraProjection camera(view, {100, 100});
    // Turning right by 90 degrees about +y in a left-handed world faces +x.
    EXPECT_LT(glm::distance(camera.Forward(), glm::vec3(1, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(camera.Right(), glm::vec3(0, 0, -1)), 1e-5f);
    EXPECT_NEAR(camera.WorldToScreen({5, 0, 0}).x, 50.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
