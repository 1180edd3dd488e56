// The camera of the real game: the first frame frames the tracks of the saved stage, a drag with
// the left button pans within the pan bounds while the game waits for its start, and wheel
// notches zoom within the height band.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunGame.h"
#include "engine/core/Math.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/Png.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

// The game scene opens in this frame of a run that skips the consent and the splash. The saved
// tracks are opened at the end of that frame, after it was drawn, so the next one is the first
// frame that shows the field as saved.
constexpr int kGameSceneFrame = 3;
constexpr int kFirstFieldFrame = kGameSceneFrame + 1;
constexpr float kTrackRadii[] = {6, 9.5f, 13, 16.5f};

void WriteSave(const TempDir& dir, int trackAmount, int zoomIndex) {
    auto store = Engine::Store::Open(dir / "save.db");
    store->SetInt("TutorialStatus", 1);
    store->SetInt("FirstTimePlaying", 1);
    store->SetInt("TrackAmount", trackAmount);
    store->SetInt("CameraZoomIndex", zoomIndex);
}

glm::vec3 Vec3(const nlohmann::json& v) {
    return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

// The railway as lit and seen through the haze of distance: the ballast's blue-grey (no green
// cast, unlike the grass and the trees, darker than the sky, and nearly grey, unlike the
// interface's navy panels) or the sleepers' brown (red over green over blue, and dark).
bool LooksLikeTrack(glm::u8vec4 p) {
    const int high = std::max({p.r, p.g, p.b});
    const int low = std::min({p.r, p.g, p.b});
    const bool ballast = p.b + 5 >= p.g && p.b >= p.r && high < 175 && high >= 50 && high - low <= 30;
    const bool sleeper = p.r >= p.g + 10 && p.g >= p.b && high < 175 && high >= 40;
    return ballast || sleeper;
}

struct FramingCase {
    const char* name;
    int saved;        // "TrackAmount" and "CameraZoomIndex" alike
    int tracksShown;  // the inner tracks that must show; the rest must not
};
void PrintTo(const FramingCase& c, std::ostream* out) { *out << c.name; }

class FirstFrame : public ::testing::TestWithParam<FramingCase> {};

TEST_P(FirstFrame, ShowsEveryOpenTrackAndNoClosedOne) {
    TempDir dir;
    WriteSave(dir, GetParam().saved, GetParam().saved);
    const std::string shot = dir / "first.png";
    E2E::Run r = RunGame("--frames " + std::to_string(kFirstFieldFrame) + " --window 540x960 --save " +
                             (dir / "save.db") + " --screenshot " + shot,
                         dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& camera = r.report.at("camera");
    EXPECT_EQ(camera.at("stage"), GetParam().saved);
    EXPECT_EQ(Vec3(camera.at("position")), Vec3(camera.at("stages").at(GetParam().saved)))
        << "placed, not moving";

    const Engine::RgbaImage image = Engine::ReadPng(shot);
    Engine::CameraView view;
    view.position = Vec3(camera.at("position"));
    view.rotation = Engine::Math::FromEuler({52, 0, 0});
    const Engine::CameraProjection projection(view, {image.width, image.height});
    for (int track = 0; track < 4; ++track) {
        // Twelve points around the rails; a train may cover a few of them.
        int onScreen = 0, dark = 0;
        for (int step = 0; step < 12; ++step) {
            const float angle = glm::radians(30.0f * step + 15.0f);
            const glm::vec3 at = projection.WorldToScreen(
                {kTrackRadii[track] * std::cos(angle), 0.05f, kTrackRadii[track] * std::sin(angle)});
            if (!image.Contains(int(at.x), int(at.y))) continue;
            ++onScreen;
            if (LooksLikeTrack(image.Pixel(int(at.x), int(at.y)))) ++dark;
        }
        if (track < GetParam().tracksShown) {
            EXPECT_EQ(onScreen, 12) << "track " << track << " is framed whole";
            EXPECT_GE(dark, 9) << "track " << track << " shows";
        } else {
            EXPECT_LE(dark, 1) << "track " << track << " is closed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, FirstFrame,
                         ::testing::Values(FramingCase{"NothingBought", 0, 1},
                                           FramingCase{"EveryTrackBought", 3, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WindowCase {
    const char* name;
    int width, height;
};
void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.name; }

class FieldFraming : public ::testing::TestWithParam<WindowCase> {};

glm::vec2 Centre(const nlohmann::json& button) {
    const nlohmann::json& rect = button.at("rect");
    return {rect.at(0).get<float>() + rect.at(2).get<float>() / 2,
            rect.at(1).get<float>() + rect.at(3).get<float>() / 2};
}

// Pairs of the interface's buttons, screen texts and panels that overlap, one not inside the
// other: none may, in any window shape.
void ExpectNothingOverlaps(const nlohmann::json& layout) {
    const float slack = 0.5f;  // a pixel's rounding
    for (std::size_t i = 0; i < layout.size(); ++i)
        for (std::size_t j = i + 1; j < layout.size(); ++j) {
            const std::string a = layout[i].at("path"), b = layout[j].at("path");
            if (b.starts_with(a + "/") || a.starts_with(b + "/")) continue;
            const auto r = layout[i].at("rect").get<std::vector<float>>(), q = layout[j].at("rect").get<std::vector<float>>();
            const float across = std::min(r[0] + r[2], q[0] + q[2]) - std::max(r[0], q[0]);
            const float up = std::min(r[1] + r[3], q[1] + q[3]) - std::max(r[1], q[1]);
            EXPECT_FALSE(across > slack && up > slack) << a << " overlaps " << b << " by " << across << " x " << up;
        }
}

bool Shows(const nlohmann::json& layout, const std::string& path) {
    return std::any_of(layout.begin(), layout.end(), [&](const nlohmann::json& e) { return e.at("path") == path; });
}

// Every stage, in every window shape, frames its tracks inside the area the interface leaves
// free and fills at least 60 % of that area's shorter side; and nothing of the interface
// overlaps, on the start screen (its pulses at their widest) or in play with every panel out.
TEST_P(FieldFraming, EveryStageFillsTheFreeAreaAndNothingOverlaps) {
    const WindowCase& window = GetParam();
    const std::string size = " --window " + std::to_string(window.width) + "x" + std::to_string(window.height);
    // The start screen's hand and pill pulse over half a second, from the game scene on: widest here.
    const int widestPulse = kGameSceneFrame + 30;
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        TempDir dir;
        WriteSave(dir, stage, stage);
        {
            auto store = Engine::Store::Open(dir / "save.db");
            store->SetInt("Small", 10);  // enough to merge, once a second track takes the merged train
            store->SetInt("FenceButtonStatus", 1);
        }
        std::filesystem::copy_file(dir / "save.db", dir / "play.db");
        E2E::Run r = RunGame("--frames " + std::to_string(widestPulse) + size + " --save " + (dir / "save.db"), dir);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const nlohmann::json& field = r.report.at("camera").at("field_on_screen");
        const auto rect = field.at("rect").get<std::vector<float>>(), free = field.at("free").get<std::vector<float>>();
        ASSERT_EQ(rect.size(), 4u);
        ASSERT_EQ(free.size(), 4u);
        EXPECT_GT(free[2] * free[3], 0.2f * float(window.width * window.height)) << "the interface leaves room";
        const float slack = 0.5f;  // a pixel's rounding
        EXPECT_GE(rect[0], free[0] - slack);
        EXPECT_GE(rect[1], free[1] - slack);
        EXPECT_LE(rect[0] + rect[2], free[0] + free[2] + slack);
        EXPECT_LE(rect[1] + rect[3], free[1] + free[3] + slack);
        const int shorter = free[2] <= free[3] ? 2 : 3;
        EXPECT_GE(rect[shorter], 0.6f * free[shorter]) << "of the free area's shorter side";

        const nlohmann::json& startScreen = r.report.at("ui").at("layout");
        ASSERT_TRUE(Shows(startScreen, "Interface/StartPanel/Start"));
        ASSERT_TRUE(Shows(startScreen, "Interface/StartPanel/Title"));
        ExpectNothingOverlaps(startScreen);

        const glm::vec2 start = Centre(r.report.at("ui").at("buttons").at("Start"));
        std::ofstream(dir / "input.jsonl") << "{\"frame\": " << kGameSceneFrame + 3 << ", \"taps\": [[" << start.x
                                            << ", " << start.y << "]]}\n";
        E2E::Run play = RunGame("--frames " + std::to_string(kGameSceneFrame + 40) + size + " --save " +
                                    (dir / "play.db") + " --input " + (dir / "input.jsonl"),
                                dir);
        ASSERT_EQ(play.exitCode, 0) << play.output;
        const nlohmann::json& inPlay = play.report.at("ui").at("layout");
        EXPECT_EQ(Shows(inPlay, "Interface/MergePanel/Merge"), stage > 0);
        for (const char* shown : {"Interface/ScorePanel", "Interface/SpeedUpPanel/SpeedUp",
                                  "Interface/FencePanel/UpgradeFence", "Interface/UpgradePanel/Tabs/TrainTab",
                                  "Interface/UpgradePanel/Pages/TrainPage/AddTrack", "Interface/SoundControl/Mute"})
            EXPECT_TRUE(Shows(inPlay, shown)) << shown << " is out";
        ExpectNothingOverlaps(inPlay);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, FieldFraming,
                         ::testing::Values(WindowCase{"Portrait540x960", 540, 960},
                                           WindowCase{"Landscape1280x720", 1280, 720},
                                           WindowCase{"Narrow300x600", 300, 600},
                                           WindowCase{"NarrowTall300x1000", 300, 1000},
                                           WindowCase{"Square800x800", 800, 800},
                                           WindowCase{"UltraWide2400x1080", 2400, 1080},
                                           WindowCase{"Tall1080x2400", 1080, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Runs the game scene on a fresh save with a script whose frames count from the game scene's
/// first frame.
E2E::Run RunScript(const TempDir& dir, const std::string& script, int frames) {
    WriteSave(dir, 0, 0);
    std::ofstream(dir / "input.jsonl") << script;
    return RunGame("--frames " + std::to_string(frames) + " --save " + (dir / "save.db") + " --input " +
                       (dir / "input.jsonl"),
                   dir);
}

std::string Touch(int frame, float x, float y, const char* phase) {
    return "{\"frame\": " + std::to_string(frame) +
           ", \"touches\": [{\"id\": 0, \"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) +
           ", \"phase\": \"" + phase + "\"}]}\n";
}

TEST(TrackPurchase, GlidesTheCameraToTheNextStageInHalfASecond) {
    // Where the interface puts its buttons, from a short run on the same save.
    TempDir layoutDir;
    WriteSave(layoutDir, 0, 0);
    const nlohmann::json buttons =
        RunGame("--frames 5 --save " + (layoutDir / "save.db"), layoutDir).report.at("ui").at("buttons");
    const glm::vec2 start = Centre(buttons.at("Start")), addTrack = Centre(buttons.at("AddTrack"));
    const int bought = kGameSceneFrame + 40;
    const std::string script = "{\"frame\": " + std::to_string(kGameSceneFrame + 3) + ", \"taps\": [[" +
                               std::to_string(start.x) + ", " + std::to_string(start.y) +
                               "]]}\n{\"frame\": " + std::to_string(bought) + ", \"taps\": [[" +
                               std::to_string(addTrack.x) + ", " + std::to_string(addTrack.y) + "]]}\n";

    struct Moment {
        int frames;
        bool arrived;
    };
    for (const Moment moment : {Moment{bought + 15, false}, Moment{bought + 31, true}}) {
        SCOPED_TRACE(moment.frames);
        TempDir dir;
        WriteSave(dir, 0, 0);
        {
            auto store = Engine::Store::Open(dir / "save.db");
            store->SetFloat("Cash", 1000);
        }
        std::ofstream(dir / "input.jsonl") << script;
        E2E::Run r = RunGame("--frames " + std::to_string(moment.frames) + " --save " + (dir / "save.db") +
                                 " --input " + (dir / "input.jsonl"),
                             dir);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_EQ(r.report.at("tracks_open"), 2) << "the track was bought";
        const nlohmann::json& camera = r.report.at("camera");
        EXPECT_EQ(camera.at("stage"), 1);
        EXPECT_EQ(r.report.at("store").at("CameraZoomIndex"), 1);
        const glm::vec3 from = Vec3(camera.at("stages").at(0)), to = Vec3(camera.at("stages").at(1));
        const glm::vec3 now = Vec3(camera.at("position"));
        if (moment.arrived) {
            EXPECT_EQ(now, to);
        } else {
            // On the way: strictly between the stages, clear of both ends.
            const float span = to.y - from.y;
            EXPECT_GT(span, 1.0f) << "the next stage frames more from higher up";
            EXPECT_GT(now.y, from.y + 0.1f * span);
            EXPECT_LT(now.y, to.y - 0.1f * span);
        }
    }
}

struct DragCase {
    const char* name;
    glm::vec2 step;  // pixels per frame
    int frames;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class LeftButtonDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(LeftButtonDrag, PansTheCameraWithTheGroundAndNeverPastThePanBounds) {
    const DragCase& drag = GetParam();
    const int start = kGameSceneFrame + 2;
    glm::vec2 at{270, 480};
    std::string script = Touch(start, at.x, at.y, "Began");
    for (int i = 1; i <= drag.frames; ++i) {
        at += drag.step;
        script += Touch(start + i, at.x, at.y, "Moved");
    }
    script += Touch(start + drag.frames + 1, at.x, at.y, "Ended");
    TempDir dir;
    E2E::Run r = RunScript(dir, script, start + drag.frames + 2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("time_scale"), 0) << "the game still waits for its start tap";
    const nlohmann::json& camera = r.report.at("camera");
    const glm::vec3 stage = Vec3(camera.at("stages").at(0)), now = Vec3(camera.at("position"));
    // The ground follows the finger, so the camera goes against the drag on screen: right on
    // screen is +x on the ground, up on screen is +z.
    if (drag.step.x != 0) {
        EXPECT_LT((now.x - stage.x) * drag.step.x, 0.0f);
    }
    if (drag.step.y != 0) {
        EXPECT_LT((now.z - stage.z) * drag.step.y, 0.0f);
    }
    EXPECT_NEAR(now.y, stage.y, 1e-3f);
    const nlohmann::json& bounds = camera.at("pan_bounds");
    EXPECT_GE(now.x, bounds.at("x_min").get<float>());
    EXPECT_LE(now.x, bounds.at("x_max").get<float>());
    EXPECT_GE(now.z, bounds.at("z_min").get<float>());
    EXPECT_LE(now.z, bounds.at("z_max").get<float>());
}

INSTANTIATE_TEST_SUITE_P(Drags, LeftButtonDrag,
                         ::testing::Values(DragCase{"ShortToTheRight", {10, 0}, 5},
                                           DragCase{"ShortUp", {0, 10}, 5},
                                           DragCase{"LongToTheLeftIntoTheEdge", {-40, 0}, 60},
                                           DragCase{"LongDownIntoTheEdge", {0, -40}, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WheelCase {
    const char* name;
    float notchesPerFrame;
    int frames;
    bool closer;
};
void PrintTo(const WheelCase& c, std::ostream* out) { *out << c.name; }

class WheelNotches : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelNotches, ZoomTheCameraWithinTheHeightBand) {
    const WheelCase& wheel = GetParam();
    const int start = kGameSceneFrame + 2;
    std::string script;
    for (int i = 0; i < wheel.frames; ++i)
        script +=
            "{\"frame\": " + std::to_string(start + i) +
            ", \"wheel\": {\"x\": 270, \"y\": 480, \"notches\": " + std::to_string(wheel.notchesPerFrame) +
            "}}\n";
    TempDir dir;
    E2E::Run r = RunScript(dir, script, start + wheel.frames + 2);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& camera = r.report.at("camera");
    const float stage = Vec3(camera.at("stages").at(0)).y, height = Vec3(camera.at("position")).y;
    if (wheel.closer)
        EXPECT_LT(height, stage - 1.0f);
    else
        EXPECT_GT(height, stage + 1.0f);
    EXPECT_GE(height, camera.at("height_band").at("low").get<float>());
    EXPECT_LE(height, camera.at("height_band").at("high").get<float>());
}

INSTANTIATE_TEST_SUITE_P(Turns, WheelNotches,
                         ::testing::Values(WheelCase{"TwoNotchesAway", 1, 2, true},
                                           WheelCase{"TwoNotchesBack", -1, 2, false},
                                           WheelCase{"ManyAwayIntoTheLowEdge", 2, 40, true},
                                           WheelCase{"ManyBackIntoTheHighEdge", -2, 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
