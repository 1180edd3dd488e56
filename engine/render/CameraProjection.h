#pragma once
#include "engine/core/Math.h"
// Camera math shared by the renderer and by code that runs without one (clicks, bots, tests).
//
// Screen positions are continuous pixel coordinates with the origin at the bottom-left corner of
// the screen and +y up: pixel (i, j) covers [i, i+1) x [j, j+1), so the pixel under a screen point
// is (floor(x), floor(y)). The world is left-handed: the camera looks along its +z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

/// Where a camera is and what its lens takes in.
struct CameraView {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

/// A camera's matrices for one screen size, and the conversions between world and screen.
class CameraProjection {
public:
    /// `screenSize` in pixels; a zero size is treated as one pixel.
    CameraProjection(const CameraView& view, glm::vec2 screenSize);

    const CameraView& GetView() const { return _view; }
    glm::vec2 GetScreenSize() const { return _screenSize; }
    /// World to camera space (left-handed, +z forward).
    const glm::mat4& GetViewMatrix() const { return _viewMatrix; }
    /// Camera space to clip space, depth to [-1, 1].
    const glm::mat4& GetProjectionMatrix() const { return _projectionMatrix; }
    const glm::mat4& GetViewProjectionMatrix() const { return _viewProjection; }
    /// Camera axes in world space.
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

    /// Screen position of a world point: x, y in pixels; z is its depth in world units along the
    /// camera's forward axis (negative behind the camera, where x and y mean nothing).
    glm::vec3 WorldToScreen(const glm::vec3& point) const;
    /// The ray from the near plane through the screen point (x, y pixels), pointing away from the camera.
    Ray ScreenPointToRay(float x, float y) const;
    /// The world point at screen (x, y) and `depth` world units in front of the camera.
    glm::vec3 ScreenToWorld(const glm::vec3& screen) const;

private:
    CameraView _view;
    glm::vec2 _screenSize;
    glm::mat4 _viewMatrix;
    glm::mat4 _projectionMatrix;
    glm::mat4 _viewProjection;
    glm::mat4 _inverseViewProjection;
};

}  // namespace Engine
