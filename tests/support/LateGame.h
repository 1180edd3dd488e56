#pragma once
// The game scene of a late save on the real assets, set up as the game sets it up (the project's
// physics layers and step, navigation, animations, sounds into a silent device, the store
// committed every frame): every track open, four full trains, the last tower model spinning its
// beams. At load 1 it plays as it comes (about 8 zombies and 40 bullets alive); at load N the
// zombies and bullets are topped up before each frame to N times that.
#include <memory>
#include <optional>

#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/SoundBank.h"
#include "engine/data/AssetLibrary.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/GameHarness.h"

namespace Testing {

/// Frame systems an observer wants run at the edges of the frame's phases (any may be null).
struct PhaseMarks {
    Engine::FrameSystem* inputDone = nullptr;
    Engine::FrameSystem* physicsStart = nullptr;
    Engine::FrameSystem* physicsDone = nullptr;
    Engine::FrameSystem* navigationDone = nullptr;
};

class LateGame {
public:
    /// What a late game holds at load 1, on average.
    static constexpr int kZombies = 8;
    static constexpr int kBullets = 40;

    explicit LateGame(int load, PhaseMarks marks = {});
    ~LateGame();

    /// Brings zombies and bullets back to the load's counts (nothing at load 1).
    void TopUp();
    /// One frame of 1/60 s.
    void Frame();
    /// Zombies out of their pool: walking, or dying where they fell.
    int LiveZombies() const;
    Engine::Runtime& GetRuntime() { return _game.runtime; }

private:
    void TopUpZombies();
    void TopUpBullets();

    int _zombieTarget = 0;
    int _bulletTarget = 0;
    GameHarness _game;
    Engine::AssetLibrary _assets;
    Engine::AnimationLibrary _animations;
    Engine::SoundBank _sounds;
    Engine::SilentAudioDevice _device;
    std::optional<Engine::AudioServer> _audio;
    std::optional<Engine::PhysicsWorld> _physics;
    std::optional<Engine::NavWorld> _navigation;
    std::unique_ptr<Engine::FrameSystem> _commit;
};

}  // namespace Testing
