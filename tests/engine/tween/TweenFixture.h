#pragma once
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace TweenTesting {

/// Counts how often an Action fired.
struct Calls {
    int count = 0;
    void Hit() { ++count; }
    Engine::Action Action() { return Engine::Action::Bind(this, &Calls::Hit); }
};

/// A component with a colour, as the UI images and labels have.
class Tinted final : public Engine::Component {
    RH_COMPONENT(Tinted)
public:
    Engine::Color GetColor() const { return _color; }
    void SetColor(Engine::Color color) { _color = color; }

private:
    Engine::Color _color{0.2f, 0.4f, 0.6f, 0.0f};
};

/// A runtime with a tween manager and one scene holding two root objects, A and B, stepped in
/// frames of 1/8 s (exact in binary, so elapsed times add up exactly).
class TweenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    void SetUp() override {
        runtime.CreateSceneNow(4, [&](Engine::Scene& scene) {
            a = scene.CreateRoot("A");
            b = scene.CreateRoot("B");
        });
    }

    /// Runs frames until `seconds` more have passed.
    void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) runtime.Step(kFrame);
    }

    Engine::Transform& A() { return a->GetTransform(); }
    Engine::Transform& B() { return b->GetTransform(); }
    float AX() { return a->GetTransform().GetLocalPosition().x; }

    Engine::Runtime runtime;
    Engine::TweenManager tweens{runtime};
    Engine::SceneObject* a = nullptr;
    Engine::SceneObject* b = nullptr;
};

}  // namespace TweenTesting
