#include "app/GameHost.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <thread>

#include "app/AutoPlayer.h"
#include "app/PlayHistory.h"
#include "app/DataPaths.h"
#include "app/GameLoop.h"
#include "app/Presentation.h"
#include "app/Report.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Fault.h"
#include "engine/data/AssetLibrary.h"
#include "engine/data/DataError.h"
#include "engine/analytics/AnalyticsServer.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputAxis.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyNames.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/ControllerRumble.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/render/Png.h"
#include "engine/store/Store.h"
#include "engine/nav/NavWorld.h"
#include "engine/data/ProjectPhysics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/SoundNames.h"
#include "game/toolkit/DebugUtils.h"
#include "game/flow/SceneIndex.h"

namespace App {

/// Commits the frame's store writes in one transaction at the end of every frame. While commits
/// fail (a full disk, another program holding the save) the game plays on from memory: the writes
/// stay pending, the file keeps the last frame committed, and a commit is tried again every
/// kRetrySeconds of real time, each failure a warning.
class GameHost::StoreCommit final : public Engine::FrameSystem {
public:
    static constexpr double kRetrySeconds = 1.0;

    StoreCommit(Engine::Store& store, const Engine::Clock& clock) : _store(store), _clock(clock) {}
    void RunPhase(Engine::FramePhase) override {
        if (!_failing || _clock.realTime >= _nextTry) TryCommit();
    }
    /// The last commit, at the end of the run: whether everything the game set is saved.
    bool Finish() {
        TryCommit();
        return !_failing;
    }

private:
    void TryCommit() {
        try {
            _store.Commit();
            if (_failing) Engine::LogSinks::Write(Engine::LogLevel::Log, "Store: saving again");
            _failing = false;
        } catch (const Engine::StoreError& e) {
            _failing = true;
            _nextTry = _clock.realTime + kRetrySeconds;
            Engine::Fault::Player(
                fmt::format("{}; playing on, the save keeps the last frame saved; trying "
                            "again in {} s",
                            e.what(), kRetrySeconds));
        }
    }

