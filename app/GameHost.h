#pragma once
#include <atomic>
#include <memory>

#include "app/Options.h"
#include "app/TerminalLog.h"
#include "engine/core/Fault.h"
#include "engine/core/FaultStream.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
class AssetLibrary;
class Store;
class RecordingHaptics;
class AnalyticsServer;
class TweenManager;
class PhysicsWorld;
class InputServer;
class SdlInput;
class UiEventSystem;
class HapticsServer;
class NavWorld;
class AnimationLibrary;
class SoundBank;
class AudioDevice;
class AudioServer;
}  // namespace Engine

namespace App {

class Presentation;
class AutoPlayer;
class PlayHistory;

/// One run of the game: the store, the designer data, the engine with its servers, and the
/// frame loop. Everything is set up and checked before the first frame.
class GameHost {
public:
    explicit GameHost(const Options& options);
    ~GameHost();

    /// Runs frames until the frame limit, a stop request or the player quitting; returns the exit
    /// code. The same as Start, RunHeadless or RunFrame until it says stop, then Finish.
    int Run();

    /// Opens the first scene.
    void Start();
    /// Fixed steps of --dt, as fast as they go; only the last one is drawn, if any is.
    void RunHeadless();
    /// One frame in the window: its events, then a step of `dt` seconds, drawn and shown. Returns
    /// false when the run is to end (a stop request, the player quitting, the frame limit).
    bool RunFrame(double dt);
    /// After the last frame: the screenshot, the last commit and the report; returns the exit code.
    int Finish();

    const Options& GetOptions() const { return _options; }
    /// Asks the loop to stop after the current frame (signal handlers call it).
    static void RequestStop() { _stopRequested = true; }

private:
    class StoreCommit;

    /// The designer data: assets, sounds and animations, each checked. May run beside
    /// OpenPresentation(), so it touches nothing else.
    void LoadAssets();
    /// Whether the run draws: a window, or a headless run's screenshot.
    bool Draws() const;
    /// The window and its renderer, when the run draws.
    void OpenPresentation();
    void SetUpInput();
    void SetUpAudio();

    /// Steps of the real time each frame took, drawn and shown, until the player quits.
    void RunInWindow();

    /// Whether the frame just run asks to quit: a scripted Escape quits as a live one does.
    bool QuitPressed() const;

    Options _options;
    TerminalLog _terminalLog;
    Engine::LogCounter _log;
    Engine::FaultCounter _faults;
    Engine::FaultStream _saveFaults{Engine::FaultKind::Player};  // what the store says: outlives it
    std::unique_ptr<Engine::Store> _store;
    std::unique_ptr<Engine::AssetLibrary> _assets;
    std::unique_ptr<Engine::Runtime> _runtime;
    std::unique_ptr<PlayHistory> _history;
    std::unique_ptr<StoreCommit> _commit;
    std::unique_ptr<Engine::HapticsServer> _haptics;
    std::unique_ptr<Engine::InputServer> _input;
    Engine::SdlInput* _liveInput = nullptr;  // _input when it is fed from the window
    std::unique_ptr<AutoPlayer> _autoPlayer;  // with --autoplay
    std::unique_ptr<Engine::UiEventSystem> _uiEvents;
    std::unique_ptr<Engine::AnalyticsServer> _analytics;
    std::unique_ptr<Engine::TweenManager> _tweens;
    std::unique_ptr<Engine::PhysicsWorld> _physics;
    std::unique_ptr<Engine::NavWorld> _navigation;
    std::unique_ptr<Engine::AnimationLibrary> _animations;
    std::unique_ptr<Engine::SoundBank> _sounds;
    std::unique_ptr<Engine::AudioDevice> _audioDevice;
    std::unique_ptr<Engine::AudioServer> _audio;
    std::unique_ptr<Presentation> _presentation;  // none when headless without a screenshot
    int _framesRun = 0;  // by RunFrame
    static inline std::atomic<bool> _stopRequested{false};
};

}  // namespace App
