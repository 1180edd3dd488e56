// Input the game did not make itself (asset folders, input scripts, signals) stops it cleanly:
// bad game data is exit 3 naming the file, and a stop request saves and reports like Esc.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

struct AssetFault {
    const char* name;
    const char* file;     // under assets/
    const char* replace;  // the text in the file to replace, or null to write the file whole
    const char* text;
    const char* says;
};

class BadAssets : public ::testing::TestWithParam<AssetFault> {};

TEST_P(BadAssets, StopBeforeTheFirstFrameWithExitThreeNamingTheFile) {
    const AssetFault& c = GetParam();
    TempDir dir;
    std::filesystem::copy(RH_SOURCE_DIR "/assets", dir / "assets", std::filesystem::copy_options::recursive);
    const std::string file = dir / (std::string("assets/") + c.file);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::string contents = c.text;
    if (c.replace) {
        std::stringstream original;
        original << std::ifstream(file).rdbuf();
        contents = original.str();
        const std::size_t at = contents.find(c.replace);
        ASSERT_NE(at, std::string::npos) << c.replace << " is no longer in " << c.file;
        contents.replace(at, std::string(c.replace).size(), c.text);
    }
    std::ofstream(file) << contents;
    E2E::Run r = RunGame("--frames 5 --save :memory: --assets " + (dir / "assets"), dir);
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find(std::string(c.file) + ": " + c.says), std::string::npos) << r.output;
    EXPECT_TRUE(r.report.is_null());
}

// Bad data in assets changed after the binary was built may be a checkout pulled but not rebuilt:
// the message says so, and says nothing of it for assets older than the binary.
TEST(BadAssets, DataNewerThanTheBuildAsksForARebuild) {
    TempDir dir;
    const std::filesystem::path assets = dir / "assets";
    std::filesystem::copy(RH_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "sounds" / "Unknown.json") << R"({"type": "newer kind"})";
    const std::string command = "--frames 5 --save :memory: --assets " + assets.string();
    const std::string hint = "the build is older than the data: rebuild it";

    E2E::Run newer = RunGame(command, dir);
    EXPECT_EQ(newer.exitCode, 3) << newer.output;
    EXPECT_NE(newer.output.find(hint), std::string::npos) << newer.output;

    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets))
        std::filesystem::last_write_time(entry.path(), longAgo);
    E2E::Run older = RunGame(command, dir);
    EXPECT_EQ(older.exitCode, 3) << older.output;
    EXPECT_EQ(older.output.find(hint), std::string::npos) << older.output;
}

const std::string kDeepAnimation = std::string(50000, '[') + std::string(50000, ']');

// `entries` comma-separated copies of `entry`.
std::string Repeated(const std::string& entry, int entries) {
    std::string list;
    for (int i = 0; i < entries; ++i) list += (i ? ", " : "") + entry;
    return list;
}
// A valid music loop but for its length: `entries` times one bar of 16 steps.
std::string MusicOf(int entries) {
    return R"({"type": "music", "tempo": 120, "stepsPerBeat": 2, "order": [)" + Repeated("\"A\"", entries) +
           R"(], "voices": {"bass": {"instrument": {"waveform": "sine"},
              "patterns": {"A": "C3 - - - - - - - - - - - - - - -"}}}})";
}
const std::string kHundredThousandBars = MusicOf(100000);
const std::string kTenMinutesOfMusic = MusicOf(150);
const std::string kSixtyFiveComponents =
    R"("components": [)" + Repeated(R"({"type": "Rotator"})", 65) + ", ";