    Engine::Store& _store;
    const Engine::Clock& _clock;
    bool _failing = false;
    double _nextTry = 0.0;
};

namespace {
// The game opens build index 0 first and its flow loads the scenes of SceneIndex by number: each
// must be registered, or the game would stop frames later, mid-flow.
void CheckGameScenes(const Engine::AssetLibrary& assets) {
    std::vector<std::pair<int, std::string>> needed{{0, "the first scene"}};
    for (const Engine::EnumName& name : RhEnumNames(static_cast<const _Game::Managers::SceneIndex*>(nullptr)))
        needed.emplace_back(name.value, name.name);
    for (const auto& [index, what] : needed)
        if (!assets.GetSettings().FindScene(index))
            throw Engine::DataError(assets.DisplayName("project.json") + ": scenes: no scene has build index " +
                                    std::to_string(index) + " (" + what + ")");
}
// Scene and prefab fields that name a sound or a music loop take only the names loaded.
void DeclareSoundNames(const Engine::SoundBank& sounds, Engine::AssetLibrary& assets) {
    std::vector<std::string> names;
    for (const Engine::Sound& sound : sounds.GetSounds()) names.push_back(sound.name);
    assets.SetAssetNames(Engine::AssetName::Sound, std::move(names));
    names.clear();
    for (const Engine::MusicLoop& music : sounds.GetMusic()) names.push_back(music.GetName());
    assets.SetAssetNames(Engine::AssetName::Music, std::move(names));
}
// Scene and prefab fields that name a clip or a controller file take only the files loaded.
void DeclareAnimationFiles(const Engine::AnimationLibrary& animations, Engine::AssetLibrary& assets) {
    assets.SetAssetNames(Engine::AssetName::AnimationClip,
                         animations.LoadedPaths(Engine::AnimationAsset::Kind::Clip));
    assets.SetAssetNames(Engine::AssetName::AnimatorController,
                         animations.LoadedPaths(Engine::AnimationAsset::Kind::Controller));
}
}  // namespace

GameHost::GameHost(const Options& options) : _options(options) {
    _Tools::Helpers::DebugUtils::_IsTerminalEchoEnabled = options.verbose;
    _store = Engine::Store::Open(options.savePath.empty() ? Engine::Store::DefaultPath() : options.savePath,
                                 _saveFaults);
    if (Draws() && !kInBrowser) {
        // The window opens while the assets load, which take about as long; bad assets are still
        // what a run with both problems reports.
        std::future<void> loading = std::async(std::launch::async, [this] { LoadAssets(); });
        std::exception_ptr windowFailure;
        try {
            OpenPresentation();
        } catch (...) {
            windowFailure = std::current_exception();
        }
        loading.get();
        if (windowFailure) std::rethrow_exception(windowFailure);
    } else {
        LoadAssets();
        OpenPresentation();
    }

    Engine::RuntimeSettings settings;
    settings.seed = options.seed;
    // Nobody is at the screen of a headless run, nor of a browser's run of so many frames, which
    // replays like a headless one (fixed steps, scripted input) while the page shows it.
    settings.headless = options.headless || (kInBrowser && options.frames);
    _runtime = std::make_unique<Engine::Runtime>(settings);
    _runtime->SetServer<Engine::Store>(_store.get());
    // A player's window rumbles a game controller; headless runs only record the impacts.
    if (options.headless)
        _haptics = std::make_unique<Engine::RecordingHaptics>();
    else
        _haptics = std::make_unique<Engine::ControllerRumble>();
    _runtime->SetServer<Engine::HapticsServer>(_haptics.get());
    _analytics = std::make_unique<Engine::AnalyticsServer>();
    _runtime->SetServer<Engine::AnalyticsServer>(_analytics.get());
    _runtime->SetServer<Engine::AnimationLibrary>(_animations.get());
    SetUpAudio();
    _tweens = std::make_unique<Engine::TweenManager>(*_runtime);
    _physics = std::make_unique<Engine::PhysicsWorld>(*_runtime, Engine::ProjectPhysics(_assets->GetSettings()));
    _runtime->SetServer<Engine::PhysicsWorld>(_physics.get());
    _navigation = std::make_unique<Engine::NavWorld>(*_runtime);
    _runtime->SetServer<Engine::NavWorld>(_navigation.get());
    // The frame's history goes into the frame's commit.
    _history = std::make_unique<PlayHistory>(*_runtime, *_store);
    _commit = std::make_unique<StoreCommit>(*_store, _runtime->GetClock());
    _runtime->AddSystem(Engine::FramePhase::Commit, _commit.get());
    _runtime->SetSceneSource(Engine::MakeSceneSource(*_assets));
    if (_presentation) _presentation->Join(*_runtime);
    SetUpInput();
    // Progress is cleared only once the assets, the save location and the window have all been
    // found usable: a run that refuses to start never wipes it.
    if (options.reset) {
        _store->DeleteAll();
        _store->Commit();
    }
}

void GameHost::LoadAssets() {
    _assets = std::make_unique<Engine::AssetLibrary>(AssetsFolder(_options.assetsDir));
    // The sounds and animations load first: scenes and prefabs that name one are checked against them.
    _sounds = std::make_unique<Engine::SoundBank>(Engine::SoundBank::LoadFolder(_assets->GetRoot()));
    DeclareSoundNames(*_sounds, *_assets);
    _animations = std::make_unique<Engine::AnimationLibrary>(_assets->GetRoot());
    if (std::filesystem::is_directory(_assets->GetRoot() / "animations")) _animations->LoadFolder("animations");
    DeclareAnimationFiles(*_animations, *_assets);
    static constexpr Engine::AssetLibrary::ClaimedFolder kOtherFiles[] = {{"sounds", false}, {"animations", true}};
    _assets->ValidateAllFiles(kOtherFiles);
    CheckGameScenes(*_assets);
    _Game::Audio::SoundNames::CheckAll(*_sounds, _assets->DisplayName("sounds"));
}

bool GameHost::Draws() const {
    // Headless runs open no GL context at all unless a picture is wanted; then they draw through
    // the same window and renderer as a player's, offscreen.
    return !_options.headless || !_options.screenshotPath.empty();
}

void GameHost::OpenPresentation() {
    if (!Draws()) return;
    PresentationSettings presentation;
    presentation.width = _options.windowWidth;
    presentation.height = _options.windowHeight;
    presentation.fullscreen = _options.fullscreen;
    presentation.offscreen = _options.headless;
    presentation.fontFile = DefaultFontFile().string();
    _presentation = std::make_unique<Presentation>(presentation);
}

void GameHost::SetUpInput() {
    std::vector<Engine::InputAxis> axes;
    for (const auto& [name, axis] : _assets->GetSettings().inputAxes) {
        // The key names are the project file's: one the platform has no key for is bad game data.
        try {
            axes.push_back(Engine::InputAxis::FromKeyNames(name, axis.negative, axis.positive));
        } catch (const std::invalid_argument& e) {
            throw Engine::DataError(_assets->DisplayName("project.json") + ": inputAxes." + name + ": " + e.what());
        }
    }
    const glm::ivec2 screen = _presentation ? _presentation->GetDrawableSize()
                                            : glm::ivec2(_options.windowWidth, _options.windowHeight);
    // A script replays a person's input exactly, windowed or not; a window without one is live.
    if (!_options.inputPath.empty()) {
        _input = std::make_unique<Engine::ScriptedInput>(*_runtime, Engine::InputScript::Load(_options.inputPath),
                                                         screen, std::move(axes));
    } else if (!_options.headless) {
        auto live = std::make_unique<Engine::SdlInput>(*_runtime, screen, std::move(axes));
        _liveInput = live.get();
        _input = std::move(live);
    } else {
        _input = std::make_unique<Engine::ScriptedInput>(*_runtime, Engine::InputScript{}, screen, std::move(axes));
    }
    // The built-in player taps after the source has filled the frame; taps reach the interface's
    // buttons after both.
    if (_options.autoplay) _autoPlayer = std::make_unique<AutoPlayer>(*_runtime, _options.autoplayPolicy);
    _uiEvents = std::make_unique<Engine::UiEventSystem>(*_runtime);
}

void GameHost::SetUpAudio() {
    // Headless runs hear nothing but count every play; a window without an audio device plays
    // silently too, and says so once.
    if (!_options.headless) {
        std::string error;
        _audioDevice = Engine::SdlAudioDevice::Open(Engine::AudioServer::kDefaultChannels,
                                                     _sounds->GetMasterBus(), error);
        if (!_audioDevice)
            std::fprintf(stderr, "railhold: no audio device (%s); playing silently\n", error.c_str());
    }
    if (!_audioDevice) _audioDevice = std::make_unique<Engine::SilentAudioDevice>();
    // A device that is heard gets its music rendered beside the start-up, not in the way of it.
    if (_audioDevice->PlaysSamples())
        for (const Engine::MusicLoop& music : _sounds->GetMusic()) music.RenderInBackground();
    _audio = std::make_unique<Engine::AudioServer>(*_sounds, *_audioDevice,
                                                   Engine::AudioServer::kDefaultChannels, _runtime.get());
    _audio->SetVolumes(Engine::AudioSettings::Load(*_store));
    _audio->ForceMute(_options.mute);
}

GameHost::~GameHost() {
    // Servers go before the runtime that calls them; the store last, committing what is pending.
    _uiEvents.reset();
    _autoPlayer.reset();
    _audio.reset();
    _audioDevice.reset();
    _input.reset();
    _presentation.reset();
    _navigation.reset();
    _physics.reset();
    _tweens.reset();
    _history.reset();
    if (_runtime) _runtime->RemoveSystem(_commit.get());
    _runtime.reset();
    // The store, destroyed after this, commits what is still pending (a run that stopped early).
}

int GameHost::Run() {
    Start();
    if (_options.headless)
        RunHeadless();
    else
        RunInWindow();
    return Finish();
}

void GameHost::Start() { _runtime->LoadScene(0); }

int GameHost::Finish() {
    // A picture that cannot be written still leaves the report of the run.
    int exitCode = 0;
    if (!_options.screenshotPath.empty()) {
        try {
            _presentation->SaveScreenshot(_options.screenshotPath);
        } catch (const Engine::PngError& e) {
            std::fprintf(stderr, "railhold: %s\n", e.what());
            exitCode = 1;
        }
    }
    // A save that could not be written at the end is an error of the run, after its report.
    if (!_commit->Finish()) exitCode = kSaveError;
    if (!_options.reportPath.empty()) {
        WriteReport(_options.reportPath, *_runtime, *_store, _log, _faults,
                    _presentation ? _presentation->GetLastFrameStats() : nullptr);
    }
    return exitCode;
}

void GameHost::RunHeadless() {
    const int frames = _options.frames.value_or(3600);
    for (int frame = 0; frame < frames && !_stopRequested; ++frame) {
        if (_presentation && frame == frames - 1) _presentation->DrawNextFrame();
        _runtime->Step(_options.dt);
        if (QuitPressed()) break;
    }
}

bool GameHost::QuitPressed() const { return _input->GetKeyDown(Engine::Key::Escape); }

void GameHost::RunInWindow() {
    using Clock = std::chrono::steady_clock;
    // Without vsync (switched off, refused, or ignored as software GL may do) nothing would hold
    // a still screen back from using every core: each frame lasts at least a display refresh.
    const auto shortestFrame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / _presentation->GetRefreshRate()));
    Clock::time_point previous = Clock::now();
    for (;;) {
        const Clock::time_point now = Clock::now();
        // The runtime's clock clamps a long gap (a dragged window, a debugger stop) by itself.
        if (!RunFrame(std::chrono::duration<double>(now - previous).count())) break;
        previous = now;
        std::this_thread::sleep_until(now + shortestFrame);
    }
}

bool GameHost::RunFrame(double dt) {
    if (_options.frames && _framesRun >= *_options.frames) return false;
    // The frame's window events: the input server is fed them here, before the step.
    const auto events = _presentation->PollEvents();
    if (_liveInput) _liveInput->Feed(events);
    if (_presentation->IsQuitRequested() || _stopRequested) return false;
    _runtime->Step(dt);
    ++_framesRun;
    return !QuitPressed();
}

}  // namespace App
