#pragma once

namespace Engine {

/// Frame time as game code reads it. Scaled time = real frame time (clamped to 1/3 s) × the
/// time scale; a time scale of 0 freezes everything that counts scaled time.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Scaled frame time smoothed over recent frames.
    static float SmoothDeltaTime();
    static float GetTimeScale();
    static void SetTimeScale(float scale);
    /// Scaled seconds since the runtime started.
    static double GameTime();
    /// Unscaled seconds since the runtime started.
    static double RealTime();
    static int FrameCount();
    /// The physics step, in scaled seconds.
    static float FixedDeltaTime();
};

/// The clock itself, owned by the runtime.
struct Clock {
    static constexpr float kMaxFrameTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    int frameCount = 0;
    float fixedDeltaTime = 0.02f;  // the physics world's step, written by it

    /// Advances by one frame of `realSeconds`.
    void Advance(double realSeconds);
};

}  // namespace Engine
