#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace Engine {

void Clock::Advance(double realSeconds) {
    unscaledDeltaTime = static_cast<float>(std::clamp(realSeconds, 0.0, double(kMaxFrameTime)));
    deltaTime = unscaledDeltaTime * timeScale;
    smoothDeltaTime = frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.2f;
    gameTime += deltaTime;
    realTime += unscaledDeltaTime;
    ++frameCount;
}

static Clock& CurrentClock() { return Runtime::Current().GetClock(); }

float Time::DeltaTime() { return CurrentClock().deltaTime; }
float Time::UnscaledDeltaTime() { return CurrentClock().unscaledDeltaTime; }
float Time::SmoothDeltaTime() { return CurrentClock().smoothDeltaTime; }
float Time::GetTimeScale() { return CurrentClock().timeScale; }
void Time::SetTimeScale(float scale) { CurrentClock().timeScale = std::max(0.0f, scale); }
double Time::GameTime() { return CurrentClock().gameTime; }
double Time::RealTime() { return CurrentClock().realTime; }
int Time::FrameCount() { return CurrentClock().frameCount; }
float Time::FixedDeltaTime() { return CurrentClock().fixedDeltaTime; }

}  // namespace Engine
