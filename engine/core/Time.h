#pragma once

namespace Engine {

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

    /// Begins a frame of `realSeconds`: the unscaled times advance at once, and the scaled
    /// frame time is provisionally the current scale's until ScaleFrame.
    void BeginFrame(double realSeconds);
    /// Takes the frame's scaled time at the time scale now in effect and adds it to the game
    /// time. The runtime calls it once its start pass has run, so a scale that a component sets
    /// on start (or on wake in a scene just loaded) already governs the frame it starts in.
    void ScaleFrame();

    /// The current runtime's clock; aborts with a message when no runtime exists.
    static Clock& Current() { return s_current ? *s_current : NoRuntime(); }

private:
    friend class Runtime;
    [[noreturn]] static Clock& NoRuntime();
    static inline Clock* s_current = nullptr;  // kept by the runtime that is current
};

/// Frame time as game code reads it. Scaled time = real frame time (clamped to 1/3 s) × the
/// time scale; a time scale of 0 freezes everything that counts scaled time.
class Time {
public:
    static float DeltaTime() { return Clock::Current().deltaTime; }
    static float UnscaledDeltaTime() { return Clock::Current().unscaledDeltaTime; }
    /// Scaled frame time smoothed over recent frames.
    static float SmoothDeltaTime() { return Clock::Current().smoothDeltaTime; }
    static float GetTimeScale() { return Clock::Current().timeScale; }
    static void SetTimeScale(float scale);
    /// Scaled seconds since the runtime started.
    static double GameTime() { return Clock::Current().gameTime; }
    /// Unscaled seconds since the runtime started.
    static double RealTime() { return Clock::Current().realTime; }
    static int FrameCount() { return Clock::Current().frameCount; }
    /// The physics step, in scaled seconds.
    static float FixedDeltaTime() { return Clock::Current().fixedDeltaTime; }
};

}  // namespace Engine
