#pragma once
// A small test scene from a fixtures folder (a project.json and its scenes), run headless with
// scripted input on a 540 x 960 portrait screen, the interface's event system and a physics
// world.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetLibrary.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/support/FieldPoke.h"
#include "tests/support/GameHarness.h"

namespace Testing {

inline constexpr glm::ivec2 kScreen{540, 960};

class ScriptedScene {
public:
    explicit ScriptedScene(std::string fixturesFolder)
        : _assets(std::move(fixturesFolder)), _physics(game.runtime) {
        game.runtime.SetSceneSource(Engine::MakeSceneSource(_assets));
        game.runtime.SetServer<Engine::PhysicsWorld>(&_physics);
    }
    ~ScriptedScene() {
        _interface.reset();
        _input.reset();
    }

    /// Installs the input script (engine/input/FORMAT.md) and loads scene `buildIndex`; the load
    /// completes, and the scene wakes, in the first frame stepped.
    void Load(std::string_view script = "", int buildIndex = 4) {
        std::vector<Engine::InputAxis> axes{
            Engine::InputAxis::FromKeyNames("Horizontal", {"Left", "A"}, {"Right", "D"})};
        _input = std::make_unique<Engine::ScriptedInput>(
            game.runtime, Engine::InputScript::Parse(script, "test script"), kScreen, std::move(axes));
        _interface = std::make_unique<Engine::UiEventSystem>(game.runtime);
        game.runtime.LoadScene(buildIndex);
    }
    void Step(int frames = 1, double dt = 1.0 / 60.0) { game.Step(frames, dt); }

    Engine::SceneObject& Find(std::string_view path) const {
        Engine::SceneObject* object = game.runtime.GetActiveScene()->Find(std::string(path));
        if (!object) throw std::logic_error("no object " + std::string(path));
        return *object;
    }
    template <class T>
    T& Get(std::string_view path) const {
        T* component = Find(path).GetComponent<T>();
        if (!component) throw std::logic_error("no component on " + std::string(path));
        return *component;
    }
    GameHarness game;

private:
    Engine::AssetLibrary _assets;
    Engine::PhysicsWorld _physics;
    std::unique_ptr<Engine::ScriptedInput> _input;
    std::unique_ptr<Engine::UiEventSystem> _interface;
};

}  // namespace Testing
