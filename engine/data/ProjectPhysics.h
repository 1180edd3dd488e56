#pragma once
#include "engine/data/ProjectSettings.h"
#include "engine/physics/PhysicsSettings.h"

namespace Engine {

/// The physics world's settings as the project file gives them: the step, gravity and which
/// layers touch.
inline PhysicsSettings ProjectPhysics(const ProjectSettings& project) {
    PhysicsSettings physics;
    physics.fixedTimeStep = project.fixedTimeStep;
    physics.gravity = project.gravity;
    const int layers = static_cast<int>(project.layers.size());
    for (int a = 0; a < layers; ++a)
        for (int b = 0; b < layers; ++b) physics.SetLayersTouch(a, b, (project.layerTouchMasks[a] >> b) & 1u);
    return physics;
}

}  // namespace Engine
