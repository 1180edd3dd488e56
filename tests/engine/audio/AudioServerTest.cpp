// The audio server's decisions, seen through a device that records what it is told: limits per
// sound, channels, game time, pitch, volumes, the music's fades, and the counts of plays.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioServer.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"

namespace {

using Engine::AudioServer;
using Engine::AudioVolumes;
using Engine::SoundBus;

/// Remembers what the server asked of each channel.
class RecordingDevice final : public Engine::AudioDevice {
public:
    // What a channel was last told; `plays` counts the starts, which is how a test sees that a
    // channel was taken over.
    struct Channel {
        std::size_t samples = 0;
        float volume = 0.0f;
        bool paused = false;
        int plays = 0;
    };
    const char* GetName() const override { return "recording"; }
    void Play(int channel, std::span<const int16_t> samples, float volume) override {
        // Creates the entry at first use, so the size of `channels` is the number of channels the
        // server has touched.
        Channel& c = channels[channel];
        c.samples = samples.size();
        c.volume = volume;
        c.paused = false;
        ++c.plays;
    }
    void Stop(int) override {}
    void SetVolume(int channel, float volume) override { channels[channel].volume = volume; }
    void SetPaused(int channel, bool paused) override { channels[channel].paused = paused; }
    void PlayMusic(std::span<const int16_t> loop, float volume) override {
        musicSamples = loop.size();
        musicVolume = volume;
    }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void StopMusic() override { musicSamples = 0; }

    std::map<int, Channel> channels;
    std::size_t musicSamples = 0;
    // No volume is negative, so -1 means the device was never told one.
    float musicVolume = -1.0f;
};

/// A loop of two notes, "music".
Engine::MusicDescription MusicDescription() {
    Engine::MusicDescription music;
    music.name = "music";
    music.patternNames = {"A"};
    music.order = {0};
    Engine::MusicVoice voice;
    voice.patterns = {{60, 64}};
    music.voices = {voice};
    return music;
}

/// A bank of short sounds: "shot" (game, 0.1 s, two at once), "click" (interface, 0.05 s).
Engine::SoundBank Bank() {
    Engine::SoundBank bank;
    auto add = [&](const char* name, SoundBus bus, int maxInstances, float decay) {
        Engine::SoundDescription sound;
        sound.name = name;
        sound.bus = bus;
        sound.maxInstances = maxInstances;
        Engine::ToneDescription tone;
        // The envelope gives the length: 0.01 + 0 + 0.09 = 0.1 s for the shot, 0.01 + 0 + 0.04 =
        // 0.05 s for the click. The times in the tests rest on these.
        tone.attack = 0.01f;
        tone.sustain = 0.0f;
        tone.decay = decay;
        sound.tones = {tone};
        bank.Add(sound);
    };
    add("shot", SoundBus::Game, 2, 0.09f);
    add("click", SoundBus::Interface, 4, 0.04f);
    bank.Add(MusicDescription());
    return bank;
}

constexpr std::size_t kShotSamples = 4411;  // 0.1 s, rounded up at each stage of the envelope

class AudioServerTest : public testing::Test {
protected:
    int Played(const char* name) const { return server.GetPlayCounts()[bank.FindSound(name)]; }
    int Limited(const char* name) const { return server.GetLimitedCounts()[bank.FindSound(name)]; }
    int Active(const char* name) const { return server.GetActiveCount(bank.FindSound(name)); }

