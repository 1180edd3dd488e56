#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/ControllerRumble.h"

// Without a controller attached every impact is silently nothing (CI machines have none; a
// joystick driver that finds no device must not fail the call either).
TEST(ControllerRumble, WithoutAControllerImpactsDoNothing) {
    setenv("SDL_JOYSTICK_DISABLE_UDEV", "1", 0);
    Engine::ControllerRumble rumble;
    for (Engine::HapticImpact impact :
         {Engine::HapticImpact::Light, Engine::HapticImpact::Medium, Engine::HapticImpact::Heavy})
        rumble.PlayImpact(impact);
    EXPECT_FALSE(rumble.HasController());
}
