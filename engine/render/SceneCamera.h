#pragma once
// The main camera as plain values, for the scene renderer.
#include <glm/glm.hpp>

#include "engine/render/CameraProjection.h"

namespace Engine {

struct SceneCamera {
    CameraView view;
    glm::vec3 backgroundTop{0.0f};
    glm::vec3 backgroundBottom{0.0f};
};

/// Reads Camera::Main() in world space; false, and `out` untouched, when there is none.
bool ReadMainCamera(SceneCamera& out);

}  // namespace Engine
