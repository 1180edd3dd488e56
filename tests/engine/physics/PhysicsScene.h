#pragma once
// A runtime with a physics world and an empty live scene, and helpers to add colliders to it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"

namespace PhysicsTest {

using Engine::ColliderShape;
using Engine::Vector3;

constexpr int kDefaultLayer = 0;
constexpr int kZombieLayer = 8;
constexpr int kBulletLayer = 9;
constexpr int kFenceLayer = 10;  // does not touch kBulletLayer

enum class BodyKind { None, Kinematic, Dynamic };

/// How to build one collider.
struct Part {
    ColliderShape shape = ColliderShape::Sphere;
    Vector3 size{0.5f, 0.5f, 0.5f};
    bool trigger = true;
    BodyKind body = BodyKind::None;
    int layer = kDefaultLayer;
    bool gravity = false;
};

/// Logs "self>other" for every trigger contact of its object, then runs `onEnter` if set.
class ContactLog final : public Engine::Component {
    RH_COMPONENT(ContactLog)
public:
    explicit ContactLog(std::vector<std::string>& log) : _log(log) {}
    void OnTriggerEnter(Engine::Collider& other) override {
        _log.push_back(GetName() + ">" + other.GetName());
        if (onEnter) onEnter(other);
    }
    std::function<void(Engine::Collider&)> onEnter;

private:
    std::vector<std::string>& _log;
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() {
        rt.SetServer<Engine::PhysicsWorld>(&world);
        rt.CreateSceneNow(4, [](Engine::Scene&) {});
    }

    static Engine::PhysicsSettings Settings() {
        Engine::PhysicsSettings settings;
        settings.SetLayersTouch(kBulletLayer, kFenceLayer, false);
        return settings;
    }

    /// A live root object at `position` with a body (if asked), a collider and a contact log.
    Engine::SceneObject& Add(const std::string& name, const Vector3& position, const Part& part) {
        Engine::SceneObject& object = *rt.CreateObject(name);
        object.SetLayer(part.layer);
        object.GetTransform().SetPosition(position);
        if (part.body != BodyKind::None) {
            auto* body = object.AddComponent<Engine::PhysicsBody>();
            body->SetKinematic(part.body == BodyKind::Kinematic);
            body->SetUseGravity(part.gravity);
        }
        auto* collider = object.AddComponent<Engine::Collider>();
        collider->SetShape(part.shape);
        collider->SetSize(part.size);
        collider->SetTrigger(part.trigger);
        object.AddComponent<ContactLog>(log);
        return object;
    }

    /// A static solid box whose top face is at y = 0.
    Engine::SceneObject& AddGround() {
        return Add("Ground", {0, -0.5f, 0}, {ColliderShape::Box, {40, 1, 40}, false, BodyKind::None});
    }

    /// Runs `count` frames of `seconds` each (one physics step each by default).
    void Frames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) rt.Step(seconds);
    }

    Engine::Runtime rt;
    Engine::PhysicsWorld world{rt, Settings()};
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace PhysicsTest
