#pragma once
// The main camera as plain values, for the scene renderer.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

struct SceneCamera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical, degrees.
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec3 backgroundTop{0.0f};
    glm::vec3 backgroundBottom{0.0f};
};

/// Reads Camera::Main() in world space; false, and `out` untouched, when there is none.
bool ReadMainCamera(SceneCamera& out);

}  // namespace Engine
