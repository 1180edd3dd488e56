/*
 * Runs the game with prepared saves, scripted keys and taps, and damaged assets, and judges the
 * sound by the counts and settings in the JSON report and by the terminal output, not by audio.
 * Runs that share a save.db carry on from one another, so the order of runs within a test matters.
 * Tests that tap buttons first make a layout run, take the button rectangles from its report and
 * write them into the input file for the later runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

// Three runs on one save: one with --mute, one where M turns the saved mute on, and one where M
// turns it off again. Each expects the setting that the run before it left.
TEST(Sound, HeadlessRunsCountEveryPlayAndMuteSilencesOnlyThisRun) {
    TempDir dir;
    {
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
    }
    E2E::Run r = RunGame("--frames 300 --mute --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // A reference into r.report, valid only until r is assigned again. The later runs therefore
    // read r.report afresh.
    const nlohmann::json& sounds = r.report["sounds"];
    EXPECT_EQ(sounds["device"], "silent");
    // "silenced" is what holds in this run, while "muted" under "volumes" is the saved setting.
    // The flag may change only the first.
    EXPECT_EQ(sounds["silenced"], true);
    EXPECT_EQ(sounds["volumes"]["muted"], false) << "--mute leaves the saved setting alone";
    EXPECT_EQ(r.report["store"]["Muted"], 0);
    // Muting does not stop the music; it goes on playing at volume 0.
    EXPECT_EQ(sounds["music"]["playing"], true);
    EXPECT_EQ(sounds["music"]["volume"], 0.0) << "silenced";
    // Checked first, since indexing a const JSON object with a key it lacks is undefined
    // behaviour.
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
    // Opening the stream anew empties the file, so the script holds just this one key press. The
    // save starts muted, and M toggles it back to 0.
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
    // The damage is done to a copy, so the source tree and the other tests keep their assets.
    std::filesystem::copy(RH_SOURCE_DIR "/assets", dir / "assets", std::filesystem::copy_options::recursive);
    // Only the decay is out of range, 99 against a limit of 10, so the message has to name that
    // field.
    std::ofstream(dir / "assets/sounds/purchase.json")
        << R"({"type": "sound", "tones": [{"waveform": "sine", "pitch": 440, "decay": 99}]})";
    E2E::Run r = RunGame("--frames 10 --save :memory: --assets " + (dir / "assets"), dir);
    // Bad data exits with 3, apart from the 4 used for trouble with a save.
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.output.find(
                  "assets/sounds/purchase.json: tones[0].decay: expected a number from 0.005 to 10 seconds, "
                  "got 99"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(r.report.is_null()) << "nothing ran";
}

TEST(BadData, ASoundTheGameNamesInItsCodeMustExist) {
    TempDir dir;
    std::filesystem::copy(RH_SOURCE_DIR "/assets", dir / "assets", std::filesystem::copy_options::recursive);
    // No other file is touched: the demand for this sound comes from the game's code, and the
    // message has to say what it is played for.
    std::filesystem::remove(dir / "assets/sounds/run_down.json");
    E2E::Run r = RunGame("--frames 10 --save :memory: --assets " + (dir / "assets"), dir);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(
        r.output.find((dir / "assets/sounds/run_down.json") +
                      ": expected a sound named \"run_down\", which the game plays on a zombie run down "
                      "by a train"),
        std::string::npos)
        << r.output;
    EXPECT_TRUE(r.report.is_null()) << "nothing ran";
}

TEST(Sound, AWindowWithoutAnAudioDevicePlaysSilentlySayingSoInOneLine) {
    TempDir dir;
    // The game inherits the environment of this process. The run is windowed because a headless
    // one is silent without asking for a device.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // as on a machine without sound
    E2E::Run r = RunGame("--frames 30 --save :memory:", dir, /*windowed=*/true);
    // Cleared before the assertions, since a failing ASSERT leaves the test at once and later
    // tests would inherit the variable.
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report["sounds"]["device"], "silent");
    // Searching backwards from position 0 can match only at the very start, so the result 0 means
    // that the output begins with these words. One newline in all then means that nothing else was
    // said.
    EXPECT_EQ(r.output.rfind("railhold: no audio device (", 0), 0u) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
}

