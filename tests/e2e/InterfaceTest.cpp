// The interface as a player meets it, on the real binary: controls found by name in the report
// and tapped at the centres of their rects through --input.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "RunGame.h"
#include "engine/store/Store.h"

using E2E::RunGame;
using E2E::TempDir;

namespace {

// Where a scripted tap hits a control: the centre of its rect in the report.
std::string TapOn(int frame, const nlohmann::json& buttons, const char* name) {
    const nlohmann::json& r = buttons.at(name).at("rect");
    const float x = r[0].get<float>() + r[2].get<float>() / 2, y = r[1].get<float>() + r[3].get<float>() / 2;
    return "{\"frame\": " + std::to_string(frame) + ", \"taps\": [[" + std::to_string(x) + ", " +
           std::to_string(y) + "]]}\n";
}

// Frames by which a first run has passed the splash and shows the start panel.
constexpr int kStartShown = 300;

TEST(Interface, ANewSaveShowsTheStartControlOverTheField) {
    TempDir dir;
    E2E::Run r = RunGame("--frames " + std::to_string(kStartShown) + " --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& ui = r.report.at("ui");
    EXPECT_TRUE(ui.at("buttons").at("Start").at("visible").get<bool>());
    EXPECT_TRUE(ui.at("panels").at("start").get<bool>());
    EXPECT_FALSE(ui.at("panels").at("upgrade").get<bool>());
    EXPECT_EQ(r.report.at("time_scale"), 0);
}

TEST(Interface, TappingStartThenAddTrainBuysACarriageFromASavedCash) {
    TempDir dir;
    {
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetFloat("Cash", 10);
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
    }
    // A first look tells where the controls are.
    E2E::Run look = RunGame("--frames " + std::to_string(kStartShown) + " --save " + (dir / "look.db"), dir);
    ASSERT_EQ(look.exitCode, 0) << look.output;
    const nlohmann::json& buttons = look.report.at("ui").at("buttons");
    std::ofstream(dir / "input.jsonl") << TapOn(30, buttons, "Start") << TapOn(40, buttons, "AddTrain");
    E2E::Run r =
        RunGame("--frames 60 --save " + (dir / "save.db") + " --input " + (dir / "input.jsonl"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("purchases").at("Train"), 1);
    EXPECT_FLOAT_EQ(r.report.at("cash").get<float>(), 9.5f);
    EXPECT_EQ(r.report.at("ui").at("buttons").at("AddTrain").at("price"), "4.5");
    EXPECT_EQ(r.report.at("ui").at("buttons").at("AddTrain").at("level"), "2");
}

TEST(Interface, TheFirstTutorialPlayedByTapsEndsForGoodAndTheNextRunShowsTheWholePanel) {
    TempDir dir;
    const std::string save = dir / "save.db";
    E2E::Run look = RunGame("--frames " + std::to_string(kStartShown) + " --save " + save, dir);
    ASSERT_EQ(look.exitCode, 0) << look.output;
    const nlohmann::json& buttons = look.report.at("ui").at("buttons");
    // Start, then the first slot of the panel again and again: the build-up button until its
    // tap reveals the train page over it, then the carriage button. Taps on a dimmed button
    // (cash still short) do nothing.
    std::string script = TapOn(kStartShown, buttons, "Start");
    for (int frame = kStartShown + 30; frame < kStartShown + 1500; frame += 20)
        script += TapOn(frame, buttons, "BuildUp");
    std::ofstream(dir / "input.jsonl") << script;
    E2E::Run first = RunGame("--frames " + std::to_string(kStartShown + 1520) + " --save " + save +
                                 " --input " + (dir / "input.jsonl"),
                             dir);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.report.at("store").at("TutorialStatus"), 1);
    EXPECT_EQ(first.report.at("store").at("FirstTimePlaying"), 1);
    EXPECT_GE(first.report.at("purchases").at("Train"), 1);

    // The next launch skips the splash; its start shows every button as the scene lays them out.
    std::ofstream(dir / "again.jsonl") << TapOn(30, buttons, "Start");
    E2E::Run again = RunGame("--frames 60 --save " + save + " --input " + (dir / "again.jsonl"), dir);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const nlohmann::json& shown = again.report.at("ui").at("buttons");
    for (const char* name : {"TrainTab", "WeaponTab", "AddTrain", "AddTrack", "TrainIncome", "SpeedUp"})
        EXPECT_TRUE(shown.at(name).at("visible").get<bool>()) << name;
    EXPECT_TRUE(again.report.at("ui").at("panels").at("train_page").get<bool>());
    EXPECT_EQ(again.report.at("log").at("error"), 0);
}

TEST(Interface, TheBuiltInPlayerFinishesTheFirstTutorialFromANewSave) {
    TempDir dir;
    E2E::Run r = RunGame("--autoplay --frames 2400 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.report.at("store").at("TutorialStatus"), 1);
    EXPECT_GE(r.report.at("purchases").at("Train"), 1);
    EXPECT_GE(r.report.at("purchases").at("WeaponBuildUp"), 1);
    EXPECT_FALSE(r.report.at("ui").at("panels").at("start").get<bool>());
    EXPECT_EQ(r.report.at("log").at("error"), 0);
}

TEST(Interface, TheBuiltInPlayerBuysOnThePageTheTutorialLeftCovered) {
    // The tutorial ends with the weapon page still shown under the train page: its buttons are
    // covered until the weapon tab is tapped. Every weapon-page purchase but the tutorial's
    // build-up comes after that, so one made shows the player went through the tab.
    TempDir dir;
    E2E::Run r = RunGame("--autoplay --seed 1 --frames 80000 --save :memory:", dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& bought = r.report.at("purchases");
    EXPECT_GE(bought.at("WeaponIncome").get<int>() + bought.at("WeaponSpeed").get<int>(), 1) << bought;
    EXPECT_EQ(r.report.at("log").at("error"), 0);
}

TEST(Interface, TheBuiltInPlayerGoesOnWhenATapBuysNothing) {
    // A Small train already at its longest on the only track: the carriage is the cheapest
    // upgrade, and a tap on it buys nothing. The player must go on to the next one.
    TempDir dir;
    {
        auto store = Engine::Store::Open(dir / "save.db");
        store->SetInt("TutorialStatus", 1);
        store->SetInt("FirstTimePlaying", 1);
        store->SetInt("TrackAmount", 0);
        store->SetInt("Small", 12);
        store->SetFloat("Cash", 100000.0f);
    }
    E2E::Run r = RunGame("--autoplay --seed 1 --frames 900 --save " + (dir / "save.db"), dir);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const nlohmann::json& bought = r.report.at("purchases");
    int others = 0;
    for (const auto& [kind, count] : bought.items())
        if (kind != "Train") others += count.get<int>();
    EXPECT_GE(others, 3) << bought;
}

TEST(Interface, TheLeastBoughtPolicySpreadsPurchasesOverEveryUpgrade) {
    // The carriage bought often already yet still the cheapest upgrade, with cash for everything:
    // the least-bought player buys every other upgrade in turn, the default one buys carriages.
    struct Case {
        const char* policy;
        bool spreads;
    };
    for (const Case& c : {Case{"least-bought", true}, Case{"cheapest", false}}) {
        SCOPED_TRACE(c.policy);
        TempDir dir;
        {
            auto store = Engine::Store::Open(dir / "save.db");
            store->SetInt("TutorialStatus", 1);
            store->SetInt("FirstTimePlaying", 1);
            store->SetInt("TrainLevel", 20);
            store->SetFloat("Cash", 100000.0f);
        }
        E2E::Run r = RunGame(std::string("--autoplay --autoplay-policy ") + c.policy + " --seed 1 --frames 440 --save " +
                                 (dir / "save.db"),
                             dir);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        // The report's purchases count the save's whole life; its history holds this run's.
        std::map<std::string, int> bought;
        for (const nlohmann::json& entry : r.report.at("history")) ++bought[entry.at("kind").get<std::string>()];
        int lowest = 1 << 30, highest = 0, upgrades = 0;
        for (const auto& [name, button] : r.report.at("ui").at("buttons").items()) {
            if (name == "AddTrain" || !button.contains("level") || button.at("maxed_out").get<bool>()) continue;
            const int level = std::stoi(button.at("level").get<std::string>());
            lowest = std::min(lowest, level), highest = std::max(highest, level), ++upgrades;
        }
        ASSERT_GE(upgrades, 4) << r.report.at("ui");
        if (c.spreads) {
            EXPECT_EQ(bought["Train"], 0) << r.report.at("history");
            EXPECT_LE(highest - lowest, 1) << "levels spread evenly: " << r.report.at("ui").at("buttons");
            for (const char* kind : {"TrainIncome", "WeaponIncome", "WeaponBuildUp", "WeaponSpeed", "Track", "Fence"})
                EXPECT_GE(bought[kind], 3) << kind << ": " << r.report.at("history");
        } else {
            EXPECT_GE(bought["Train"], 5) << r.report.at("history");
        }
    }
}

}  // namespace