    // The bank and the device come before the server that is built on them. Its four channels are
    // fewer than the six plays that the limits of the two sounds would allow together.
    Engine::SoundBank bank = Bank();
    RecordingDevice device;
    AudioServer server{bank, device, 4};
};

TEST_F(AudioServerTest, ASoundPlaysAtMostItsLimitAtOnce) {
    int started = 0;
    // Play tells whether the sound started, so the sum is the number of starts. No time passes
    // between the calls.
    for (int i = 0; i < 30; ++i) started += server.Play("shot");  // a volley
    EXPECT_EQ(started, 2);
    EXPECT_EQ(Played("shot"), 2);
    EXPECT_EQ(Limited("shot"), 28);
    EXPECT_EQ(Active("shot"), 2);
    EXPECT_TRUE(server.Play("click")) << "the limit is per sound";

    server.Update(0.05f, 1.0f);
    EXPECT_FALSE(server.Play("shot")) << "both shots still sound";
    server.Update(0.06f, 1.0f);
    EXPECT_EQ(Active("shot"), 0);
    EXPECT_TRUE(server.Play("shot")) << "a finished play makes room";
}

TEST_F(AudioServerTest, TheSilentDeviceCountsWhatWouldHavePlayed) {
    Engine::SilentAudioDevice silent;
    AudioServer headless(bank, silent, 4);
    for (int i = 0; i < 8; ++i) {
        headless.Play("shot");
        headless.Play("click");
        headless.Update(1.0f / 60, 1.0f);
    }
    EXPECT_EQ(headless.GetPlayCounts()[bank.FindSound("shot")], 3)
        << "two at once; the first ends after 7 frames";
    // Each of the eight calls is counted once, as played or as limited: 3 + 5.
    EXPECT_EQ(headless.GetLimitedCounts()[bank.FindSound("shot")], 5);
    // Shots and overlapping clicks can want more than the four channels; a click is still not
    // refused, as it takes the channel of the play nearest its end.
    EXPECT_EQ(headless.GetPlayCounts()[bank.FindSound("click")], 8);
    EXPECT_STREQ(headless.GetDeviceName(), "silent");
}

TEST_F(AudioServerTest, TheSilentDeviceHearsNothingButCountsAsAHeardOneDoes) {
    Engine::SilentAudioDevice silent;
    AudioServer headless(bank, silent, 4);
    // Pitch changes the length, from 0.2 s at 0.5 to 0.05 s at 2, so the plays end in mixed order
    // and a length reckoned differently would soon change a count.
    const float pitches[] = {0.5f, 1.0f, 1.7f, 2.0f};
    for (int frame = 0; frame < 40; ++frame) {
        const float pitch = pitches[frame % 4];
        EXPECT_EQ(headless.Play("shot", 1.0f, pitch), server.Play("shot", 1.0f, pitch)) << "frame " << frame;
        EXPECT_EQ(headless.Play("click"), server.Play("click")) << "frame " << frame;
        for (const char* name : {"shot", "click"})
            EXPECT_EQ(headless.GetActiveCount(bank.FindSound(name)), Active(name)) << name << ", frame " << frame;
        headless.Update(1.0f / 60, 1.0f);
        server.Update(1.0f / 60, 1.0f);
    }
    EXPECT_EQ(headless.GetPlayCounts(), server.GetPlayCounts());
    EXPECT_EQ(headless.GetLimitedCounts(), server.GetLimitedCounts());
    headless.PlayMusic("music", 1.0f);
    headless.Update(0.5f, 1.0f);
    EXPECT_TRUE(headless.IsMusicPlaying());
    EXPECT_FLOAT_EQ(headless.GetMusicVolume(), 0.25f);
}

TEST_F(AudioServerTest, MusicRenderedInTheBackgroundReachesTheDeviceWhenReady) {
    // Comes before PlayMusic, which is then asked for music whose samples may not be there yet and
    // must still say yes.
    bank.GetMusic()[0].RenderInBackground();
    ASSERT_TRUE(server.PlayMusic("music", 1.0f));
    // The render is short but not instant; the updates hand it over once it is there.
    for (int frame = 0; frame < 6000 && device.musicSamples == 0; ++frame) {
        // Gives the render real time to finish. The updates advance the fade by at most 0.6 s in
        // 6000 rounds, less than its 1 s, and the bound ends the loop if the samples never come.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server.Update(0.0001f, 1.0f);
    }
    const std::vector<int16_t> rendered = Engine::SoundSynth::Render(MusicDescription());
    EXPECT_EQ(device.musicSamples, rendered.size());
    EXPECT_EQ(*bank.GetMusic()[0].GetSamples(), rendered) << "the same samples as rendered in place";
    EXPECT_FLOAT_EQ(device.musicVolume, server.GetMusicVolume());
}

TEST_F(AudioServerTest, WhenEveryChannelIsBusyThePlayNearestItsEndGivesWay) {
    server.Play("click");
    server.Update(0.03f, 1.0f);  // channel 0 is 0.02 s from its end
    server.Play("click");
    server.Play("shot");
    server.Play("shot");
    ASSERT_EQ(device.channels.size(), 4u);
    // Two clicks of the four allowed are sounding, so the limit does not stand in the way; the
    // channels do. Time left is 0.02 s on channel 0, 0.05 s on the other click and 0.1 s on the
    // shots.
    EXPECT_TRUE(server.Play("click"));
    EXPECT_EQ(device.channels[0].plays, 2) << "the oldest click made way";
    EXPECT_EQ(Active("click"), 2);
}

TEST_F(AudioServerTest, APausedGameIsSilentExceptTheInterface) {
    server.Play("shot");
    // The second argument is the game's speed, and 0 pauses it. The device learns of the pause in
    // this call.
    server.Update(0.05f, 0.0f);  // the game stops
    EXPECT_TRUE(device.channels[0].paused);
    EXPECT_FALSE(server.Play("shot")) << "no new game sounds while paused";
    EXPECT_TRUE(server.Play("click"));
    EXPECT_FALSE(device.channels[1].paused);
    server.Update(10.0f, 0.0f);
    EXPECT_EQ(Active("shot"), 1) << "a paused sound keeps the rest of its length";
    EXPECT_EQ(Active("click"), 0) << "interface sounds run on";
    server.Update(0.01f, 1.0f);
    EXPECT_FALSE(device.channels[0].paused);
    EXPECT_EQ(Active("shot"), 1);
    // 0.11 s of running time since the pause, more than a whole shot, so it ends wherever it was
    // stopped.
    server.Update(0.1f, 1.0f);
    EXPECT_EQ(Active("shot"), 0);
}

TEST_F(AudioServerTest, GameSpeedChangesHowOftenSoundsPlayNotTheirPitch) {
    server.Play("shot");
    EXPECT_EQ(device.channels[0].samples, kShotSamples) << "played at its own pitch";
    // 0.08 s of real time is 0.24 s of the game's at speed 3: counted in game time, the shot would
    // be over.
    server.Update(0.08f, 3.0f);
    EXPECT_EQ(Active("shot"), 1) << "a shot lasts its real length at any game speed";
    server.Update(0.03f, 3.0f);
    EXPECT_EQ(Active("shot"), 0);
}

TEST_F(AudioServerTest, PitchResamplesAndKeepsItsBounds) {
    server.Play("shot", 1.0f, 0.5f);
    EXPECT_EQ(device.channels[0].samples, 2 * kShotSamples) << "an octave down lasts twice as long";
    // 8 is held to 2, so the 4411 samples become 2205, the half rounded down.
    server.Play("shot", 1.0f, 8.0f);
    EXPECT_EQ(device.channels[1].samples, kShotSamples / 2) << "held at an octave up";
    // The higher shot lasts 0.05 s and is over; the lower lasts 0.2 s and is half done.
    server.Update(0.1f, 1.0f);
    EXPECT_EQ(Active("shot"), 1) << "the lower one still sounds";
}

TEST_F(AudioServerTest, VolumesMultiplyAndMuteSilencesButStillCounts) {
    // The order is master, effects, music, muted. The shot gets 0.5 * 0.5 * 0.8 = 0.2; with the
    // master at 1 it gets 0.4.
    server.SetVolumes({0.5f, 0.5f, 1.0f, false});
    server.Play("shot", 0.8f);
    EXPECT_FLOAT_EQ(device.channels[0].volume, 0.2f);
    server.SetVolumes({1.0f, 0.5f, 1.0f, false});
    EXPECT_FLOAT_EQ(device.channels[0].volume, 0.4f) << "a change reaches the sounds already playing";
    server.SetVolumes({1.0f, 1.0f, 1.0f, true});
    EXPECT_FLOAT_EQ(device.channels[0].volume, 0.0f);
    EXPECT_TRUE(server.Play("click"));
    EXPECT_EQ(Played("click"), 1) << "muted plays are counted all the same";
    server.SetVolumes({1.0f, 1.0f, 1.0f, false});
    // Kept apart from the volumes: muted stays false there, so saving them would not turn a forced
    // mute into the player's setting.
    server.ForceMute(true);
    EXPECT_TRUE(server.IsSilenced()) << "--mute wins over the saved setting";
    EXPECT_FALSE(server.GetVolumes().muted);
    // Values outside 0 to 1 are held at the nearer end: 3 becomes 1, -1 becomes 0.
    server.SetVolumes({3.0f, -1.0f, 0.5f, false});
    EXPECT_EQ(server.GetVolumes().master, 1.0f);
    EXPECT_EQ(server.GetVolumes().effects, 0.0f);
}

TEST_F(AudioServerTest, TheMusicFadesInAndOut) {
    server.SetVolumes({1.0f, 1.0f, 0.5f, false});
    ASSERT_TRUE(server.PlayMusic("music", 4.0f));
    EXPECT_GT(device.musicSamples, 0u);
    EXPECT_EQ(device.musicVolume, 0.0f) << "nothing loud at the start";
    server.Update(1.0f, 0.0f);  // the music goes on while the game waits
    const float early = device.musicVolume;
    EXPECT_GT(early, 0.0f);
    server.Update(1.0f, 0.0f);
    EXPECT_GT(device.musicVolume, early);
    // 4.5 s in all, past the 4 s fade; the two seconds at speed 0 counted too.
    server.Update(2.5f, 1.0f);
    EXPECT_FLOAT_EQ(device.musicVolume, 0.5f) << "full level times the music volume";
    EXPECT_FLOAT_EQ(server.GetMusicVolume(), 0.5f);
    server.StopMusic(1.0f);
    // Halfway through the fade-out the music still counts as playing; it stops, on the device too,
    // once the fade is over, here 1.1 s after the call.
    server.Update(0.5f, 1.0f);
    EXPECT_TRUE(server.IsMusicPlaying());
    EXPECT_LT(device.musicVolume, 0.5f);
    server.Update(0.6f, 1.0f);
    EXPECT_FALSE(server.IsMusicPlaying());
    EXPECT_EQ(device.musicSamples, 0u);
}

TEST_F(AudioServerTest, AnUnknownNameIsReportedAndPlaysNothing) {
    std::vector<std::string> errors;
    // Holds a reference to `errors`, so it is removed before that goes out of scope; the checks in
    // between are EXPECTs, which do not leave the test early.
    const int sink = Engine::LogSinks::Add([&](Engine::LogLevel level, std::string_view text) {
        if (level == Engine::LogLevel::Error) errors.emplace_back(text);
    });
    EXPECT_FALSE(server.Play("shoot"));
    EXPECT_FALSE(server.PlayMusic("song", 1.0f));
    Engine::LogSinks::Remove(sink);
    EXPECT_EQ(errors, (std::vector<std::string>{R"(no sound called "shoot" in assets/sounds)",
                                                R"(no music called "song" in assets/sounds)"}));
    EXPECT_TRUE(device.channels.empty());
}

TEST(AudioSettings, AreSavedUnderTheirOwnKeysAndReadBackWithinRange) {
    auto store = Engine::Store::Open(":memory:");
    // IsSaved tells a store that was never written from one saved with the default values, which
    // Load alone could not.
    EXPECT_FALSE(Engine::AudioSettings::IsSaved(*store));
    const AudioVolumes defaults = Engine::AudioSettings::Load(*store);
    EXPECT_EQ(defaults.master, 1.0f);
    EXPECT_FALSE(defaults.muted);
    // Different values, so that a volume stored under another's key would show.
    Engine::AudioSettings::Save(*store, {0.5f, 0.25f, 0.75f, true});
    EXPECT_TRUE(Engine::AudioSettings::IsSaved(*store));
    // The names of the keys are part of the saved format: renamed, they would lose the settings in
    // existing saves.
    EXPECT_EQ(store->GetFloat("EffectsVolume", 0), 0.25f);
    EXPECT_EQ(store->GetInt("Muted", 0), 1);
    const AudioVolumes back = Engine::AudioSettings::Load(*store);
    EXPECT_EQ(back.music, 0.75f);
    EXPECT_TRUE(back.muted);
    store->SetFloat("MasterVolume", 7.0f);  // edited by hand
    // Load holds the value within range, whatever number the store has: 7 comes back as 1.
    EXPECT_EQ(Engine::AudioSettings::Load(*store).master, 1.0f);
}

}  // namespace
