#pragma once
#include "engine/core/Time.h"

namespace _Tools::Helpers {

/// Sets and resets the engine's global time scale.
struct TimeUtils {
    static void SetScale(float scale) { Engine::Time::SetTimeScale(scale); }
    static void Reset() { Engine::Time::SetTimeScale(1.0f); }
};

}  // namespace _Tools::Helpers
