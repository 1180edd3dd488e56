#pragma once
// A small walking field for navigation tests: a runtime with a navigation world, a 40×40
// ground whose top is at y = 0, and helpers to add boxes and agents and to step frames.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"

namespace NavTest {

using namespace Engine;

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr float kGroundHalf = 20.0f;

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A box surface on its own object, posed by the object's transform.
inline NavSurface* AddBox(Scene& scene, NavSurfaceKind kind, const Vector3& position, const Vector3& size,
                          float yawDegrees = 0) {
    SceneObject* object = scene.CreateRoot(kind == NavSurfaceKind::Walkable ? "Ground" : "Obstacle");
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetEulerAngles({0, yawDegrees, 0});
    auto* surface = object->AddComponent<NavSurface>();
    surface->SetKind(kind);
    surface->SetSize(size);
    return surface;
}

/// The ground: a slab given by its local centre, so its object stays at the origin.
inline NavSurface* AddGround(Scene& scene) {
    NavSurface* ground =
        AddBox(scene, NavSurfaceKind::Walkable, {0, 0, 0}, {2 * kGroundHalf, 1, 2 * kGroundHalf});
    ground->SetCenter({0, -0.5f, 0});
    return ground;
}

inline NavAgent* AddAgent(Scene& scene, const Vector3& position, float speed = 3.5f) {
    SceneObject* object = scene.CreateRoot("Agent");
    object->GetTransform().SetPosition(position);
    auto* agent = object->AddComponent<NavAgent>();
    agent->SetSpeed(speed);
    return agent;
}

/// Whether a world point lies inside a surface's box.
inline bool Inside(const NavSurface& box, const Vector3& point) {
    const Vector3 local = box.GetTransform().InverseTransformPoint(point) - box.GetCenter();
    const Vector3 half = box.GetSize() * 0.5f;
    return std::abs(local.x) < half.x && std::abs(local.y) <= half.y && std::abs(local.z) < half.z;
}

/// A runtime with a navigation world as its server; Build makes the scene on the ground.
struct Field {
    explicit Field(NavSettings settings = {}) : world(runtime, settings) {
        runtime.SetServer<NavWorld>(&world);
    }

    /// Makes the scene: the ground plus whatever `build` adds.
    void Build(const std::function<void(Scene&)>& build) {
        runtime.CreateSceneNow(4, [&](Scene& scene) {
            AddGround(scene);
            build(scene);
        });
    }

    /// Steps frames until the agent has no path left (or `seconds` of game time have passed),
    /// calling `onFrame` after each; returns the game time it took.
    double WalkUntilArrived(
        const NavAgent& agent, double seconds, const std::function<void()>& onFrame = [] {}) {
        double elapsed = 0;
        while (agent.HasPath() && elapsed < seconds) {
            runtime.Step(kFrame);
            elapsed += kFrame;
            onFrame();
        }
        return elapsed;
    }

    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
    }

    Runtime runtime;
    NavWorld world;
};

}  // namespace NavTest