namespace {

/// The centre of a button as the report gives it, in --input screen pixels.
std::string TapOn(const nlohmann::json& report, const char* button) {
    const nlohmann::json& rect = report["ui"]["buttons"][button]["rect"];
    const double x = rect[0].get<double>() + rect[2].get<double>() / 2;
    const double y = rect[1].get<double>() + rect[3].get<double>() / 2;
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

}  // namespace

TEST(Sound, TheStartTheClickAPurchaseAndTheKillsAreHeard) {
    TempDir dir;
    {
        auto store = Engine::Store::Open(dir / "save.db");
        // Cash for the one carriage bought below; the run must count one purchase and none
        // refused.
        store->SetFloat("Cash", 10);
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
    }
    // Where the buttons are: a short run on the same save, which buys nothing.
    E2E::Run layout = RunGame("--frames 300 --save :memory:", dir);
    // The layout run kept its save in memory, so save.db still holds the cash set above. The
    // rectangles show the screen after 300 frames, which is when the first tap comes.
    ASSERT_EQ(layout.exitCode, 0) << layout.output;
    std::ofstream(dir / "taps.jsonl")
        << R"({"frame": 300, "taps": [)" << TapOn(layout.report, "Start") << "]}\n"
        << R"({"frame": 360, "taps": [)" << TapOn(layout.report, "AddTrain") << "]}\n";

    // The second tap waits 60 frames after the start, and the remaining 240 let its effects reach
    // the report.
    E2E::Run r =
        RunGame("--frames 600 --input " + (dir / "taps.jsonl") + " --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& played = r.report["sounds"]["played"];
    EXPECT_EQ(played["button_click"], 2) << "start and add-carriage";
    EXPECT_EQ(played["level_start"], 1);
    EXPECT_EQ(played["purchase"], 1);
    EXPECT_EQ(r.report["purchases"]["Train"], 1);
    EXPECT_EQ(played["purchase_refused"], 0);

    // Every paid death is heard, within the limit of a few at once.
    r = RunGame("--frames 1800 --input " + (dir / "taps.jsonl") + " --save :memory:", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& sounds = r.report["sounds"];
    const int killed = r.report["zombies"]["killed"];
    ASSERT_GT(killed, 0);
    // A death sound held back by the limit is counted under "limited", a key that may be absent
    // and then counts as 0. Nine played and three limited would answer for twelve killed.
    EXPECT_EQ(sounds["played"]["zombie_death"].get<int>() + sounds["limited"].value("zombie_death", 0),
              killed);
    // A death under the train counts for a sound of its own besides the general one, so it enters
    // both sums.
    EXPECT_EQ(sounds["played"]["run_down"].get<int>() + sounds["limited"].value("run_down", 0),
              r.report["zombies"]["killed_by"]["train_contact"].get<int>());
    const int fenceDeaths =
        sounds["played"]["fence_spike_death"].get<int>() + sounds["limited"].value("fence_spike_death", 0);
    EXPECT_EQ(fenceDeaths, r.report["zombies"]["killed_by"]["fence"].get<int>())
        << "the first fence is the spike";
    EXPECT_GT(sounds["played"]["shot_simple_gun"], 0) << "the first tower gun";
    EXPECT_EQ(sounds["played"]["laser_hum"], 0) << "no laser on the first tower";
}

TEST(Sound, TheInterfacesSoundControlMutesAndStepsTheVolume) {
    TempDir dir;
    E2E::Run layout = RunGame("--frames 300 --save :memory:", dir);
    ASSERT_EQ(layout.exitCode, 0) << layout.output;
    ASSERT_TRUE(layout.report["ui"]["buttons"]["Mute"]["visible"]) << "at hand on the start screen";
    // The tap comes at frame 300, matching the layout, and the run goes on for 20 more frames so
    // that the change gets into the report.
    std::ofstream(dir / "taps.jsonl")
        << R"({"frame": 300, "taps": [)" << TapOn(layout.report, "Mute") << "]}\n";
    E2E::Run r =
        RunGame("--frames 320 --input " + (dir / "taps.jsonl") + " --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report["store"]["Muted"], 1);
    EXPECT_EQ(r.report["sounds"]["silenced"], true);

    // Two taps on the volume: 100% → 60% → 30%, and the sound is on again.
    std::ofstream(dir / "taps.jsonl")
        << R"({"frame": 300, "taps": [)" << TapOn(layout.report, "Volume") << "]}\n"
        << R"({"frame": 310, "taps": [)" << TapOn(layout.report, "Volume") << "]}\n";
    // This run starts from the muted save of the run before, so it also shows that a tap on the
    // volume turns the sound back on.
    r = RunGame("--frames 320 --input " + (dir / "taps.jsonl") + " --save " + (dir / "save.db"), dir);
    EXPECT_EQ(r.report["store"]["Muted"], 0);
    EXPECT_FLOAT_EQ(r.report["store"]["MasterVolume"].get<float>(), 0.3f);
    EXPECT_EQ(r.report["sounds"]["played"]["button_click"], 2);

    // The effects and the music step on their own, each saved under its key.
    std::ofstream(dir / "taps.jsonl")
        << R"({"frame": 300, "taps": [)" << TapOn(layout.report, "Effects") << "]}\n"
        << R"({"frame": 305, "taps": [)" << TapOn(layout.report, "Music") << "]}\n"
        << R"({"frame": 310, "taps": [)" << TapOn(layout.report, "Music") << "]}\n";
    // The volumes start from what the save holds: one tap takes the effects from 100% to 60%, two
    // take the music to 30%, and the master volume stays at the 30% of the last run. The taps fall
    // on separate frames so that each is a press of its own.
    r = RunGame("--frames 320 --input " + (dir / "taps.jsonl") + " --save " + (dir / "save.db"), dir);
    EXPECT_FLOAT_EQ(r.report["store"]["EffectsVolume"].get<float>(), 0.6f);
    EXPECT_FLOAT_EQ(r.report["store"]["MusicVolume"].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(r.report["store"]["MasterVolume"].get<float>(), 0.3f) << "left as it was";
    // The report gives the music's own setting, not its product with the master volume, which
    // would be 0.09.
    EXPECT_FLOAT_EQ(r.report["sounds"]["volumes"]["music"].get<float>(), 0.3f);
}
