#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

TEST(Sound, HeadlessRunsCountEveryPlayAndMuteSilencesOnlyThisRun) {
    TempDir dir;
    {
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
    }
    E2E::Run r = RunGame("--frames 300 --mute --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& sounds = r.report["sounds"];
    EXPECT_EQ(sounds["device"], "silent");
    EXPECT_EQ(sounds["silenced"], true);
    EXPECT_EQ(sounds["volumes"]["muted"], false) << "--mute leaves the saved setting alone";
    EXPECT_EQ(r.report["store"]["Muted"], 0);
    EXPECT_EQ(sounds["music"]["playing"], true);
    EXPECT_EQ(sounds["music"]["volume"], 0.0) << "silenced";
    ASSERT_TRUE(sounds["played"].contains("purchase")) << "every sound is listed, played or not";
    EXPECT_EQ(sounds["played"]["purchase"], 0);
    EXPECT_EQ(r.output.find("audio"), std::string::npos)
        << "a headless run says nothing about sound: " << r.output;

    // M, pressed in the game, mutes the next run too; without --mute the music fades in.
    std::ofstream(dir / "keys.jsonl") << R"({"frame": 100, "keys": ["M"]})"
                                      << "\n";
    r = RunGame("--frames 200 --input " + (dir / "keys.jsonl") + " --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report["store"]["Muted"], 1);
    EXPECT_EQ(r.report["sounds"]["silenced"], true);
    std::ofstream(dir / "keys.jsonl") << R"({"frame": 10, "keys": ["M"]})"
                                      << "\n";
    r = RunGame("--frames 200 --input " + (dir / "keys.jsonl") + " --save " + (dir / "save.db"), dir);
    EXPECT_EQ(r.report["store"]["Muted"], 0);
    const double music = r.report["sounds"]["music"]["volume"];
    EXPECT_GT(music, 0.0);
    EXPECT_LT(music, 1.0) << "a few seconds in, the music is still rising";
}

TEST(BadData, ABadSoundStopsBeforeTheFirstFrameNamingFileFieldAndRange) {
    TempDir dir;
    std::filesystem::copy(RH_SOURCE_DIR "/assets", dir / "assets", std::filesystem::copy_options::recursive);
    std::ofstream(dir / "assets/sounds/purchase.json")
        << R"({"type": "sound", "tones": [{"waveform": "sine", "pitch": 440, "decay": 99}]})";
    E2E::Run r = RunGame("--frames 10 --save :memory: --assets " + (dir / "assets"), dir);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find(
                  "assets/sounds/purchase.json: tones[0].decay: expected a number from 0.005 to 10 seconds, "
                  "got 99"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(r.report.is_null()) << "nothing ran";
}

TEST(Sound, AWindowWithoutAnAudioDevicePlaysSilentlySayingSoInOneLine) {
    TempDir dir;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // as on a machine without sound
    E2E::Run r = RunGame("--frames 30 --save :memory:", dir, /*windowed=*/true);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report["sounds"]["device"], "silent");
    EXPECT_EQ(r.output.rfind("railhold: no audio device (", 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}
