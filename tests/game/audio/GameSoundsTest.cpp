// The game's sounds, played in process on the real game scene with the silent audio server: what
// the player does is heard (counted), and every sound the game names is in assets/sounds/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/data/AssetLibrary.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/audio/SoundNames.h"
#include "game/flow/GameManager.h"
#include "game/flow/Inventory.h"
#include "game/ui/AddTrack.h"
#include "game/ui/AddTrain.h"
#include "game/ui/MergePanel.h"
#include "tests/support/GameHarness.h"

namespace {

using _Game::Audio::SoundNames;

// Loaded on the first call and then shared by the tests, so the sounds are read from disk once.
// The server in SoundRun and the lookups in Played() use this same bank, which is why an index
// found by name also fits the server's play counts.
const Engine::SoundBank& AssetSounds() {
    static const Engine::SoundBank bank = Engine::SoundBank::LoadFolder(RH_SOURCE_DIR "/assets");
    return bank;
}

/// The game scene with a silent audio server and the real sounds, on a save that has finished
/// its tutorial and holds `cash`.
class SoundRun {
public:
    // The cash and flags are stored before LoadScene(), so the scene finds them when it wakes. The
    // two frames stepped here count against the script: a line for frame 5 takes effect in the
    // caller's later steps.
    explicit SoundRun(float cash, std::string_view script = "")
        : _assets(RH_SOURCE_DIR "/assets"),
          _input(_harness.runtime, Engine::InputScript::Parse(script, "script.jsonl"), {540, 960}, {}) {
        _Game::Persistent::Inventory::ClearInventory();
        _harness.store->SetInt("TutorialStatus", 1);
        _harness.store->SetInt("FirstTimePlaying", 1);
        _harness.store->SetFloat("Cash", cash);
        _harness.runtime.SetServer<Engine::AnimationLibrary>(&_animations);
        _harness.runtime.SetSceneSource(Engine::MakeSceneSource(_assets));
        _harness.runtime.LoadScene(4);
        Step(2);
    }
    void Step(int frames) { _harness.Step(frames); }
    // Counts add up over the whole run, so a test compares totals, not what the last step played.
    // An unknown name fails the test and gives -1 instead of indexing the counts with a negative
    // number.
    int Played(std::string_view name) const {
        const int index = AssetSounds().FindSound(name);
        EXPECT_GE(index, 0) << name;
        return index < 0 ? -1 : audio.GetPlayCounts()[index];
    }
    // Sums the sound effects; the music is not among them, as the first test finds it playing
    // while this is still 0.
    int TotalPlayed() const {
        int total = 0;
        for (int count : audio.GetPlayCounts()) total += count;
        return total;
    }
    // Raises the request event directly, without a tap on the button. The event takes a callback,
    // for which Refreshed() stands in.
    void BuyCarriage() {
        _Game::UI::Upgrade::AddTrain::OnTrainAddition.Raise(Engine::Action::Bind(this, &SoundRun::Refreshed));
    }
    void BuyTrack() {
        _Game::UI::Upgrade::AddTrack::OnTrackAddition.Raise(Engine::Action::Bind(this, &SoundRun::Refreshed));
    }
    void Merge() { _Game::UI::MergePanel::OnTrainMerge.Raise(); }
    Engine::Store& Store() { return *_harness.store; }

private:
    void Refreshed() {}
    Testing::GameHarness _harness;
    Engine::AssetLibrary _assets;
    // Needs the root of _assets, so it must stay declared after it.
    Engine::AnimationLibrary _animations{_assets.GetRoot()};
    Engine::PhysicsWorld _physics{_harness.runtime};
    Engine::ScriptedInput _input;
    Engine::SilentAudioDevice _device;

public:
    // Declared last because members are built in declaration order and this one takes the device
    // and the runtime. It exists before the constructor's body loads the scene, so it is there
    // when the music starts, and it is destroyed before what it refers to.
    Engine::AudioServer audio{AssetSounds(), _device, Engine::AudioServer::kDefaultChannels,
                              &_harness.runtime};
};

TEST(GameSounds, PurchasesRefusalsTracksMergesAndTheStartAreHeard) {
    // Of 7 in cash, 0.5 and 4.5 are spent on the first two carriages; the 2 left cannot pay for
    // the third.
    SoundRun run(7);
    EXPECT_TRUE(run.audio.IsMusicPlaying()) << "the music starts with the game scene";
    EXPECT_EQ(run.TotalPlayed(), 0) << "nothing plays by itself before the start";
    _Game::Managers::GameManager::Instance()->LevelStart();
    EXPECT_EQ(run.Played(SoundNames::LEVEL_START), 1);

    // Carriages cost 0.5 and 4.5: the third is refused, and heard as refused once its frame ends.
    for (int i = 0; i < 3; ++i) run.BuyCarriage();
    // No frame has been stepped since the three requests: a purchase sounds at once, while a
    // refusal waits for the frame to end.
    EXPECT_EQ(run.Played(SoundNames::PURCHASE), 2);
    EXPECT_EQ(run.Played(SoundNames::PURCHASE_REFUSED), 0);
    run.Step(1);
    EXPECT_EQ(run.Played(SoundNames::PURCHASE_REFUSED), 1);
    run.Step(30);
    EXPECT_EQ(run.Played(SoundNames::PURCHASE_REFUSED), 1) << "a refusal is heard once";

    run.Merge();  // a Small train of three is not yet mergeable
    run.Step(1);
    EXPECT_EQ(run.Played(SoundNames::MERGE), 0) << "a merge that merges nothing is silent";
}

TEST(GameSounds, AMergeAndAnOpenedTrackAreHeard) {
    SoundRun run(100000);
    _Game::Managers::GameManager::Instance()->LevelStart();
    // The train starts with one carriage, so five purchases make six, and the cash covers them
    // all.
    for (int i = 0; i < 5; ++i) {  // a Small train of six, long enough to merge
        run.BuyCarriage();
        run.Step(30);  // taps of a person, apart; within one frame the sound's limit holds
    }
    run.BuyTrack();
    EXPECT_EQ(run.Played(SoundNames::TRACK_OPENED), 1);
    EXPECT_EQ(run.Played(SoundNames::PURCHASE), 5) << "a track has its own sound";
    run.Merge();
    run.Step(1);
    EXPECT_EQ(run.Played(SoundNames::MERGE), 1);
    // Asked after the last step, since a refusal is counted only once its frame has ended.
    EXPECT_EQ(run.Played(SoundNames::PURCHASE_REFUSED), 0) << "every request was answered";
}

TEST(GameSounds, MMutesAndTheSettingIsSavedThroughANewTutorial) {
    // No "TutorialStatus": the game scene clears the store, settings included, on wake.
    SoundRun run(0, R"({"frame": 5, "keys": ["M"]})"
                    "\n"
                    R"({"frame": 6, "keys": []})"
                    "\n"
                    R"({"frame": 8, "keys": ["M"]})");
    EXPECT_TRUE(Engine::AudioSettings::IsSaved(run.Store())) << "the settings outlive the cleared store";
    // With the constructor's two frames this makes six, past the press in frame 5 but short of the
    // one in frame 8. The empty key list in frame 6 releases M, so that frame 8 is a new press.
    run.Step(4);
    EXPECT_TRUE(run.audio.IsSilenced());
    // The fallback is the opposite of the expected value, here and below, so a missing key fails
    // too.
    EXPECT_EQ(run.Store().GetInt(Engine::AudioSettings::MUTED, 0), 1);
    run.Step(3);
    EXPECT_FALSE(run.audio.IsSilenced());
    EXPECT_EQ(run.Store().GetInt(Engine::AudioSettings::MUTED, 1), 0);
    Engine::AudioSettings::Change({1.0f, 1.0f, 0.25f, false});  // as the interface does
    // One Change() must reach both the store and the running server. 0.25 is exact in a float, so
    // plain equality holds.
    EXPECT_EQ(run.Store().GetFloat(Engine::AudioSettings::MUSIC_VOLUME, 0), 0.25f);
    EXPECT_EQ(run.audio.GetVolumes().music, 0.25f);
}

TEST(AssetSounds, EverySoundTheGameNamesExistsAndNoneClips) {
    const Engine::SoundBank& bank = AssetSounds();
    EXPECT_NO_THROW(SoundNames::CheckAll(bank, "assets/sounds"));
    EXPECT_GE(bank.FindMusic(SoundNames::MUSIC), 0);
    // A peak below -1 dBFS leaves room for the device's conversion.
    constexpr int kPeak = 29204;
    // Full scale is 32767, and 32767 * 10^(-1/20) is about 29204.
    for (const Engine::Sound& sound : bank.GetSounds()) {
        int peak = 0;
        // Widened to int because the magnitude of -32768 does not fit in 16 bits.
        for (int16_t v : sound.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
        EXPECT_LT(peak, kPeak) << sound.name;
        EXPECT_GT(peak, 1000) << sound.name << " is heard at all";
    }
    for (const Engine::MusicLoop& music : bank.GetMusic()) {
        int peak = 0;
        for (int16_t v : *music.GetSamples()) peak = std::max(peak, std::abs(static_cast<int>(v)));
        // Half the peak is 14602, about 6 dB lower.
        EXPECT_LT(peak, kPeak / 2) << music.GetName() << " stays under the effects";
    }
}

}  // namespace

namespace {

/// Every sound name a scene or prefab gives a sound component, with where it was found.
void CollectSoundNames(const nlohmann::json& value, const std::string& file,
                       std::vector<std::pair<std::string, std::string>>& names) {
    if (value.is_array()) {
        for (const auto& item : value) CollectSoundNames(item, file, names);
        return;
    }
    if (!value.is_object()) return;
    // A new component that names sounds must be added here, or its names go unchecked.
    static const std::set<std::string> kSoundComponents = {"ButtonSound",      "WeaponSound",
                                                           "SoundWhileActive", "SoundOnEnable",
                                                           "MusicPlayer",      "GameSoundListener"};
    // The type must be known to be a string before the set lookup converts it, as the conversion
    // throws on other JSON values.
    if (value.contains("type") && value["type"].is_string() && kSoundComponents.count(value["type"])) {
        for (const char* field : {"_sound", "_music"})
            if (value.contains(field)) names.emplace_back(value[field], file);
        if (value.contains("_fenceDeathSounds"))
            for (const auto& name : value["_fenceDeathSounds"]) names.emplace_back(name, file);
    }
    // Descends into matched components too, so nested ones are found. Plain values end the
    // recursion, and a name used twice is listed twice.
    for (const auto& [key, item] : value.items()) CollectSoundNames(item, file, names);
}

}  // namespace

TEST(AssetSounds, EverySoundAComponentNamesIsInAssetsSounds) {
    std::vector<std::pair<std::string, std::string>> names;
    for (const char* folder : {"/assets/scenes", "/assets/prefabs"})
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(std::string(RH_SOURCE_DIR) + folder))
            if (entry.path().extension() == ".json")
                CollectSoundNames(nlohmann::json::parse(std::ifstream(entry.path())), entry.path().string(),
                                  names);
    // Without this, a renamed component type or field could leave the list nearly empty and the
    // loop below would pass having checked little.
    ASSERT_GT(names.size(), 20u) << "the interface's buttons, the guns, the music";
    for (const auto& [name, file] : names)
        EXPECT_TRUE(AssetSounds().FindSound(name) >= 0 || AssetSounds().FindMusic(name) >= 0)
            << name << " in " << file;
}
