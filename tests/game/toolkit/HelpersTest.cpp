/*
 * Checks three small helper groups against the harness, which records haptics and log lines in
 * place of a device. The vibration switch and the time scale are static, so the tests that touch
 * them begin from a known state or set one. The display helpers need no running scene and work on
 * a bare object.
 */
#include <gtest/gtest.h>

#include "game/toolkit/DisplayExtensions.h"
#include "game/toolkit/Prefs.h"
#include "game/toolkit/TimeUtils.h"
#include "game/toolkit/VibrationUtils.h"
#include "tests/support/GameHarness.h"

using namespace _Tools::Helpers;
using namespace _Tools::Extensions;

TEST(VibrationUtils, DefaultsOnAndAnyNonZeroStatusIsOn) {
    Testing::GameHarness h;
    // The switch is kept in static state, so it is reset here to be read again from this test's
    // fresh store.
    VibrationUtils::ResetForNewProcess();
    VibrationUtils::VibrateDevice(VibrationScale::Medium);
    ASSERT_EQ(h.haptics.Played().size(), 1u) << "a fresh install vibrates";
    EXPECT_EQ(h.haptics.Played()[0], Engine::HapticImpact::Medium);
    EXPECT_TRUE(h.Logged("Medium Vibration"));

    VibrationUtils::SetVibrationStatus(0);
    h.lines.clear();
    VibrationUtils::VibrateDevice(VibrationScale::Heavy);
    EXPECT_EQ(h.haptics.Played().size(), 1u);
    EXPECT_TRUE(h.lines.empty()) << "off: no haptic and no log line";

    // Neither 0 nor 1, to show that the status is tested for zero and not compared with 1.
    VibrationUtils::SetVibrationStatus(2);
    VibrationUtils::VibrateDevice(VibrationScale::Heavy);
    EXPECT_EQ(h.haptics.Played().back(), Engine::HapticImpact::Heavy);
    EXPECT_EQ(Prefs::GetInt("VibrationStatus", 1), 2) << "stored unchanged";

    Prefs::DeleteAll();
    VibrationUtils::VibrateDevice(VibrationScale::Light);
    EXPECT_EQ(h.haptics.Played().back(), Engine::HapticImpact::Light) << "clearing the store keeps the loaded switch";
    // Drops the loaded switch, so that later tests do not inherit it.
    VibrationUtils::ResetForNewProcess();
}

TEST(TimeUtils, ResetRestoresNormalSpeedNotThePreviousScale) {
    Testing::GameHarness h;
    // Two changes in a row: going back to the previous scale would give 2.5, while Reset must give
    // 1.
    TimeUtils::SetScale(2.5f);
    TimeUtils::SetScale(0);
    TimeUtils::Reset();
    EXPECT_EQ(Engine::Time::GetTimeScale(), 1.0f);
}

TEST(DisplayExtensions, AlphaOnlyAndVectorCopies) {
    Engine::SceneObject o;
    auto* image = o.AddComponent<Engine::Image>();
    image->SetColor({1, 0.5f, 0.2f, 1});
    ImageExtensions::ChangeAlpha(*image, 0.3f);
    EXPECT_EQ(image->GetColor(), (Engine::Color{1, 0.5f, 0.2f, 0.3f}));
    auto* label = o.AddComponent<Engine::TextLabel>();
    TextLabelExtensions::ChangeAlpha(*label, 0);
    EXPECT_EQ(label->GetColor(), (Engine::Color{1, 1, 1, 0}));

    // An empty argument keeps that component, so only y changes here.
    EXPECT_EQ(Vector3Extensions::With({1, 2, 3}, {}, 5.0f), Engine::Vector3(1, 5, 3));
    EXPECT_EQ(Vector3Extensions::With({1, 2, 3}), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(Vector3Extensions::Flat({4, 7, -2}), Engine::Vector3(4, 0, -2));
}
