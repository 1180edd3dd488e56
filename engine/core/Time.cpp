/*
 * Advances the frame clock in two steps, BeginFrame then ScaleFrame, so a time scale set between
 * them still governs the frame's game time.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Runtime.h"

namespace Engine {

void Clock::BeginFrame(double realSeconds) {
    unscaledDeltaTime = static_cast<float>(std::clamp(realSeconds, 0.0, double(kMaxFrameTime)));
    deltaTime = unscaledDeltaTime * timeScale;
    realTime += unscaledDeltaTime;
    ++frameCount;
}

void Clock::ScaleFrame() {
    deltaTime = unscaledDeltaTime * timeScale;
    // Moves a fifth of the way: from 0.02, a 0.04 frame gives 0.024.
    smoothDeltaTime = frameCount == 1 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    gameTime += deltaTime;
}

Clock& Clock::NoRuntime() {
    Runtime::Current();  // says so and aborts
    std::abort();
}

void Time::SetTimeScale(float scale) { Clock::Current().timeScale = std::max(0.0f, scale); }

}  // namespace Engine