INSTANTIATE_TEST_SUITE_P(
    Files, BadAssets,
    ::testing::Values(AssetFault{"AnimationNumberBeyondDouble", "animations/Bad.json", nullptr,
                                 R"({"type": "clip", "length": 1e999})",
                                 "malformed JSON at line 1, column 32: number overflow"},
                      AssetFault{"AnimationNestedTooDeep", "animations/Deep.json", nullptr,
                                 kDeepAnimation.c_str(), "nested deeper than 512 levels"},
                      AssetFault{"UnknownAxisKey", "project.json", R"("negative": ["Left", "A"])",
                                 R"("negative": ["Q", "A"])",
                                 "inputAxes.Horizontal: input axis \"Horizontal\": unknown key \"Q\""},
                      AssetFault{"AMaterialNothingNamesThatIsNotJson", "prefabs/materials/Unused.json", nullptr,
                                 "this is not json", "malformed JSON at line 1, column 2"},
                      AssetFault{"AnUnknownFile", "notes.txt", nullptr, "to do",
                                 "unknown file: the assets folder holds project.json and the .json files of"},
                      AssetFault{"AClipThatIsAFolder", "animations/Gun.json", nullptr,
                                 R"({"type": "override", "controller": "animations/weapons/Weapon.json",
                                     "clips": {"Shoot": "animations/weapons"}})",
                                 "clips.Shoot: animations/weapons: is a folder, not an animation file"},
                      AssetFault{"AMusicLoopOfAHundredThousandEntries", "sounds/music.json", nullptr,
                                 kHundredThousandBars.c_str(),
                                 "/order: more than 1000 entries, the most a list of a designer file may hold"},
                      AssetFault{"AMusicLoopOfTenMinutes", "sounds/music.json", nullptr, kTenMinutesOfMusic.c_str(),
                                 "order: the loop lasts 600 seconds (2400 steps at 120 beats a minute), and a music "
                                 "loop lasts at most 300"},
                      AssetFault{"AnObjectOfSixtyFiveComponents", "scenes/Consent.json", R"("components": [)",
                                 kSixtyFiveComponents.c_str(),
                                 "object \"ConsentScreen\": components: 66 components, and an object holds at most "
                                 "64"},
                      AssetFault{"AGameSceneUnregistered", "project.json",
                                 R"({"index": 3, "file": "scenes/Interface.json"},)", "",
                                 "scenes: no scene has build index 3 (UI)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A FIFO is refused before anything waits on it; a file whose read fails is no empty script.
TEST(BadInput, AnInputScriptThatCannotBeReadIsAUsageErrorNamingIt) {
    TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {dir / "fifo", "--input: takes a regular file"},
        {"/proc/self/mem", "--input: /proc/self/mem: cannot read the input script"},
    };
    for (const auto& [file, said] : cases) {
        SCOPED_TRACE(file);
        E2E::Run r = RunGame("--frames 5 --save :memory: --input " + file, dir);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(said), std::string::npos) << r.output;
        EXPECT_TRUE(r.report.is_null()) << "the run played";
    }
}

// SIGTERM and SIGINT stop the run where it is, saving and reporting as Esc does.
// The value under `key` that a running game has committed to `save`, read beside it with the
// sqlite3 tool (the game holds the save, so the store would refuse to open it); 0 when absent.
int CommittedInt(const std::string& save, const std::string& key) {
    const std::string command =
        "sqlite3 -readonly " + save + " \"SELECT value FROM store WHERE key = '" + key + "'\" 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    int value = 0;
    if (std::fscanf(pipe, "%d", &value) != 1) value = 0;
    pclose(pipe);
    return value;
}

TEST(BadInput, AStopSignalEndsTheRunSavingAndReporting) {
    for (const auto& [signal, name] : {std::pair{SIGTERM, "TERM"}, std::pair{SIGINT, "INT"}}) {
        SCOPED_TRACE(name);
        TempDir dir;
        const std::string save = dir / "save.db";
        const std::string report = dir / "report.json";
        {
            auto store = Engine::Store::Open(save);
            store->SetInt("TutorialStatus", 1);
            store->SetInt("FirstTimePlaying", 1);
        }
        const pid_t game = fork();
        ASSERT_NE(game, -1);
        if (game == 0) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            execl(RAILHOLD_BINARY, RAILHOLD_BINARY, "--headless", "--frames", "2000000000", "--save", save.c_str(),
                  "--report", report.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The signal comes once the game has opened all five scenes, however fast it runs.
        for (int wait = 0; wait < 3000 && CommittedInt(save, "TotalSceneCount") != 5; ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kill(game, signal);
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        std::ifstream in(report);
        ASSERT_TRUE(in) << "no report";
        const nlohmann::json parsed = nlohmann::json::parse(in);
        EXPECT_GT(parsed.at("frames").get<int>(), 0);
        EXPECT_EQ(Engine::Store::Open(save)->GetInt("TotalSceneCount", 0), 5) << "the run saved";
    }
}

}  // namespace
