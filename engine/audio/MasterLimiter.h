#pragma once
// The last stage of the master bus. The channels are mixed with headroom (each at a fraction of
// its level), so their sum stays clear of full scale however many play at once; the limiter then
// brings the mix back up to its level and, where that would pass the ceiling, turns the gain
// down at once and lets it recover over the release. No sample leaves it louder than the
// ceiling, and a mix that never comes near it passes at its own level.
#include <cstdint>
#include <span>

#include "engine/audio/SoundDescription.h"

namespace Engine {

class MasterLimiter {
public:
    /// The designer's master bus (assets/sounds/, "type": "master").
    MasterLimiter(int sampleRate, const MasterBusDescription& bus);

    /// What every channel is mixed at before the limiter, and what the limiter gives back.
    float GetHeadroom() const { return _headroom; }

    /// Limits a block of the mix in place (mono 16-bit, mixed at the headroom).
    void Process(std::span<int16_t> samples);

private:
    float _headroom;
    float _ceiling;
    float _release;         // the envelope's fall per sample
    float _envelope = 0.0f;  // the recent peak, after the make-up gain, as a fraction of full scale
};

}  // namespace Engine
