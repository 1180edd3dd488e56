#pragma once
#include <atomic>
#include <memory>

#include "app/Options.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
class AssetLibrary;
class Store;
class RecordingHaptics;
class AnalyticsServer;
class TweenManager;
class PhysicsWorld;
class NavWorld;
class AnimationLibrary;
}  // namespace Engine

namespace App {

/// One run of the game: the store, the designer data, the engine with its servers, and the
/// frame loop. Everything is set up and checked before the first frame.
class GameHost {
public:
    explicit GameHost(const Options& options);
    ~GameHost();

    /// Runs frames until the frame limit or a stop request; returns the exit code.
    int Run();
    /// Asks the loop to stop after the current frame (signal handlers call it).
    static void RequestStop() { _stopRequested = true; }

private:
    class StoreCommit;

    Options _options;
    Engine::LogCounter _log;
    std::unique_ptr<Engine::Store> _store;
    std::unique_ptr<Engine::AssetLibrary> _assets;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<StoreCommit> _commit;
    std::unique_ptr<Engine::RecordingHaptics> _haptics;
    std::unique_ptr<Engine::AnalyticsServer> _analytics;
    std::unique_ptr<Engine::TweenManager> _tweens;
    std::unique_ptr<Engine::PhysicsWorld> _physics;
    std::unique_ptr<Engine::NavWorld> _navigation;
    std::unique_ptr<Engine::AnimationLibrary> _animations;
    static inline std::atomic<bool> _stopRequested{false};
};

}  // namespace App
