#pragma once
// The last stage of the master bus. The channels are mixed with headroom (each at a quarter of
// its level), so their sum stays clear of full scale however many play at once; the limiter then
// brings the mix back up to its level and, where that would pass the ceiling, turns the gain
// down at once and lets it recover over the release. No sample leaves it louder than the
// ceiling, and a mix that never comes near it passes at its own level.
#include <cstdint>
#include <span>

namespace Engine {

class MasterLimiter {
public:
    /// What every channel is mixed at before the limiter, and what the limiter gives back.
    static constexpr float kHeadroom = 0.25f;
    /// The loudest sample out, as a fraction of full scale (-1 dBFS).
    static constexpr float kCeiling = 0.89f;
    /// Seconds the gain takes to come back most of the way after a peak.
    static constexpr float kReleaseSeconds = 0.15f;

    explicit MasterLimiter(int sampleRate);

    /// Limits a block of the mix in place (mono 16-bit, mixed at kHeadroom).
    void Process(std::span<int16_t> samples);

private:
    float _release;         // the envelope's fall per sample
    float _envelope = 0.0f;  // the recent peak, after the make-up gain, as a fraction of full scale
};

}  // namespace Engine
