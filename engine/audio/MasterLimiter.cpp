#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

MasterLimiter::MasterLimiter(int sampleRate, const MasterBusDescription& bus)
    : _headroom(bus.headroom),
      _ceiling(bus.ceiling),
      _release(std::exp(-1.0f / (bus.releaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void MasterLimiter::Process(std::span<int16_t> samples) {
    constexpr float kFullScale = 32767.0f;
    for (int16_t& sample : samples) {
        const float in = static_cast<float>(sample) / kFullScale / _headroom;
        // The envelope rises with the peak at once and falls slowly: the gain it sets keeps this
        // sample under the ceiling, and the ones after a peak from pumping.
        _envelope = std::max(std::abs(in), _envelope * _release);
        const float gain = _envelope > _ceiling ? _ceiling / _envelope : 1.0f;
        sample = static_cast<int16_t>(std::lround(std::clamp(in * gain, -_ceiling, _ceiling) * kFullScale));
    }
}

}  // namespace Engine
