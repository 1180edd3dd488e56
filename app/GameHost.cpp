#include "app/GameHost.h"

#include <cstdio>
#include <filesystem>

#include "app/Report.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/data/AssetLibrary.h"
#include "engine/haptics/Haptics.h"
#include "engine/store/Store.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace App {

/// Commits the frame's store writes in one transaction at the end of every frame. A commit that
/// fails (another program holding the save) keeps the writes pending for the next frame.
class GameHost::StoreCommit final : public Engine::FrameSystem {
public:
    explicit StoreCommit(Engine::Store& store) : _store(store) {}
    void RunPhase(Engine::FramePhase) override {
        try {
            _store.Commit();
            _reported = false;
        } catch (const Engine::StoreError& e) {
            if (!_reported) std::fprintf(stderr, "railhold: %s (will retry)\n", e.what());
            _reported = true;
        }
    }

private:
    Engine::Store& _store;
    bool _reported = false;
};

namespace {
Engine::PhysicsSettings PhysicsSettingsFrom(const Engine::ProjectSettings& project) {
    Engine::PhysicsSettings physics;
    physics.fixedTimeStep = project.fixedTimeStep;
    physics.gravity = project.gravity;
    const int layers = static_cast<int>(project.layers.size());
    for (int a = 0; a < layers; ++a)
        for (int b = 0; b < layers; ++b) physics.SetLayersTouch(a, b, (project.layerTouchMasks[a] >> b) & 1u);
    return physics;
}

std::filesystem::path DefaultAssets() {
#ifdef RH_ASSETS_DIR
    return RH_ASSETS_DIR;
#else
    return "assets";
#endif
}
}  // namespace

GameHost::GameHost(const Options& options) : _options(options) {
    _store = Engine::Store::Open(options.savePath.empty() ? Engine::Store::DefaultPath() : options.savePath);
    if (options.reset) {
        _store->DeleteAll();
        _store->Commit();
    }
    _assets = std::make_unique<Engine::AssetLibrary>(options.assetsDir.empty() ? DefaultAssets()
                                                                               : std::filesystem::path(options.assetsDir));
    _assets->ValidateAllScenes();
    _animations = std::make_unique<Engine::AnimationLibrary>(_assets->GetRoot());
    if (std::filesystem::is_directory(_assets->GetRoot() / "animations")) _animations->LoadFolder("animations");

    Engine::RuntimeSettings settings;
    settings.seed = options.seed;
    settings.fixedDeltaTime = _assets->GetSettings().fixedTimeStep;
    settings.headless = options.headless;
    _runtime = std::make_unique<Engine::Runtime>(settings);
    _runtime->SetServer<Engine::Store>(_store.get());
    _haptics = std::make_unique<Engine::RecordingHaptics>();
    _runtime->SetServer<Engine::HapticsServer>(_haptics.get());
    _analytics = std::make_unique<Engine::AnalyticsServer>();
    _runtime->SetServer<Engine::AnalyticsServer>(_analytics.get());
    _runtime->SetServer<Engine::AnimationLibrary>(_animations.get());
    _tweens = std::make_unique<Engine::TweenManager>(*_runtime);
    _physics = std::make_unique<Engine::PhysicsWorld>(*_runtime, PhysicsSettingsFrom(_assets->GetSettings()));
    _runtime->SetServer<Engine::PhysicsWorld>(_physics.get());
    _navigation = std::make_unique<Engine::NavWorld>(*_runtime);
    _runtime->SetServer<Engine::NavWorld>(_navigation.get());
    _commit = std::make_unique<StoreCommit>(*_store);
    _runtime->AddSystem(Engine::FramePhase::Commit, _commit.get());
    _runtime->SetSceneSource(Engine::MakeSceneSource(*_assets));
}

GameHost::~GameHost() {
    // Servers go before the runtime that calls them; the store last, committing what is pending.
    _navigation.reset();
    _physics.reset();
    _tweens.reset();
    if (_runtime) _runtime->RemoveSystem(_commit.get());
    _runtime.reset();
    if (_store) {
        try {
            _store->Commit();
        } catch (const Engine::StoreError& e) {
            std::fprintf(stderr, "railhold: %s\n", e.what());
        }
    }
}

int GameHost::Run() {
    const int frames = _options.frames.value_or(3600);
    _runtime->LoadScene(0);
    for (int frame = 0; frame < frames && !_stopRequested; ++frame) _runtime->Step(_options.dt);
    if (!_options.reportPath.empty()) {
        _store->Commit();
        WriteReport(_options.reportPath, *_runtime, *_store, _log);
    }
    return 0;
}

}  // namespace App
