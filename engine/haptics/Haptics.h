#pragma once
#include <array>
#include <cstddef>
#include <vector>

namespace Engine {

/// The three impact strengths a phone's haptics offer.
enum class HapticImpact { Light, Medium, Heavy };

/// Plays haptic impacts. The window's implementation rumbles a game controller; headless runs
/// and tests use the recording one.
class HapticsServer {
public:
    virtual ~HapticsServer() = default;
    /// Plays one impact and counts it.
    void PlayImpact(HapticImpact impact) {
        ++_counts[static_cast<std::size_t>(impact)];
        Play(impact);
    }
    /// How many impacts of a strength were asked for, played or not (no controller).
    int CountOf(HapticImpact impact) const { return _counts[static_cast<std::size_t>(impact)]; }

protected:
    virtual void Play(HapticImpact impact) = 0;

private:
    std::array<int, 3> _counts{};
};

/// Remembers every impact asked for and plays nothing.
class RecordingHaptics final : public HapticsServer {
public:
    const std::vector<HapticImpact>& Played() const { return _played; }

private:
    void Play(HapticImpact impact) override { _played.push_back(impact); }
    std::vector<HapticImpact> _played;
};

}  // namespace Engine
